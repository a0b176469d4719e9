/*
 * Turns an actor's action number into the state number its animators expect and writes it to them.
 * SetAction remembers the raw action and maps it through stateNumber by the owner's ride state;
 * mount and wing get the raw value, while SetActionState writes the mapped one to the body and
 * weapons. SetMount and SetWing forget the last number written to their animator and replay the
 * current action. Animators and owner are held weakly and looked up again when used.
 */
#include "actors/AnimatorControl.h"

#include "actors/AnData.h"
#include "actors/AnKind.h"
#include "actors/MpData.h"
#include "actors/ThingPlayer.h"
#include "engine/SafeMath.h"

namespace {
// Locking alone is not enough: a component can be destroyed while something still shares its
// pointer, so both cases come back as null.
template <class T>
std::shared_ptr<T> live(const std::weak_ptr<T>& w) {
    auto p = w.lock();
    return p && !p->isDestroyed() ? p : nullptr;
}

bool fightAct(const ThingData& d) {
    auto* a = dynamic_cast<const AnData*>(&d);
    return a && const_cast<AnData*>(a)->isFightAct();
}
}  // namespace

AnimatorControl::AnimatorControl(const std::shared_ptr<engine::SceneObject>& model,
                                 const std::shared_ptr<ThingPlayer>& owner)
    : _p(owner) {
    if (!model) return;
    if (auto a = model->getComponent<engine::Animator>()) {
        a->applyRootMotion = false;
        playerAnimator = a;
    } else {
        playerAnimation = model->getComponent<engine::Animation>();
    }
}

void AnimatorControl::clean() {
    weaponAnimators.clear();
    playerAnimation.reset();
    playerAnimator.reset();
    mountAnimator.reset();
    wingAnimator.reset();
    _p.reset();
    _addAct = 0;
}

float AnimatorControl::getMainAnimatorPlayRate() const {
    auto a = live(playerAnimator);
    return a ? a->getCurrentAnimatorStateInfo(0).normalizedTime : 0.0f;
}

int32_t AnimatorControl::getMainAnimatorPlayPath() const {
    auto a = live(playerAnimator);
    return a ? a->getCurrentAnimatorStateInfo(0).fullPathHash : 0;
}

// Action numbers come from scripts: the offsets saturate at the integer's ends.
int32_t AnimatorControl::stateNumber(int32_t action) const {
    auto p = _p.lock();
    if (!p || !p->data()) return action;
    ThingData& d = *p->data();
    switch (p->getRideState()) {
        case 0: {
            int32_t a = action;
            // An idle actor in a UI may have its own wait action, and _addAct is added after that
            // choice: action 0 with uiWaitAct 5 and _addAct 100 gives 105.
            if (action == 0 && d.IsUI && d.uiWaitAct() >= 1) a = d.uiWaitAct();
            return _addAct > 0 ? engine::safe::addSaturated(a, _addAct) : a;
        }
        case 1: return action == 1 ? 0 : action;
        case 2:
            // The shift waits until the mount is loaded and has a live animator; until then the
            // body keeps the plain number. With the default offset action 1 becomes 20001, or
            // 24001 in a fight.
            if (p->isMountLoaded() && live(mountAnimator)) {
                int32_t n = engine::safe::addSaturated(_mountActOffset, action);
                if ((action == 0 || action == 1) && fightAct(d)) n = engine::safe::addSaturated(n, 4000);
                return n;
            }
            return action;
        case 3: {
            auto* m = dynamic_cast<MpData*>(&d);
            int32_t k = d.kind();
            if (m && (k == AnKind::USER || k == AnKind::PLAYER) && m->comountConfigId != 0) return 30009;
            return engine::safe::addSaturated(action, 30000);
        }
        case 4:
            // A plain sum cannot overflow because action is 0 or 1 here: 1 gives 44001 in a fight
            // and 40001 outside one.
            if ((action == 0 || action == 1) && fightAct(d)) return action + 44000;
            return engine::safe::addSaturated(action, 40000);
        default: return action;
    }
}

