#include "Behaviour.h"

#include "SceneObject.h"

namespace engine {

void Behaviour::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (sceneObject() && sceneObject()->activeInHierarchy() && awoken_) {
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
    if (!step) return;
    if (step()) routines_.push_back(std::move(step));
}

void Behaviour::runRoutines() {
    // Routines started during this pass wait for the next frame.
    auto running = std::move(routines_);
    routines_.clear();
    std::vector<std::function<bool()>> keep;
    for (auto& r : running) {
        if (isDestroyed()) break;
        if (r()) keep.push_back(std::move(r));
    }
    for (auto& r : routines_) keep.push_back(std::move(r));
    routines_ = std::move(keep);
}

}  // namespace engine
