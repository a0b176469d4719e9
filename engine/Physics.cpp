#include "Physics.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "BoxCollider.h"
#include "SceneObject.h"

namespace engine {

namespace {
// Four lanes of floats or of 32-bit integers, in the compiler's own vector types, so the
// bounds test runs four bounds at a time wherever the target has vector registers.
using Floats4 = float __attribute__((vector_size(16)));
using Ints4 = int32_t __attribute__((vector_size(16)));
}  // namespace

SceneObject* RaycastHit::sceneObject() const { return collider ? collider->sceneObject() : nullptr; }

// The boxes ray casts test, in hierarchy order (depth first, components in order: among
// equally near boxes the first in that order is the nearest), taken from the scene when it
// last changed. Each box has a world-space bound, padded past rounding, kept column by
// column in blocks of kBlock so a ray runs over short dense arrays a block at a time; a ray
// that misses a bound misses its box, so only the few boxes near the ray take the exact
// test in the box's local space.
struct PhysicsSnapshot {
    static constexpr size_t kBlock = 4;
    struct Box {
        BoxCollider* collider;
        Matrix4x4 toLocal;  // the object's world-to-local matrix
        float lo[3], hi[3];  // the box in local space
    };
    struct Bound {
        float side[2][3];  // low and high corner in world space (infinite when the matrix is near singular)
        float pad;         // margin past rounding at the world origin, world units
        float padPerUnit;  // further margin per unit of the ray origin's largest coordinate
    };
    std::vector<Box> boxes;
    // Bounds by column, a block per element, the count rounded up to whole blocks; the
    // filler never matches a layer.
    std::vector<Floats4> side[2][3], pad, padPerUnit;
    std::vector<Ints4> layerBit;
    uint64_t epoch = 0;
    bool taken = false;

    static PhysicsSnapshot& get() {
        static auto* s = new PhysicsSnapshot;  // never destroyed: boxes may go after static tear-down
        return *s;
    }

    void refresh() {
        if (taken && epoch == Physics::sceneEpoch_) return;
        // Read before the walk, so a change made while it runs takes the next cast anew.
        epoch = Physics::sceneEpoch_;
        taken = true;
        boxes.clear();
        for (auto& column : side)
            for (auto& v : column) v.clear();
        pad.clear();
        padPerUnit.clear();
        layerBit.clear();
        for (auto& r : SceneObject::roots()) collect(*r);
    }

    void collect(SceneObject& obj) {
        if (obj.isDestroyed() || !obj.activeSelf()) return;
        for (auto& c : obj.components()) {
            // Box colliders have no subclasses: the kind's name tells them apart without a cast
            // (the same text may sit at another address in another unit, hence the compare).
            const char* kind = c->typeName();
            if ((kind != BoxCollider::kTypeName && std::strcmp(kind, BoxCollider::kTypeName) != 0) || c->isDestroyed())
                continue;
            auto* box = static_cast<BoxCollider*>(c.get());
            if (!box->enabled()) continue;
            add(*box, 1u << (obj.layer() & 31));
        }
        for (auto& c : obj.children()) collect(*c);
    }

    void add(BoxCollider& collider, uint32_t bit) {
        Box b{&collider, collider.sceneObject()->transform().worldToLocalMatrix(), {}, {}};
        const Vector3& c = collider.center();
        const Vector3& s = collider.size();
        b.lo[0] = c.x - std::fabs(s.x) / 2, b.lo[1] = c.y - std::fabs(s.y) / 2, b.lo[2] = c.z - std::fabs(s.z) / 2;
        b.hi[0] = c.x + std::fabs(s.x) / 2, b.hi[1] = c.y + std::fabs(s.y) / 2, b.hi[2] = c.z + std::fabs(s.z) / 2;
        boxes.push_back(b);
        push(worldBound(b), bit);
    }

    void push(const Bound& b, uint32_t bit) {
        const size_t lane = (boxes.size() - 1) % kBlock;
        if (lane == 0) {
            for (auto& column : side)
                for (auto& v : column) v.push_back(Floats4{});
            pad.push_back(Floats4{});
            padPerUnit.push_back(Floats4{});
            layerBit.push_back(Ints4{});
        }
        for (int k = 0; k < 2; ++k)
            for (int i = 0; i < 3; ++i) side[k][i].back()[lane] = b.side[k][i];
        pad.back()[lane] = b.pad;
        padPerUnit.back()[lane] = b.padPerUnit;
        layerBit.back()[lane] = static_cast<int32_t>(bit);
    }

