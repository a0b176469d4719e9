/*
 * Drives one reflection component on a widget's content. The first showMirrorEff creates it, and
 * later calls reuse it even if they pass another content object. Hiding and reset leave the
 * component in place, while destroy drops it so that the next show builds a new one.
 */
#include "ui/widgets/MirrorEffect.h"

#include "engine/SceneObject.h"

void MirrorEffect::showMirrorEff(engine::SceneObject* content) {
    if (!content) return;
    if (!comp_) comp_ = content->addComponent<UIMirrorReflection>();
    comp_->setEnabled(true);
}

void MirrorEffect::showMirrorEff(engine::SceneObject* content, float mirrorHight, float mirrorSpace) {
    showMirrorEff(content);
    // Null here means that content was null and nothing was shown before. If a component exists, a
    // null content still updates height and spacing but does not enable it.
    if (!comp_) return;
    comp_->setHeight(mirrorHight);
    comp_->setSpacing(mirrorSpace);
}

void MirrorEffect::hideMirrorEff() {
    if (comp_) comp_->setEnabled(false);
}

void MirrorEffect::setMirrorEffStartColor(float r, float g, float b, float a) {
    // The component takes channels in 0..1, so 255 becomes 1 and 51 becomes 0.2; values out of
    // range are not clamped here.
    if (comp_) comp_->setStartColor({r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f});
}

void MirrorEffect::setMirrorEffEndColor(float r, float g, float b, float a) {
    if (comp_) comp_->setEndColor({r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f});
}

void MirrorEffect::setMirrorEffLeftTopOffset(float ox, float oy) {
    if (comp_) comp_->setLeftTopOffset({ox, oy, 0});
}

void MirrorEffect::setMirrorEffRightTopOffset(float ox, float oy) {
    if (comp_) comp_->setRightTopOffset({ox, oy, 0});
}

void MirrorEffect::setMirrorEffRightBottomOffset(float ox, float oy) {
    if (comp_) comp_->setRightBottomOffset({ox, oy, 0});
}

void MirrorEffect::setMirrorEffLeftBottomOffset(float ox, float oy) {
    if (comp_) comp_->setLeftBottomOffset({ox, oy, 0});
}

void MirrorEffect::reset() {
    if (!comp_) return;
    comp_->Reset();
    comp_->setEnabled(false);
}

void MirrorEffect::destroy() {
    if (!comp_) return;
    engine::SceneObject::destroy(comp_.get());
    comp_.reset();
}
