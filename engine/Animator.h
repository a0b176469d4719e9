#pragma once
// Stands for the engine's animator component: plays an animator controller on its object.
// Only the controller and the enabled flag are kept here.
#include <memory>

#include "AnimatorController.h"
#include "Behaviour.h"

namespace engine {

class Animator : public Behaviour {
    ENGINE_COMPONENT(Animator)
public:
    std::shared_ptr<AnimatorController> runtimeAnimatorController;
};

}  // namespace engine
