#pragma once
// Drives an actor model's animator through its integer parameter "action": the action
// number shifted by the owner's ride state, handed on to the mount, wing and weapon
// animators, all kept at one speed. Parameters are written only when the number changes
// (or on a forced call), so repeating an action never restarts a transition. Missing
// animators are skipped; a control without any accepts every call and does nothing.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/Animation.h"
#include "engine/Animator.h"
#include "engine/SceneObject.h"

class ThingPlayer;

class AnimatorControl {
public:
    static constexpr const char* PARAM = "action";
    static constexpr int32_t DEFAULT_MOUNT_OFFSET = 20000;

    /// The model's animator with root motion off; only without one, its legacy animation.
    AnimatorControl(const std::shared_ptr<engine::SceneObject>& model, const std::shared_ptr<ThingPlayer>& owner);

    std::weak_ptr<engine::Animation> playerAnimation;
    std::weak_ptr<engine::Animator> playerAnimator, mountAnimator, wingAnimator;
    std::map<int32_t, std::weak_ptr<engine::Animator>> weaponAnimators;
    int32_t mountAction = -1;
    int32_t wingAction = -1;
    int32_t roleAction = -1;

    /// Drops every animator and the owner; `addAct` becomes 0.
    void clean();
    int32_t addAct() const { return _addAct; }
    void setAddAct(int32_t v) { _addAct = v; }
    int32_t curAction() const { return _curAction; }
    float speed() const { return _speed; }
    /// Normalised time of layer 0's state; 0 without an animator.
    float getMainAnimatorPlayRate() const;
    /// Full path hash of layer 0's state; 0 without an animator.
    int32_t getMainAnimatorPlayPath() const;
    /// Plays the action: see the class comment; `hash` -1 keeps the state, else the state of
    /// that hash resumes at `time`.
    void SetAction(int32_t action, bool forced = false, bool reset = false, int32_t hash = -1, float time = 0);
    void SetActionState(int32_t n, bool reset, int32_t hash, float time);
    void setPlayerAct(int32_t action, const std::string& animName);
    /// Freezes the animator on the state of `hash` at `time` (speed 0).
    void stopAt(int32_t hash, float time);
    void setAnimationState(const std::string& animName, bool reset, bool stop);
    void setAniSpeed(float speed);
    void SetMount(const std::shared_ptr<engine::SceneObject>& mount);
    void SetWing(const std::shared_ptr<engine::SceneObject>& wing);
    void SetWeapon(int32_t index, const std::shared_ptr<engine::SceneObject>& weapon);
    void removeWing() { wingAnimator.reset(); }
    void removeWeapon(int32_t index) { weaponAnimators.erase(index); }
    void setMountActOffset(int32_t v) { _mountActOffset = v; }

private:
    int32_t stateNumber(int32_t action) const;
    std::shared_ptr<engine::Animator> rideAnimator(const std::shared_ptr<engine::SceneObject>& obj);

    std::weak_ptr<ThingPlayer> _p;
    int32_t _mountActOffset = DEFAULT_MOUNT_OFFSET;
    int32_t _curAction = 0;
    float _speed = 1;
    int32_t _addAct = 0;
};
