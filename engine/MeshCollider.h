#pragma once
// Stands for the engine's mesh collider: the shape of the object's mesh for ray casts.
#include "Component.h"

namespace engine {

class MeshCollider : public Component {
    ENGINE_COMPONENT(MeshCollider)
public:
    bool enabled = true;
};

}  // namespace engine
