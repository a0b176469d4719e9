#include "Quaternion.h"

#include <cmath>

#include "Matrix4x4.h"

namespace engine {

Vector3 Quaternion::operator*(const Vector3& v) const {
    // v + 2w (q x v) + 2 q x (q x v), with q the vector part.
    Vector3 q{x, y, z};
    Vector3 t = Vector3::cross(q, v) * 2.0f;
    return v + t * w + Vector3::cross(q, t);
}

Quaternion Quaternion::euler(float ex, float ey, float ez) {
    return angleAxis(ey, Vector3::up()) * angleAxis(ex, Vector3::right()) * angleAxis(ez, Vector3::forward());
}

Quaternion Quaternion::angleAxis(float angle, const Vector3& axis) {
    Vector3 n = axis.normalized();
    if (n == Vector3{}) return identity();
    float half = angle * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::normalize(const Quaternion& q) {
    float n = std::sqrt(dot(q, q));
    return n < 1e-15f ? identity() : Quaternion{q.x / n, q.y / n, q.z / n, q.w / n};
}

Quaternion Quaternion::lookRotation(const Vector3& forward, const Vector3& up) {
    Vector3 f = forward.normalized();
    if (f == Vector3{}) return identity();
    Vector3 r = Vector3::cross(up, f).normalized();
    if (r == Vector3{}) return fromToRotation(Vector3::forward(), f);  // up along forward
    Vector3 u = Vector3::cross(f, r);
    Matrix4x4 m = Matrix4x4::identity();
    m.setColumn(0, {r.x, r.y, r.z, 0});
    m.setColumn(1, {u.x, u.y, u.z, 0});
    m.setColumn(2, {f.x, f.y, f.z, 0});
    return m.rotation();
}

Quaternion Quaternion::fromToRotation(const Vector3& from, const Vector3& to) {
    Vector3 a = from.normalized(), b = to.normalized();
    if (a == Vector3{} || b == Vector3{}) return identity();
    float d = Vector3::dot(a, b);
    if (d < -0.999999f) {
        // Opposite directions: half a turn about any axis across them.
        Vector3 axis = Vector3::cross(Vector3::right(), a);
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::cross(Vector3::up(), a);
        return angleAxis(180.0f, axis);
    }
    Vector3 c = Vector3::cross(a, b);
    return normalize({c.x, c.y, c.z, 1.0f + d});
}

float Quaternion::angle(const Quaternion& a, const Quaternion& b) {
    float d = std::fabs(dot(normalize(a), normalize(b)));
    return d > 1.0f - 1e-6f ? 0.0f : 2.0f * std::acos(d) * Mathf::Rad2Deg;
}

Quaternion Quaternion::slerp(const Quaternion& a, const Quaternion& bIn, float t) {
    t = Mathf::clamp01(t);
    Quaternion b = bIn;
    float d = dot(a, b);
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    if (d > 0.9995f) {
        return normalize({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t});
    }
    float th = std::acos(d);
    float sa = std::sin((1 - t) * th) / std::sin(th), sb = std::sin(t * th) / std::sin(th);
    return {a.x * sa + b.x * sb, a.y * sa + b.y * sb, a.z * sa + b.z * sb, a.w * sa + b.w * sb};
}

namespace {
float wrap360(float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0) r += 360.0f;
    // -0.00001 wraps to 360 in float; read it as 0.
    return r >= 360.0f ? 0.0f : r;
}
}  // namespace

Vector3 Quaternion::eulerAngles() const {
    // The matrix of y * x * z: m12 = -sin x, m02 / m22 give y, m10 / m11 give z.
    Matrix4x4 m = Matrix4x4::rotate(normalize(*this));
    float sx = Mathf::clamp(-m.at(1, 2), -1.0f, 1.0f);
    float ex = std::asin(sx), ey, ez;
    if (std::fabs(sx) < 0.99999f) {
        ey = std::atan2(m.at(0, 2), m.at(2, 2));
        ez = std::atan2(m.at(1, 0), m.at(1, 1));
    } else {
        // Looking straight up or down: z and y turn about the same axis; put it all in y.
        ey = std::atan2(-m.at(2, 0), m.at(0, 0));
        ez = 0;
    }
    return {wrap360(ex * Mathf::Rad2Deg), wrap360(ey * Mathf::Rad2Deg), wrap360(ez * Mathf::Rad2Deg)};
}

bool Quaternion::approximately(const Quaternion& o) const {
    return std::fabs(dot(normalize(*this), normalize(o))) > 1.0f - 1e-5f;
}

}  // namespace engine
