/*
 * Plays controller states on layer 0 and records every play request. Once attached, the animator
 * is stepped each PreLateUpdate; advance picks the state, moves its clip time and fires the events
 * passed. Handlers run in the middle of that step and may play, disable or destroy, so
 * `generation_` changes on every state entry or restart and tells advance to stop.
 */
#include "Animator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "SafeMath.h"
#include "Player.h"
#include "SceneObject.h"
#include "Time.h"

namespace engine {

namespace {
/// Loops one step may wrap before it skips ahead.
constexpr int kMaxWraps = 64;
}  // namespace

int Animator::getInteger(const std::string& name) const {
    auto it = ints_.find(name);
    return it == ints_.end() ? 0 : it->second;
}

void Animator::play(const std::string& state, int layer, float normalizedTime) {
    plays.push_back({state, layer, normalizedTime});
    // Other layers are only recorded; they have no running time.
    if (layer == 0 || layer == -1) enter(state, normalizedTime);
}

void Animator::enter(const std::string& state, float normalizedTime) {
    ++generation_;
    state_ = state;
    loops_ = 0;
    entered_ = true;
    const AnimatorStateClip* clip = runtimeAnimatorController ? runtimeAnimatorController->clipOf(state) : nullptr;
    const float n = std::max(0.0f, normalizedTime);
    time_ = 0;
    if (!clip || clip->length <= 0) return;
    // For a clip of length 4 entered at 2.25, a looping one starts with 2 loops and time 1, a
    // non-looping one at its end, 4.
    if (clip->loop) {
        // Whole turns as a count held at int's end; the time is the fraction of a turn.
        loops_ = safe::floorClamped<int>(n);
        time_ = (n - std::floor(n)) * clip->length;
    } else {
        time_ = std::min(n, 1.0f) * clip->length;
    }
}

int Animator::stringToHash(const std::string& text) {
    // FNV-1a over the bytes; the unsigned types make the multiplication wrap and keep bytes above
    // 127 positive.
    uint32_t h = 2166136261u;
    for (unsigned char c : text) h = (h ^ c) * 16777619u;
    return static_cast<int>(h);
}

void Animator::play(int hash, int layer, float normalizedTime) {
    std::string state;
    if (runtimeAnimatorController)
        for (const auto& s : runtimeAnimatorController->states)
            if (fullPathHashOf(s) == hash || stringToHash(s) == hash) {
                state = s;
                break;
            }
    play(state, layer, normalizedTime);
}

Animator::StateInfo Animator::getCurrentAnimatorStateInfo(int layer) const {
    StateInfo info;
    // Searches newest first and stops at plays made before the last restart: with 5 plays and
    // `restartedAt_` 3, only the plays at index 4 and 3 are looked at.
    for (auto it = plays.rbegin(); it != plays.rend() - static_cast<std::ptrdiff_t>(restartedAt_); ++it)
        if (it->layer == layer || it->layer == -1) {
            info.state = it->state;
            info.normalizedTime = it->normalizedTime;
            break;
        }
    if (info.state.empty() && runtimeAnimatorController) {
        const auto& c = *runtimeAnimatorController;
        info.state = !c.defaultState.empty() ? c.defaultState : c.states.empty() ? std::string() : c.states.front();
    }
    // A timed clip on layer 0 reports how far the frame phase has moved it.
    if (layer == 0 && runtimeAnimatorController && !info.state.empty() &&
        (info.state == state_ || state_.empty()))
        if (const auto* clip = runtimeAnimatorController->clipOf(info.state); clip && clip->length > 0)
            info.normalizedTime = static_cast<float>(loops_) + time_ / clip->length;
    info.fullPathHash = info.state.empty() ? 0 : fullPathHashOf(info.state);
    info.shortNameHash = info.state.empty() ? 0 : stringToHash(info.state);
    return info;
}

bool Animator::fireEvent(const std::string& method) {
    SceneObject* obj = sceneObject();
    if (!obj) return false;
    bool any = false;
    // Copy: a handler may add or remove components.
    auto comps = obj->components();
    for (auto& c : comps)
        if (c && !c->isDestroyed() && c->callMethod(method)) any = true;
    return any;
}

// The step is bound to this object's address, so onComponentDestroyed has to remove the same
// binding from the same phase.
void Animator::onAttached() { Player::addStep(FramePhase::PreLateUpdate, FrameStep::bind<&Animator::step>(this)); }

void Animator::onComponentDestroyed() {
    Player::removeStep(FramePhase::PreLateUpdate, FrameStep::bind<&Animator::step>(this));
}

void Animator::step() {
    if (isDestroyed() || !isActiveAndEnabled()) return;
    advance(Time::deltaTime());
}

void Animator::advance(float deltaTime) {
    if (!runtimeAnimatorController || isDestroyed()) return;
    auto keep = shared_from_this();  // a handler may destroy the object
    const auto& c = *runtimeAnimatorController;
    if (state_.empty() && !entered_) {
        const auto info = getCurrentAnimatorStateInfo(0);
        if (!info.state.empty()) enter(info.state, 0);
    }
    if (auto it = ints_.find(AnimatorController::ACTION_PARAM); it != ints_.end()) {
        // A value is acted on once, when it changes; setting the same value again does not replay
        // its state.
        if (!actionTaken_ || it->second != takenAction_) {
            actionTaken_ = true;
            takenAction_ = it->second;
            if (auto m = c.actionStates.find(it->second); m != c.actionStates.end() && m->second != state_)
                play(m->second, 0, 0);
        }
    }
    const AnimatorStateClip* clip = c.clipOf(state_);
    if (!clip || clip->length <= 0) return;
    const float length = clip->length;
    // Read after the "action" check, whose own play raises the generation and must not end this
    // step.
    const unsigned gen = generation_;
    float from = time_;
    // An event exactly at `from` fired in the previous step, unless the state was just entered.
    bool inclusive = entered_;
    entered_ = false;
    // A negative speed holds the clip still instead of running it backwards.
    float to = from + std::max(0.0f, deltaTime * speed);
    // The handlers may change anything; the step goes on only while nothing did.
    auto stillHere = [&] { return !isDestroyed() && generation_ == gen && isActiveAndEnabled(); };
    for (int wraps = 0;; ++wraps) {
        const float end = std::min(to, length);
        // With length 1, `from` 0.8 and `to` 2.3, the passes cover 0.8 to 1, 0 to 1 and 0 to 0.3,
        // adding 2 loops. The early break relies on the events being sorted by time.
        for (const auto& e : clip->events) {
            if (e.time > end) break;
            if (e.time < from || (e.time == from && !inclusive)) continue;
            // Set before the call so that a handler asking for the state info sees the event's own
            // time.
            time_ = e.time;
            fireEvent(e.functionName);
            if (!stillHere()) return;
        }
        if (!clip->loop || to < length) {
            time_ = end;
            return;
        }
        ++loops_;
        to -= length;
        from = 0;
        inclusive = true;
        // Bounds the work of a huge step: with length 1 and `to` 100.25, 65 wraps fire events,
        // then the other 35 loops are only counted and the time becomes 0.25.
        if (wraps >= kMaxWraps) {
            loops_ = safe::addSaturated(loops_, safe::toIntClamped<int>(to / length));
            time_ = std::fmod(to, length);
            return;
        }
    }
}

void Animator::onEnable() {
    // The first enable is the normal start, not a restart.
    if (!enabledOnce_) {
        enabledOnce_ = true;
        return;
    }
    // Starting over: earlier plays no longer count, the default state plays again.
    ++restarts;
    restartedAt_ = plays.size();
    state_.clear();
    time_ = 0;
    loops_ = 0;
    entered_ = false;
    // Stops an advance whose handler disabled and re-enabled the animator, which the enabled check
    // alone would miss.
    ++generation_;
}

}  // namespace engine
