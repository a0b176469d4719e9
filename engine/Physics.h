#pragma once
// Stands for the engine's physics ray casts: rays against the enabled box colliders of
// active objects whose layer is in the mask. Boxes are tested in their object's local
// space, so rotated and scaled boxes are hit where they are; distances are world units.
// The casts read a snapshot of the scene's boxes, taken again after anything that could
// change what a ray hits: the engine's objects report such changes through sceneChanged.
#include <cstdint>
#include <vector>

#include "Math.h"

namespace engine {

class BoxCollider;
class SceneObject;

struct RaycastHit {
    BoxCollider* collider = nullptr;
    Vector3 point;
    float distance = 0;
    SceneObject* sceneObject() const;
};

class Physics {
public:
    static constexpr int DefaultRaycastLayers = -5;  // every layer but 2 (ignore ray cast)
    /// The nearest hit within maxDistance (world units) along direction; false when none.
    static bool raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                        int layerMask = DefaultRaycastLayers);
    static bool raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask = DefaultRaycastLayers) {
        return raycast(ray.origin, ray.direction, hit, maxDistance, layerMask);
    }
    /// Every hit within maxDistance, nearest first.
    static std::vector<RaycastHit> raycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                              int layerMask = DefaultRaycastLayers);

    /// Called by the engine's objects when something that ray casts read changed: an
    /// object made, destroyed, moved in the hierarchy, (de)activated or put on another
    /// layer, an object with box colliders placed anew, a box collider added, removed or set.
    static void sceneChanged() { ++sceneEpoch_; }

private:
    static inline uint64_t sceneEpoch_ = 0;
    friend struct PhysicsSnapshot;
};

}  // namespace engine
