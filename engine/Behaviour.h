#pragma once
// Stands for the engine's scripted component with its callbacks. The Player calls, per
// frame and in this order: start (once, before the first fixed step or frame of the
// behaviour), fixedUpdate (once per elapsed fixed step), update, routines, lateUpdate,
// onGUI; destruction happens at the end of the frame. awake runs when the component is
// added to an active object (or when the object first becomes active).
#include <cstdint>
#include <functional>
#include <vector>

#include "Component.h"

namespace engine {

class Behaviour : public Component {
public:
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    /// Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    /// A routine spread over frames: the step runs now and then once per frame after
    /// update, from the next frame on, until it returns false or throws (logged). Routines
    /// pause while the behaviour is inactive or disabled and stop with it.
    void startRoutine(std::function<bool()> step);
    size_t routineCount() const { return routines_.size(); }

    virtual void awake() {}
    virtual void start() {}
    virtual void fixedUpdate() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void onGUI() {}
    virtual void onApplicationPause(bool /*paused*/) {}
    virtual void onApplicationQuit() {}
    virtual void onDestroy() {}
    virtual void onEnable() {}
    virtual void onDisable() {}

private:
    struct Routine {
        std::function<bool()> step;
        int64_t startedInFrame;
    };
    void runRoutines();
    // Destruction callbacks, each at most once: onDisable (when enabled on an active
    // object), then onDestroy. Both do nothing for a behaviour that never woke.
    void notifyDisabling(bool wasActive);
    void notifyDestroyed(bool wasActive);
    enum class Dying { No, Disabled, Destroyed };
    Dying dying_ = Dying::No;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    std::vector<Routine> routines_;
    friend class Player;
    friend class SceneObject;
};

}  // namespace engine
