#pragma once
// Stands for the engine's axis-aligned box (by centre and half size) and its ray.
#include "Vector.h"

namespace engine {

/// A half-line: an origin and a direction of length 1 (zero when made from a zero vector).
struct Ray {
    Vector3 origin;
    Vector3 direction;
    Ray() = default;
    Ray(const Vector3& o, const Vector3& d) : origin(o), direction(d.normalized()) {}
    Vector3 getPoint(float distance) const { return origin + direction * distance; }
};

struct Bounds {
    Vector3 center;
    Vector3 extents;  // half the size
    bool operator==(const Bounds&) const = default;

    Bounds() = default;
    Bounds(const Vector3& c, const Vector3& size) : center(c), extents(size * 0.5f) {}

    Vector3 size() const { return extents * 2.0f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    void setMinMax(const Vector3& lo, const Vector3& hi) {
        extents = (hi - lo) * 0.5f;
        center = lo + extents;
    }
    /// Grows the box to hold the point (or the other box).
    void encapsulate(const Vector3& p) { setMinMax(Vector3::min(min(), p), Vector3::max(max(), p)); }
    void encapsulate(const Bounds& b) {
        encapsulate(b.min());
        encapsulate(b.max());
    }
    /// Grows the size by `amount` on every axis.
    void expand(float amount) { extents += Vector3{amount, amount, amount} * 0.5f; }
    /// Inside or on the faces.
    bool contains(const Vector3& p) const {
        Vector3 lo = min(), hi = max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
    }
    bool intersects(const Bounds& b) const {
        Vector3 lo = min(), hi = max(), blo = b.min(), bhi = b.max();
        return lo.x <= bhi.x && hi.x >= blo.x && lo.y <= bhi.y && hi.y >= blo.y && lo.z <= bhi.z && hi.z >= blo.z;
    }
    /// Whether the ray meets the box; `distance` is where it enters (0 when it starts inside).
    bool intersectRay(const Ray& ray, float* distance = nullptr) const;
    /// The point of the box closest to p.
    Vector3 closestPoint(const Vector3& p) const { return Vector3::max(min(), Vector3::min(max(), p)); }
};

}  // namespace engine
