#pragma once
// Stands for the engine's rotation: a unit quaternion (x, y, z, w).
//
// Space: left-handed, y up, z forward. A positive angle about an axis turns the other two
// axes as a clockwise turn seen looking along the axis: 90 degrees about y takes forward
// to right, about x takes forward to down, about z takes right to up.
// Euler angles are degrees applied in the engine's order: z first, then x, then y
// (the quaternion is euler.y * euler.x * euler.z).
#include "Vector.h"

namespace engine {

struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;
    bool operator==(const Quaternion&) const = default;

    /// Composition: (a * b) applied to a vector turns it by b first, then by a.
    Quaternion operator*(const Quaternion& o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
                w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    /// The vector turned by this rotation.
    Vector3 operator*(const Vector3& v) const;

    static Quaternion identity() { return {0, 0, 0, 1}; }
    /// The rotation of the Euler angles (degrees), z then x then y.
    static Quaternion euler(float ex, float ey, float ez);
    static Quaternion euler(const Vector3& e) { return euler(e.x, e.y, e.z); }
    /// A turn of `angle` degrees about `axis` (any length; identity for a zero axis).
    static Quaternion angleAxis(float angle, const Vector3& axis);
    /// The rotation whose forward is `forward` and whose up is as close to `up` as it can be;
    /// identity for a zero forward.
    static Quaternion lookRotation(const Vector3& forward, const Vector3& up = Vector3::up());
    /// The shortest rotation that takes direction `from` to direction `to`.
    static Quaternion fromToRotation(const Vector3& from, const Vector3& to);
    static Quaternion inverse(const Quaternion& q) {
        float n = dot(q, q);
        return n < 1e-30f ? identity() : Quaternion{-q.x / n, -q.y / n, -q.z / n, q.w / n};
    }
    static float dot(const Quaternion& a, const Quaternion& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    /// The angle in degrees between two rotations (0..180).
    static float angle(const Quaternion& a, const Quaternion& b);
    /// Spherical interpolation along the shorter arc, t clamped into 0..1.
    static Quaternion slerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion normalize(const Quaternion& q);

    /// The Euler angles of the rotation, each in 0..360 (z then x then y, as euler() takes).
    Vector3 eulerAngles() const;
    /// Same rotation (q and -q turn alike), within float error.
    bool approximately(const Quaternion& o) const;
};

}  // namespace engine
