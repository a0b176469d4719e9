/*
 * Owns one scene object created under the given parent; dispose, which the destructor also runs,
 * destroys it if still alive and drops the pointer, so repeated calls do nothing.
 */
#include "ui/widgets/UIEffect.h"

UIEffect::UIEffect(engine::SceneObject* parent, std::string url, std::string modelName)
    : content_(engine::SceneObject::create("UIEffect", parent)), url_(std::move(url)), modelName_(std::move(modelName)) {}

UIEffect::~UIEffect() { dispose(); }

void UIEffect::setEnabled(bool on) {
    enabled_ = on;
    // The flag above is kept even when the object is gone.
    if (engine::alive(content_)) content_->setActive(on);
}

void UIEffect::dispose() {
    if (engine::alive(content_)) engine::SceneObject::destroy(content_.get());
    content_.reset();
}
