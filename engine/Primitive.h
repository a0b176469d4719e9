#pragma once
// Stands for the engine's built-in primitive shapes: objects made with a mesh renderer and
// a collider of their shape.
#include <memory>

#include "SceneObject.h"

namespace engine {

class Primitive {
public:
    enum class Type { Plane, Cube };
    /// A new scene root of the shape, named after it: "Plane" with a mesh renderer (no
    /// material) and a mesh collider; "Cube" with a mesh renderer holding one default
    /// material and a unit box collider.
    static std::shared_ptr<SceneObject> create(Type type);
};

}  // namespace engine