    // The world points the exact test takes as inside: {p : toLocal * p in the box}, mapped
    // back through the inverse of the 3x3 part in double precision. The margin covers the
    // exact test's rounding many times over: its local coordinates carry errors of a few
    // float steps of the magnitudes involved (the ray origin and the distance along the ray,
    // the matrix's translation, the box's local corners), magnified by the matrix's
    // condition on the way back to world space, and it takes local directions under 1e-12
    // as parallel, which lets the ray drift that much per unit of distance.
    static Bound worldBound(const Box& b) {
        constexpr float inf = std::numeric_limits<float>::infinity();
        Bound out{{{-inf, -inf, -inf}, {inf, inf, inf}}, 0, 0};
        double a[3][3], t[3];
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) a[i][j] = b.toLocal.m[i][j];
            t[i] = b.toLocal.m[i][3];
        }
        const double inv00 = a[1][1] * a[2][2] - a[1][2] * a[2][1], inv01 = a[0][2] * a[2][1] - a[0][1] * a[2][2],
                     inv02 = a[0][1] * a[1][2] - a[0][2] * a[1][1];
        const double det = a[0][0] * inv00 + a[1][0] * inv01 + a[2][0] * inv02;
        if (!std::isfinite(det) || det == 0) return out;
        double ai[3][3] = {{inv00, inv01, inv02},
                           {a[1][2] * a[2][0] - a[1][0] * a[2][2], a[0][0] * a[2][2] - a[0][2] * a[2][0],
                            a[0][2] * a[1][0] - a[0][0] * a[1][2]},
                           {a[1][0] * a[2][1] - a[1][1] * a[2][0], a[0][1] * a[2][0] - a[0][0] * a[2][1],
                            a[0][0] * a[1][1] - a[0][1] * a[1][0]}};
        double norm = 0, normInv = 0, localSize = 0;
        for (int i = 0; i < 3; ++i) {
            double row = 0, rowInv = 0;
            for (int j = 0; j < 3; ++j) {
                ai[i][j] /= det;
                row += std::fabs(a[i][j]);
                rowInv += std::fabs(ai[i][j]);
            }
            norm = std::max(norm, row);
            normInv = std::max(normInv, rowInv);
            localSize = std::max({localSize, std::fabs(t[i]), std::fabs(double(b.lo[i])), std::fabs(double(b.hi[i]))});
        }
        const double cond = norm * normInv;
        if (!std::isfinite(cond) || cond > 1e6) return out;
        double lo[3], hi[3], extent = 0;
        for (int i = 0; i < 3; ++i) {
            double mid = 0, half = 0;
            for (int j = 0; j < 3; ++j) {
                const double lc = (double(b.lo[j]) + b.hi[j]) / 2 - t[j], lh = (double(b.hi[j]) - b.lo[j]) / 2;
                mid += ai[i][j] * lc;
                half += std::fabs(ai[i][j]) * lh;
            }
            lo[i] = mid - half, hi[i] = mid + half;
            extent = std::max({extent, std::fabs(lo[i]), std::fabs(hi[i])});
        }
        if (!std::isfinite(extent) || !std::isfinite(localSize) || extent > 1e15 || localSize > 1e15) return out;
        // Distances along the ray to a hit stay under 2 * (origin size + extent).
        constexpr double steps = 1e-5, drift = 1e-12 * 4;
        const double pad = steps * (cond * (1 + 2 * extent) + normInv * localSize) + drift * normInv * 2 * extent +
                           1e-6 * (1 + extent);  // the last term for rounding the bound to float
        const double perUnit = steps * cond * 2 + drift * normInv * 2;
        for (int i = 0; i < 3; ++i) out.side[0][i] = float(lo[i]), out.side[1][i] = float(hi[i]);
        out.pad = float(pad);
        out.padPerUnit = float(perUnit);
        return out;
    }
};

namespace {

// Distance along the ray (world units, direction of unit length) at which it enters the
// box, or a negative value when it misses or starts inside.
float enterDistance(const PhysicsSnapshot::Box& box, const Vector3& origin, const Vector3& dir) {
    Vector3 o = box.toLocal.multiplyPoint3x4(origin);
    Vector3 d = box.toLocal.multiplyVector(dir);
    float os[3] = {o.x, o.y, o.z}, ds[3] = {d.x, d.y, d.z};
    float tEnter = -std::numeric_limits<float>::infinity(), tExit = std::numeric_limits<float>::infinity();
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(ds[i]) < 1e-12f) {
            if (os[i] < box.lo[i] || os[i] > box.hi[i]) return -1;
            continue;
        }
        float a = (box.lo[i] - os[i]) / ds[i], b = (box.hi[i] - os[i]) / ds[i];
        if (a > b) std::swap(a, b);
        tEnter = std::max(tEnter, a);
        tExit = std::min(tExit, b);
        if (tEnter > tExit) return -1;
    }
    return tEnter >= 0 ? tEnter : -1;
}

