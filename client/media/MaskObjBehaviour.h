#pragma once
// The mask clip's behaviour: a guide mask over the timeline's widgets, dimmed black at
// `maskAlpha`, whose hole of `scope` sits at the clip's location and shrinks in `maskTime`
// from the design screen's size. The hole passes no touch on.
#include "media/SimpleBehaviour.h"

class MaskObj;

class MaskObjBehaviour : public SimpleBehaviour {
public:
    /// Carried from the clip; the behaviour does not use it.
    int32_t maskType = 0;
    float maskTime = 0.1f;
    float maskAlpha = 0.7f;
    engine::Vector2 scope{110, 110};
    std::shared_ptr<MaskObj> maskObj;

    void buildShowItem() override;
    void ProcessFrame(const engine::FrameData&) override { showWhenHidden(widget_); }
    void OnPlayableDestroy() override;

private:
    std::shared_ptr<SimpleComponent> widget_;
};
