#include "Animator.h"

#include <cstdint>

#include "SceneObject.h"

namespace engine {

int Animator::getInteger(const std::string& name) const {
    auto it = ints_.find(name);
    return it == ints_.end() ? 0 : it->second;
}

void Animator::play(const std::string& state, int layer, float normalizedTime) {
    plays.push_back({state, layer, normalizedTime});
}

int Animator::stringToHash(const std::string& text) {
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

}  // namespace engine

namespace engine {

void Animator::onEnable() {
    if (!enabledOnce_) {
        enabledOnce_ = true;
        return;
    }
    // Starting over: earlier plays no longer count, the default state plays again.
    ++restarts;
    restartedAt_ = plays.size();
}

}  // namespace engine
