/*
 * Builds the effect clip's image widget from the clip's values and releases it when the playable
 * is destroyed.
 */
#include "media/EffectBehaviour.h"

#include "media/ModelEffImage.h"
#include "media/TimeLineUtil.h"
#include "ui/widgets/UICreate.h"

void EffectBehaviour::buildShowItem() {
    SimpleBehaviour::buildShowItem();
    widget_ = bindWidget([]() -> std::shared_ptr<SimpleComponent> {
        return UICreate::createModelEffImg(TimeLineUtil::getInstance()->content().get(), "", 0, 0, 0, 0);
    });
    effectImage = std::dynamic_pointer_cast<ModelEffImage>(widget_);
    // The widget stays in widget_ even when it isn't the expected type, so OnPlayableDestroy still
    // releases it.
    if (!effectImage) return;
    effectImage->setAnchorValue(anchorValue);
    effectImage->setPivotValue(pivotValue);
    effectImage->setLocation(location.x, location.y);
    effectImage->setScale(scale.x, scale.y, scale.z);
    effectImage->setModelEffDir(dir);
    effectImage->setCanRot(canRot);
    effectImage->setUrl(effectPath, effectName);
    effectImage->setSiblingIndex(siblingIndex);
}

void EffectBehaviour::OnPlayableDestroy() {
    // Both pointers refer to one widget; this one goes first so that it doesn't outlive the
    // destroy call.
    effectImage.reset();
    destroyOwn(widget_);
    destroyCommon();
}