// A ray as the bounds test reads it: origin, inverse direction (held at 1e30 where the ray
// runs along an axis, which keeps the test's products finite), for each axis the side of a
// bound it meets first, and its origin's largest coordinate. Not usable when anything is
// not finite.
struct BoundRay {
    float o[3], inv[3];
    int nearSide[3];    // 0: a bound's low side comes first along the ray, 1: the high side
    float nearSign[3];  // the margin moves the near side by -pad (low) or +pad (high)
    float originSize = 0;
    float maxDistance = 0;
    bool usable = true;

    BoundRay(const Vector3& origin, const Vector3& dir, float maxDist)
        : o{origin.x, origin.y, origin.z}, maxDistance(maxDist) {
        const float d[3] = {dir.x, dir.y, dir.z};
        for (int i = 0; i < 3; ++i) {
            if (!std::isfinite(o[i]) || !std::isfinite(d[i])) usable = false;
            inv[i] = std::fabs(d[i]) < 1e-30f ? std::copysign(1e30f, d[i]) : 1 / d[i];
            nearSide[i] = inv[i] < 0 ? 1 : 0;
            nearSign[i] = inv[i] < 0 ? 1.0f : -1.0f;
            originSize = std::max(originSize, std::fabs(o[i]));
        }
    }

    // The lanes of block `k` whose bounds the ray may hit within its length on a layer in
    // `bits`, as a lane mask (all bits set): a bound left out is plainly missed.
    Ints4 test(const PhysicsSnapshot& s, size_t k, int32_t bits) const {
        const Floats4 p = s.pad[k] + s.padPerUnit[k] * originSize;
        Floats4 t0 = -p, t1 = maxDistance + p;
        for (int i = 0; i < 3; ++i) {
            const Floats4 n = (s.side[nearSide[i]][i][k] + nearSign[i] * p - o[i]) * inv[i];
            const Floats4 f = (s.side[1 - nearSide[i]][i][k] - nearSign[i] * p - o[i]) * inv[i];
            t0 = n > t0 ? n : t0;
            t1 = f < t1 ? f : t1;
        }
        return (t0 <= t1) & ((s.layerBit[k] & bits) != 0);
    }
};

// Calls f(box, distance) for every box in the snapshot, in hierarchy order, on a layer in
// the mask that the ray enters within maxDistance. Nothing is allocated on the way.
template <class F>
void castAll(const Vector3& origin, const Vector3& dir, float maxDistance, int mask, F&& f) {
    auto& snap = PhysicsSnapshot::get();
    snap.refresh();
    const BoundRay ray(origin, dir, maxDistance);
    const int32_t bits = mask;
    const size_t n = snap.boxes.size();
    for (size_t k = 0; k * PhysicsSnapshot::kBlock < n; ++k) {
        const Ints4 may = ray.usable ? ray.test(snap, k, bits) : (snap.layerBit[k] & bits) != 0;
        if ((may[0] | may[1] | may[2] | may[3]) == 0) continue;
        for (size_t j = 0; j < PhysicsSnapshot::kBlock && k * PhysicsSnapshot::kBlock + j < n; ++j) {
            if (!may[j]) continue;
            const auto& box = snap.boxes[k * PhysicsSnapshot::kBlock + j];
            const float d = enterDistance(box, origin, dir);
            if (d >= 0 && d <= maxDistance) f(box.collider, d);
        }
    }
}

}  // namespace

std::vector<RaycastHit> Physics::raycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            int layerMask) {
    std::vector<RaycastHit> out;
    if (direction.magnitude() <= 0 || std::isnan(maxDistance) || maxDistance < 0) return out;
    Vector3 dir = direction.normalized();
    castAll(origin, dir, maxDistance, layerMask,
            [&](BoxCollider* box, float d) { out.push_back({box, origin + dir * d, d}); });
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
    castAll(origin, dir, maxDistance, layerMask, [&](BoxCollider* box, float d) {
        if (!best || d < bestD) best = box, bestD = d;
    });
    if (!best) return false;
    hit = {best, origin + dir * bestD, bestD};
    return true;
}

}  // namespace engine