void AnimatorControl::SetAction(int32_t action, bool forced, bool reset, int32_t hash, float time) {
    _curAction = action;
    int32_t n = stateNumber(action);
    auto p = _p.lock();
    int32_t ride = p ? p->getRideState() : 0;
    // Mount and wing follow just actions 0, 1 and 2, unshifted; on other actions they keep the
    // last value written.
    if (action == 0 || action == 1 || action == 2) {
        auto mount = live(mountAnimator);
        if (mount && ride != 1 && (action != mountAction || forced)) {
            mountAction = action;
            mount->setInteger(PARAM, action);
        }
        auto wing = live(wingAnimator);
        if (wing && (action != wingAction || forced)) {
            wingAction = action;
            wing->setInteger(PARAM, action);
        }
    }
    // The mapped number is compared, not the action, so a change of ride state or _addAct gets
    // through even when the action repeats.
    if (n != roleAction || forced) {
        roleAction = n;
        SetActionState(n, reset, hash, time);
    }
}

void AnimatorControl::SetActionState(int32_t n, bool reset, int32_t hash, float time) {
    auto a = live(playerAnimator);
    if (!a) return;
    a->setInteger(PARAM, n);
    if (hash != -1) a->play(hash, 0, time);
    for (int32_t i : {0, 1}) {
        auto it = weaponAnimators.find(i);
        if (it == weaponAnimators.end()) continue;
        if (auto w = live(it->second)) w->setInteger(PARAM, n);
    }
    if (n == 8001 || n == 8002) {
        a->play("wait7", 0, 0);
        return;
    }
    if (reset) {
        // Ride-shifted numbers such as 20001 restart from "walk". Setting the speed also ends a
        // freeze left by stopAt, which does not touch _speed.
        a->play(n <= 9999 ? "wait" : "walk", 0, 0);
        a->speed = _speed;
    }
}

void AnimatorControl::setPlayerAct(int32_t action, const std::string& animName) {
    auto a = live(playerAnimator);
    if (!a) return;
    a->setInteger(PARAM, action);
    a->play(animName, 0, 0);
    a->speed = _speed;
}

void AnimatorControl::stopAt(int32_t hash, float time) {
    auto a = live(playerAnimator);
    if (!a) return;
    a->setInteger(PARAM, 1);
    a->play(hash, 0, time);
    a->speed = 0;
}

void AnimatorControl::setAnimationState(const std::string& animName, bool reset, bool stop) {
    if (animName.empty()) return;
    // The constructor fills the legacy animation just for a model without an animator, so the
    // animator below serves the other models; reset and stop have no effect there.
    if (auto anim = live(playerAnimation)) {
        if (reset) {
            anim->setTime(animName, 0);
            anim->sample();
        }
        if (stop) anim->stop();
        else anim->play(animName);
        return;
    }
    if (auto a = live(playerAnimator)) a->play(animName, 0, 0);
}

void AnimatorControl::setAniSpeed(float speed) {
    if (speed == _speed) return;
    _speed = speed;
    for (auto* w : {&playerAnimator, &mountAnimator, &wingAnimator})
        if (auto a = live(*w)) a->speed = speed;
    for (auto& [i, w] : weaponAnimators)
        if (auto a = live(w)) a->speed = speed;
}

std::shared_ptr<engine::Animator> AnimatorControl::rideAnimator(const std::shared_ptr<engine::SceneObject>& obj) {
    auto a = obj ? obj->getComponent<engine::Animator>() : nullptr;
    if (a) a->applyRootMotion = false;
    return a;
}

void AnimatorControl::SetMount(const std::shared_ptr<engine::SceneObject>& mount) {
    // -1 matches none of the actions passed to a mount, so the call below writes the parameter to
    // the new animator even if the action is unchanged.
    mountAction = -1;
    mountAnimator = rideAnimator(mount);
    SetAction(_curAction, false, false, -1, 0);
}

void AnimatorControl::SetWing(const std::shared_ptr<engine::SceneObject>& wing) {
    wingAction = -1;
    wingAnimator = rideAnimator(wing);
    SetAction(_curAction, false, false, -1, 0);
}

void AnimatorControl::SetWeapon(int32_t index, const std::shared_ptr<engine::SceneObject>& weapon) {
    auto a = weapon ? weapon->getComponent<engine::Animator>() : nullptr;
    // A weapon without an animator removes the entry, so the previous weapon is no longer driven
    // under this index.
    if (a) weaponAnimators[index] = a;
    else weaponAnimators.erase(index);
}
