/*
 * Adds, switches and destroys two clip components, using each stored pointer as the record that
 * its component exists.
 */
#include "ui/widgets/ClipMasks.h"

#include "engine/SceneObject.h"

void ClipMasks::addMask(engine::SceneObject* obj) {
    if (mask) {
        // An existing mask is simply switched on again; obj is ignored in this case, even when it
        // is null or another object.
        mask->setEnabled(true);
        return;
    }
    if (!obj) return;
    mask = obj->addComponent<engine::Mask>();
    mask->showMaskGraphic = true;
}

void ClipMasks::addRectMask2D(engine::SceneObject* obj) {
    if (rectMask2D) {
        rectMask2D->setEnabled(true);
        return;
    }
    if (obj) rectMask2D = obj->addComponent<engine::RectMask2D>();
}

void ClipMasks::disable() {
    if (mask) mask->setEnabled(false);
    if (rectMask2D) rectMask2D->setEnabled(false);
}

void ClipMasks::removeMask() {
    if (!mask) return;
    engine::SceneObject::destroy(mask.get());
    mask.reset();
}

void ClipMasks::clear() {
    removeMask();
    if (!rectMask2D) return;
    engine::SceneObject::destroy(rectMask2D.get());
    rectMask2D.reset();
}
