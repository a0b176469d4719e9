/*
 * Builds ready-made scene roots, pairing a mesh renderer with a matching collider.
 */
#include "Primitive.h"

#include "BoxCollider.h"
#include "Material.h"
#include "MeshCollider.h"
#include "Renderer.h"

namespace engine {

std::shared_ptr<SceneObject> Primitive::create(Type type) {
    if (type == Type::Cube) {
        auto o = SceneObject::create("Cube");
        // Each cube gets its own new material, so changing one leaves other cubes alone.
        o->addComponent<MeshRenderer>()->setSharedMaterial(std::make_shared<Material>());
        o->addComponent<BoxCollider>();
        return o;
    }
    auto o = SceneObject::create("Plane");
    o->addComponent<MeshRenderer>();
    o->addComponent<MeshCollider>();
    return o;
}

}  // namespace engine
