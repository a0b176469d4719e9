#pragma once
// Stands for the engine's scripted component with its callbacks. The Player calls, per
// frame and in this order: start (once, before the first fixed step or frame of the
// behaviour), fixedUpdate (once per elapsed fixed step), update, routines, lateUpdate,
// onGUI; destruction happens at the end of the frame. awake runs when the component is
// added to an active object (or when the object first becomes active).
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
    /// update until it returns false. Routines stop with their behaviour.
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
    void runRoutines();
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    std::vector<std::function<bool()>> routines_;
    friend class Player;
    friend class SceneObject;
};

}  // namespace engine
