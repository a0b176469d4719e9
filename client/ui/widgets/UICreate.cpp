#include "ui/widgets/UICreate.h"

std::shared_ptr<engine::SceneObject> UICreate::createGameObject(engine::SceneObject* parent) {
    auto obj = engine::SceneObject::create("gameObject", parent);
    auto& t = obj->transform();
    t.setLocalPosition({});
    t.setLocalEulerAngles({});
    t.setLocalScale({1, 1, 1});
    return obj;
}
