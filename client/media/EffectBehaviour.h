#pragma once
// The effect clip's behaviour: a model view image showing `effectName` of `effectPath`,
// placed, scaled and turned to `dir` as the clip says.
#include "media/SimpleBehaviour.h"

class ModelEffImage;

class EffectBehaviour : public SimpleBehaviour {
public:
    float dir = 90;
    bool canRot = false;
    std::string effectPath;
    std::string effectName;
    std::shared_ptr<ModelEffImage> effectImage;

    void buildShowItem() override;
    void ProcessFrame(const engine::FrameData&) override { showWhenHidden(widget_); }
    void OnPlayableDestroy() override;

private:
    std::shared_ptr<SimpleComponent> widget_;
};
