#pragma once
// Stands for the engine's animator component: plays an animator controller on its object.
// Integer parameters and state plays are recorded; animation events are fired by name
// (tests fire them), which calls the method of that name on the object's components.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "AnimatorController.h"
#include "Behaviour.h"

namespace engine {

class Animator : public Behaviour {
    ENGINE_COMPONENT(Animator)
public:
    std::shared_ptr<AnimatorController> runtimeAnimatorController;
    bool applyRootMotion = true;

    struct Play {
        std::string state;
        int layer;
        float normalizedTime;
    };
    /// Every play, in order.
    std::vector<Play> plays;

    void setInteger(const std::string& name, int value) { ints_[name] = value; }
    /// 0 for a parameter never set.
    int getInteger(const std::string& name) const;
    /// Plays a state on a layer (-1: every layer) from a normalized time.
    void play(const std::string& state, int layer = -1, float normalizedTime = 0);
    /// Fires an animation event: calls `method` on every component of the object; false
    /// when none has it.
    bool fireEvent(const std::string& method);

private:
    std::map<std::string, int> ints_;
};

}  // namespace engine
