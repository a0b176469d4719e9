#pragma once
// The base of the timeline behaviours that show a widget under the timeline player's widget
// parent. On clip start it registers the clip's event type, finds its track and clip names
// (the root track named after `sign`), then each kind finds the widget bound under those
// names or makes one; every clip of a track so shares the widget its first clip made.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/Delegate.h"
#include "engine/PlayableBehaviour.h"
#include "engine/Vector.h"

class SimpleComponent;
class TimeLineUtil;
namespace engine {
class PointerEventData;
}

class SimpleBehaviour : public engine::PlayableBehaviour, public engine::LifetimeOwner {
public:
    std::string sign;
    int32_t eventType = 0;
    bool bEvent = false;
    bool bClickScale = false;
    int32_t pivotValue = 4;
    int32_t anchorValue = 4;
    int32_t siblingIndex = 0;
    engine::Vector3 scale{1, 1, 1};
    engine::Vector3 location{0, 0, 0};
    engine::Vector3 rotation{0, 0, 0};
    engine::Vector2 dimensions{0, 0};
    std::string trackName;
    std::string clipName;

    /// Registers the event type and finds the track and clip names.
    virtual void buildShowItem();
    /// Posts "TIME_LINE_ON_BUTTON_CLICK" with the sign's event type when clickable.
    virtual void onButtonClick(engine::PointerEventData* eventData);

    void OnBehaviourPlay(const engine::FrameData&) override { buildShowItem(); }

protected:
    /// The widget bound under the track and clip names, or a new one from `make`, named
    /// after the sign, with its press scaling and click handler, bound under the names.
    std::shared_ptr<SimpleComponent> bindWidget(const std::function<std::shared_ptr<SimpleComponent>()>& make);
    /// Clears the track's widgets and the blackboard.
    void destroyCommon();
    /// Takes the click handler off the widget, disposes it and forgets it.
    void destroyOwn(std::shared_ptr<SimpleComponent>& w);
    /// Shows a widget hidden by a data clip.
    static void showWhenHidden(const std::shared_ptr<SimpleComponent>& w);
    /// The size truncated to whole units, held within int's range; a size that is not finite
    /// counts as 0 (no size given).
    int32_t width() const { return wholeUnits(dimensions.x); }
    int32_t height() const { return wholeUnits(dimensions.y); }
    static int32_t wholeUnits(float v);
};
