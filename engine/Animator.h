#pragma once
// Stands for the engine's animator component: plays an animator controller on its object.
// Integer parameters and state plays are recorded; animation events are fired by name,
// which calls the method of that name on the object's components.
//
// In the PreLateUpdate phase of every frame, while the object is active and the animator
// enabled, layer 0 advances by the game time times `speed`: a change of the "action"
// parameter first crosses to the state the controller maps that value to (unless it plays
// already); then a state with a timed clip moves on, firing the clip's events that it
// passes (an event at the start fires when the state is entered), wrapping when it loops
// and holding its last frame when it does not. A handler that plays another state, disables
// or destroys the animator ends the step. Tests can also fire events at once.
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

    /// Play speed of every layer.
    float speed = 1;

    /// What layer 0 (or another layer) plays now.
    struct StateInfo {
        std::string state;
        /// stringToHash of "Base Layer." + state.
        int fullPathHash = 0;
        int shortNameHash = 0;
        float normalizedTime = 0;
    };
    /// A stable 32-bit hash of a state name or path.
    static int stringToHash(const std::string& text);
    /// The hash a state has as a full path on the base layer.
    static int fullPathHashOf(const std::string& state) { return stringToHash("Base Layer." + state); }
    /// Plays the controller state whose full-path or short-name hash is `hash`; a hash no
    /// state has is recorded with an empty state name.
    void play(int hash, int layer, float normalizedTime);
    /// The last state played on the layer (or on every layer), else the default state.
    StateInfo getCurrentAnimatorStateInfo(int layer) const;

    void setInteger(const std::string& name, int value) { ints_[name] = value; }
    /// 0 for a parameter never set.
    int getInteger(const std::string& name) const;
    /// Plays a state on a layer (-1: every layer) from a normalized time.
    void play(const std::string& state, int layer = -1, float normalizedTime = 0);
    struct CrossFade {
        std::string state;
        /// The transition as a fraction of the state's length.
        float normalizedTransition;
    };
    /// Every cross-fade, in order.
    std::vector<CrossFade> crossFades;
    /// Blends from the current state into `state` over that fraction of its length.
    void crossFade(const std::string& state, float normalizedTransition) {
        crossFades.push_back({state, normalizedTransition});
        play(state, 0, 0);
    }
    /// Times the animator started over from its default state: each time it is enabled or
    /// its object becomes active again after the first start.
    int restarts = 0;
    void onEnable() override;

    /// Fires an animation event: calls `method` on every component of the object; false
    /// when none has it.
    bool fireEvent(const std::string& method);

    /// One frame of layer 0 (the frame phase calls it with the game time).
    void advance(float deltaTime);
    /// Whole loops layer 0's state has played since it was entered.
    int loops() const { return loops_; }

protected:
    void onAttached() override;
    void onComponentDestroyed() override;

private:
    void step();
    /// Layer 0 enters the state at that normalised time.
    void enter(const std::string& state, float normalizedTime);

    std::map<std::string, int> ints_;
    bool enabledOnce_ = false;
    size_t restartedAt_ = 0;
    // Layer 0 as the frame phase advances it.
    std::string state_;
    float time_ = 0;
    int loops_ = 0;
    bool entered_ = false;
    unsigned generation_ = 0;
    bool actionTaken_ = false;
    int takenAction_ = 0;
};

}  // namespace engine
