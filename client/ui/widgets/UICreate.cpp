#include "ui/widgets/UICreate.h"

std::shared_ptr<engine::SceneObject> UICreate::createGameObject(engine::SceneObject* parent) {
    auto obj = engine::SceneObject::create("gameObject", parent);
    auto& t = obj->transform();
    t.localPosition = {};
    t.localEulerAngles = {};
    t.localScale = {1, 1, 1};
    return obj;
}
