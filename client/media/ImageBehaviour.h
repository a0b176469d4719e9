#pragma once
// The image clip's behaviour: a texture image showing `imageName`, placed, sized (when both
// sides are above 0), turned and scaled as the clip says.
#include "media/SimpleBehaviour.h"

class TextureImage;

class ImageBehaviour : public SimpleBehaviour {
public:
    std::string imageName = "/images/guide/";
    std::shared_ptr<TextureImage> textureImage;

    void buildShowItem() override;
    void ProcessFrame(const engine::FrameData&) override { showWhenHidden(widget_); }
    void OnPlayableDestroy() override;

private:
    std::shared_ptr<SimpleComponent> widget_;
};
