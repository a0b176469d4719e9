/*
 * Builds the guide mask through bindWidget, sets its place, size and dimming, and then opens its
 * hole and starts the shrink. Teardown goes through widget_, which shares the object with maskObj.
 */
#include "media/MaskObjBehaviour.h"

#include "media/TimeLineUtil.h"
#include "ui/guide/MaskObj.h"
#include "ui/widgets/UICreate.h"

namespace {
constexpr int32_t kWidth = 720, kHeight = 1560;
}

void MaskObjBehaviour::buildShowItem() {
    SimpleBehaviour::buildShowItem();
    widget_ = bindWidget([]() -> std::shared_ptr<SimpleComponent> {
        return UICreate::createMask(TimeLineUtil::getInstance()->content().get(), 0, 0, kWidth, kHeight);
    });
    maskObj = std::dynamic_pointer_cast<MaskObj>(widget_);
    if (!maskObj) return;
    maskObj->setSiblingIndex(siblingIndex);
    maskObj->setAnchorValue(anchorValue);
    maskObj->setPivotValue(pivotValue);
    maskObj->setLocation(0, 0, 0);
    // One side below 1 discards both: a clip of 300 by 0 gives a mask of 720 by 1560, not 300 by
    // 1560.
    if (width() < 1 || height() < 1)
        maskObj->SetDimensions(kWidth, kHeight);
    else
        maskObj->SetDimensions(width(), height());
    maskObj->setRot(rotation.x, rotation.y, rotation.z);
    // The default alpha of 0.7 becomes about 178.5 here.
    maskObj->setColor(0, 0, 0, maskAlpha * 255);
    // The hole first: a fixed placement cancels a running shrink, so the shrink toward it
    // starts after it.
    maskObj->setTarget(nullptr, 1, location.x, location.y, scope.x * 0.5f, scope.y * 0.5f, false);
    maskObj->setShrinkValue(maskTime, 720, 1280);
}

void MaskObjBehaviour::OnPlayableDestroy() {
    destroyCommon();
    maskObj.reset();
    destroyOwn(widget_);
}
