#include "Component.h"

#include "SceneObject.h"

namespace engine {

std::shared_ptr<SceneObject> Component::sceneObjectPtr() const {
    return owner_ ? owner_->shared_from_this() : nullptr;
}

const std::string& Component::name() const {
    static const std::string empty;
    return owner_ ? owner_->name() : empty;
}

}  // namespace engine
