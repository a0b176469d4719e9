/*
 * Builds the image widget through bindWidget and then applies the clip's settings to it, the url
 * after the geometry. widget_ and textureImage share one object, and teardown goes through
 * widget_.
 */
#include "media/ImageBehaviour.h"

#include "media/TimeLineUtil.h"
#include "ui/widgets/TextureImage.h"
#include "ui/widgets/UICreate.h"

void ImageBehaviour::buildShowItem() {
    SimpleBehaviour::buildShowItem();
    widget_ = bindWidget([]() -> std::shared_ptr<SimpleComponent> {
        return UICreate::createImage(TimeLineUtil::getInstance()->content().get(), "", 0, 0, 0, 0);
    });
    textureImage = std::dynamic_pointer_cast<TextureImage>(widget_);
    // A bound widget of another type gives null here but stays in widget_, so OnPlayableDestroy
    // still hands it to destroyOwn.
    if (!textureImage) return;
    textureImage->setEnable(true);
    textureImage->setPivotValue(pivotValue);
    textureImage->setAnchorValue(anchorValue);
    textureImage->setLocation(location.x, location.y, location.z);
    if (width() > 0 && height() > 0) textureImage->SetDimensions(width(), height());
    textureImage->setRot(rotation.x, rotation.y, rotation.z);
    textureImage->setScale(scale.x, scale.y);
    textureImage->setUrl(imageName);
    textureImage->setSiblingIndex(siblingIndex);
}

void ImageBehaviour::OnPlayableDestroy() {
    textureImage.reset();
    destroyOwn(widget_);
    destroyCommon();
}
