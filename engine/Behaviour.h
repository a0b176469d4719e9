#pragma once
// Stands for the engine's scripted component with its callbacks. The Player calls, per
// frame and in this order: start (once, before the first fixed step or frame of the
// behaviour), fixedUpdate (once per elapsed fixed step), update, routines, lateUpdate,
// onGUI; destruction happens at the end of the frame. awake runs when the component is
// added to an active object (or when the object first becomes active).
//
// The Player calls a frame callback only on behaviours whose class overrides it: addComponent
// works the overrides out from the class's declarations (an override must be public), and
// a behaviour made another way counts as overriding all of them.
#include <cstdint>
#include <functional>
#include <type_traits>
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
    /// Stops every routine of this behaviour, also when called from one of its steps.
    void stopAllRoutines();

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

    /// The frame callbacks the Player keeps lists for, as flags.
    enum Callback : uint8_t {
        kFixedUpdate = 1,
        kUpdate = 2,
        kLateUpdate = 4,
        kOnGUI = 8,
        kAllCallbacks = kFixedUpdate | kUpdate | kLateUpdate | kOnGUI,
    };
    /// The frame callbacks class T (or a class between it and Behaviour) overrides.
    template <class T>
    static constexpr uint8_t callbacksOf() {
        using Plain = void (Behaviour::*)();
        uint8_t f = 0;
        if (!std::is_same_v<decltype(&T::fixedUpdate), Plain>) f |= kFixedUpdate;
        if (!std::is_same_v<decltype(&T::update), Plain>) f |= kUpdate;
        if (!std::is_same_v<decltype(&T::lateUpdate), Plain>) f |= kLateUpdate;
        if (!std::is_same_v<decltype(&T::onGUI), Plain>) f |= kOnGUI;
        return f;
    }
    /// The frame callbacks the Player calls on this behaviour.
    uint8_t callbacks() const { return callbacks_; }

    ~Behaviour() override;

private:
    // The Player's live lists (see Player.cpp); a slot is the index in one list, -1 outside.
    static constexpr int kLists = 6;
    template <class T>
    void adoptCallbacksOf() {
        callbacks_ = callbacksOf<T>();
    }
    struct Routine {
        std::function<bool()> step;
        int64_t startedInFrame;
    };
    void runRoutines();
    // Once destroyed: its routines go and no pass reaches it any more.
    void stopRunning();
    // Destruction callbacks, each at most once: onDisable (when enabled on an active
    // object), then onDestroy. Both do nothing for a behaviour that never woke.
    void notifyDisabling(bool wasActive);
    void notifyDestroyed(bool wasActive);
    enum class Dying { No, Disabled, Destroyed };
    Dying dying_ = Dying::No;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    uint8_t callbacks_ = kAllCallbacks;
    int32_t slots_[kLists] = {-1, -1, -1, -1, -1, -1};
    std::vector<Routine> routines_;
    uint32_t routineEpoch_ = 0;  // counts stopAllRoutines calls
    friend class Player;
    friend class SceneObject;
};

}  // namespace engine
