#include "Primitive.h"

#include "MeshCollider.h"
#include "Renderer.h"

namespace engine {

std::shared_ptr<SceneObject> Primitive::create(Type) {
    auto o = SceneObject::create("Plane");
    o->addComponent<MeshRenderer>();
    o->addComponent<MeshCollider>();
    return o;
}

}  // namespace engine
