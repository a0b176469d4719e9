#pragma once
// Stands for the engine's box collider: a box in its object's local space (centre and size)
// that ray casts hit while it is enabled and its object is active.
#include "Component.h"
#include "Math.h"

namespace engine {

class BoxCollider final : public Component {
    ENGINE_COMPONENT(BoxCollider)
public:
    bool enabled = true;
    bool isTrigger = false;
    Vector3 center{0, 0, 0};
    Vector3 size{1, 1, 1};
};

}  // namespace engine
