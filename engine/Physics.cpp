#include "Physics.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "BoxCollider.h"
#include "SceneObject.h"

namespace engine {

SceneObject* RaycastHit::sceneObject() const { return collider ? collider->sceneObject() : nullptr; }

namespace {

// Distance along the ray (world units, direction of unit length) at which it enters the
// box, or a negative value when it misses or starts inside.
float enterDistance(const BoxCollider& box, const Vector3& origin, const Vector3& dir) {
    const Transform& t = box.sceneObject()->transform();
    const Matrix4x4& toLocal = t.worldToLocalMatrix();
    Vector3 o = toLocal.multiplyPoint3x4(origin);
    Vector3 d = toLocal.multiplyVector(dir);
    float lo[3] = {box.center.x - std::fabs(box.size.x) / 2, box.center.y - std::fabs(box.size.y) / 2,
                   box.center.z - std::fabs(box.size.z) / 2};
    float hi[3] = {box.center.x + std::fabs(box.size.x) / 2, box.center.y + std::fabs(box.size.y) / 2,
                   box.center.z + std::fabs(box.size.z) / 2};
    float os[3] = {o.x, o.y, o.z}, ds[3] = {d.x, d.y, d.z};
    float tEnter = -std::numeric_limits<float>::infinity(), tExit = std::numeric_limits<float>::infinity();
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(ds[i]) < 1e-12f) {
            if (os[i] < lo[i] || os[i] > hi[i]) return -1;
            continue;
        }
        float a = (lo[i] - os[i]) / ds[i], b = (hi[i] - os[i]) / ds[i];
        if (a > b) std::swap(a, b);
        tEnter = std::max(tEnter, a);
        tExit = std::min(tExit, b);
        if (tEnter > tExit) return -1;
    }
    return tEnter >= 0 ? tEnter : -1;
}

// Calls f(box, distance) for every enabled box under `obj` (depth-first, components in
// order) that the ray enters within maxDistance. Nothing is allocated on the way.
template <class F>
void visit(SceneObject& obj, const Vector3& origin, const Vector3& dir, float maxDistance, int mask, F& f) {
    if (obj.isDestroyed() || !obj.activeSelf()) return;
    if ((mask & (1 << (obj.layer() & 31))) != 0)
        for (auto& c : obj.components()) {
            // Box colliders have no subclasses: the kind's name tells them apart without a cast
            // (the same text may sit at another address in another unit, hence the compare).
            const char* kind = c->typeName();
            if ((kind != BoxCollider::kTypeName && std::strcmp(kind, BoxCollider::kTypeName) != 0) || c->isDestroyed())
                continue;
            auto* box = static_cast<BoxCollider*>(c.get());
            if (!box->enabled) continue;
            float d = enterDistance(*box, origin, dir);
            if (d >= 0 && d <= maxDistance) f(box, d);
        }
    for (auto& c : obj.children()) visit(*c, origin, dir, maxDistance, mask, f);
}

}  // namespace

std::vector<RaycastHit> Physics::raycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            int layerMask) {
    std::vector<RaycastHit> out;
    if (direction.magnitude() <= 0 || std::isnan(maxDistance) || maxDistance < 0) return out;
    Vector3 dir = direction.normalized();
    auto add = [&](BoxCollider* box, float d) { out.push_back({box, origin + dir * d, d}); };
    for (auto& r : SceneObject::roots()) visit(*r, origin, dir, maxDistance, layerMask, add);
    std::stable_sort(out.begin(), out.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return out;
}

bool Physics::raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask) {
    // The nearest hit; among equal distances the first met, as the sorted list would give.
    if (direction.magnitude() <= 0 || std::isnan(maxDistance) || maxDistance < 0) return false;
    Vector3 dir = direction.normalized();
    BoxCollider* best = nullptr;
    float bestD = 0;
    auto keep = [&](BoxCollider* box, float d) {
        if (!best || d < bestD) best = box, bestD = d;
    };
    for (auto& r : SceneObject::roots()) visit(*r, origin, dir, maxDistance, layerMask, keep);
    if (!best) return false;
    hit = {best, origin + dir * bestD, bestD};
    return true;
}

}  // namespace engine
