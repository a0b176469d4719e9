#include "Animator.h"

#include "SceneObject.h"

namespace engine {

int Animator::getInteger(const std::string& name) const {
    auto it = ints_.find(name);
    return it == ints_.end() ? 0 : it->second;
}

void Animator::play(const std::string& state, int layer, float normalizedTime) {
    plays.push_back({state, layer, normalizedTime});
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
