#pragma once
// The atlas clip's behaviour: an atlas image showing `spriteName` of `atlasName`, placed,
// sized (when both sides are above 0), turned and scaled as the clip says.
#include "media/SimpleBehaviour.h"

class AtlasImage;

class AtlasBehaviour : public SimpleBehaviour {
public:
    std::string atlasName = "guide_altas";
    std::string spriteName;
    std::shared_ptr<AtlasImage> atlasImage;

    void buildShowItem() override;
    void ProcessFrame(const engine::FrameData&) override { showWhenHidden(widget_); }
    void OnPlayableDestroy() override;

private:
    std::shared_ptr<SimpleComponent> widget_;
};
