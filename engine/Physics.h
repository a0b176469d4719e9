#pragma once
// Stands for the engine's physics ray casts: rays against the enabled box colliders of
// active objects whose layer is in the mask. Boxes are tested in their object's local
// space, so rotated and scaled boxes are hit where they are; distances are world units.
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
};

}  // namespace engine
