#pragma once
// Stands for the engine's transform: local position, rotation (Euler degrees) and scale.
// The hierarchy itself lives on SceneObject.
#include "Component.h"
#include "Math.h"

namespace engine {

class Transform : public Component {
    ENGINE_COMPONENT(Transform)
public:
    Vector3 localPosition;
    Vector3 localEulerAngles;
    Vector3 localScale{1, 1, 1};
};

}  // namespace engine
