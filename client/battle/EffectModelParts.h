#pragma once
// Shared look-ups and settings on the object tree of an effect model: components collected
// over the whole tree (inactive objects included), the first one below the root, the
// model's own camera drawn as an overlay, and particle speeds under the quality cap.
#include <memory>
#include <vector>

#include "engine/SceneObject.h"

namespace engine {
class Camera;
class ParticleSystem;
}  // namespace engine

class EffectModelParts {
public:
    /// Every component T in the subtree, inactive objects included, the root first.
    template <class T>
    static void collect(engine::SceneObject* go, std::vector<std::shared_ptr<T>>& out) {
        if (!go) return;
        for (auto& c : go->getComponents<T>()) out.push_back(c);
        for (auto& child : go->children()) collect<T>(child.get(), out);
    }
    /// The first T below the root (depth first), skipping inactive objects when `activeOnly`.
    template <class T>
    static std::shared_ptr<T> firstBelow(engine::SceneObject* go, bool activeOnly) {
        if (!go) return nullptr;
        for (auto& child : go->children()) {
            if (activeOnly && !child->activeInHierarchy()) continue;
            if (auto c = child->getComponent<T>()) return c;
            if (auto c = firstBelow<T>(child.get(), activeOnly)) return c;
        }
        return nullptr;
    }
    /// The camera on the model's root or else the first below it, drawn as an overlay
    /// without shadows (post-processing as the quality says) and added to the camera stack;
    /// null without one.
    static std::shared_ptr<engine::Camera> overlayCamera(engine::SceneObject* model);
    /// Playback speed of every system; a cap above the quality level's is lowered to it.
    static void setParticleSpeed(const std::vector<std::shared_ptr<engine::ParticleSystem>>& systems, float speed);
};
