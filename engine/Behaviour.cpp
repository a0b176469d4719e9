/*
 * Handles a behaviour's enabling, its routines and its destruction callbacks, telling the Player
 * through sync() or leave() when its state changes. Disabling and destruction move dying_ forward
 * only, which keeps the final callbacks from repeating.
 */
#include "Behaviour.h"

#include "Debug.h"
#include "Player.h"
#include "SceneObject.h"
#include "Time.h"

namespace engine {

Behaviour::~Behaviour() { Player::leave(*this); }

void Behaviour::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // The flag is stored in any case, but callbacks run only for a woken behaviour on an active
    // object that is not being destroyed.
    if (sceneObject() && sceneObject()->activeInHierarchy() && awoken_ && dying_ == Dying::No) {
        Player::sync(*this);
        if (on)
            onEnable();
        else
            onDisable();
    }
}

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && !isDestroyed() && sceneObject() && sceneObject()->activeInHierarchy();
}

void Behaviour::startRoutine(std::function<bool()> step) {
    if (!step || isDestroyed()) return;
    int64_t frame = Time::frameCount();
    // The first step runs here, so a routine that ends at once is never stored; the step may also
    // destroy this behaviour, hence the second check.
    if (step() && !isDestroyed()) {
        routines_.push_back(Routine{std::move(step), frame});
        if (routines_.size() == 1) Player::sync(*this);
    }
}

void Behaviour::stopAllRoutines() {
    ++routineEpoch_;
    routines_.clear();
}

void Behaviour::runRoutines() {
    // Only routines started before this frame step; ones started now wait for the next.
    int64_t frame = Time::frameCount();
    // Moved out so that steps can start routines without disturbing the loop over the running
    // ones.
    auto running = std::move(routines_);
    routines_.clear();
    std::vector<Routine> keep;
    const uint32_t epoch = routineEpoch_;
    for (auto& r : running) {
        // A changed epoch means stopAllRoutines() was called by a step, so returning drops the
        // rest of `running` and `keep`.
        if (isDestroyed() || routineEpoch_ != epoch) return;
        if (r.startedInFrame >= frame) {
            keep.push_back(std::move(r));
            continue;
        }
        bool more = false;
        Debug::guarded([&] { more = r.step(); });
        if (routineEpoch_ != epoch) return;  // stopped by its own step: the ones started since stay
        if (more) keep.push_back(std::move(r));
    }
    if (isDestroyed()) return;
    // Routines started by the steps go after the surviving ones, keeping starting order.
    for (auto& r : routines_) keep.push_back(std::move(r));
    routines_ = std::move(keep);
}

void Behaviour::stopRunning() {
    routines_.clear();
    Player::leave(*this);
}

void Behaviour::notifyDisabling(bool wasActive) {
    if (!awoken_ || dying_ != Dying::No) return;
    // Set before onDisable() runs, so a nested call to this method or to setEnabled() cannot
    // trigger the callback again.
    dying_ = Dying::Disabled;
    Player::sync(*this);
    if (enabled_ && wasActive) Debug::guarded([&] { onDisable(); });
}

void Behaviour::notifyDestroyed(bool wasActive) {
    if (!awoken_ || dying_ == Dying::Destroyed) return;
    notifyDisabling(wasActive);
    dying_ = Dying::Destroyed;
    Debug::guarded([&] { onDestroy(); });
}

}  // namespace engine
