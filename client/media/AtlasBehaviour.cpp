/*
 * Builds the clip's image through the widget binding of SimpleBehaviour and takes it down again.
 * atlasImage is the typed view of widget_, so both point at one object.
 */
#include "media/AtlasBehaviour.h"

#include "media/TimeLineUtil.h"
#include "ui/widgets/AtlasImage.h"
#include "ui/widgets/UICreate.h"

void AtlasBehaviour::buildShowItem() {
    // The base class part runs before the widget is made and bound.
    SimpleBehaviour::buildShowItem();
    widget_ = bindWidget([]() -> std::shared_ptr<SimpleComponent> {
        return UICreate::createUIAtlasImage(TimeLineUtil::getInstance()->content().get(), "", "", 0, 0, 0, 0);
    });
    atlasImage = std::dynamic_pointer_cast<AtlasImage>(widget_);
    if (!atlasImage) return;
    atlasImage->setAnchorValue(anchorValue);
    atlasImage->setPivotValue(pivotValue);
    atlasImage->setLocation(location.x, location.y, location.z);
    // A size of 200 by 0 sets nothing, and the image keeps the dimensions it has.
    if (width() > 0 && height() > 0) atlasImage->SetDimensions(width(), height());
    atlasImage->setRot(rotation.x, rotation.y, rotation.z);
    atlasImage->setScale(scale.x, scale.y);
    atlasImage->setAltas(atlasName, spriteName, 99);
    atlasImage->setSiblingIndex(siblingIndex);
}

void AtlasBehaviour::OnPlayableDestroy() {
    destroyCommon();
    // The typed pointer is dropped first, so destroyOwn works on widget_ alone.
    atlasImage.reset();
    destroyOwn(widget_);
}
