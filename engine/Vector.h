/*
 * Small value types whose arithmetic works component by component and returns new values. Compound
 * assignments reuse the binary operators, and lengths and distances go through sqrMagnitude. Short
 * vectors are caught by small limits before a division, so normalized, angle and project give zero
 * instead of NaN for a zero vector.
 */
#pragma once
// Stands for the engine's 2-, 3- and 4-component float vectors (positions, directions,
// scales, sizes). Comparison with == is exact; approximately() allows float error.
#include <cmath>

#include "Mathf.h"

namespace engine {

// An aggregate without constructors: the brace lists used throughout fill the fields in
// declaration order, so reordering them would silently change results.
struct Vector2 {
    float x = 0, y = 0;
    // With float rules, -0 equals 0, and a vector holding a NaN is not equal even to itself.
    bool operator==(const Vector2&) const = default;
    Vector2 operator+(const Vector2& o) const { return {x + o.x, y + o.y}; }
    Vector2 operator-(const Vector2& o) const { return {x - o.x, y - o.y}; }
    Vector2 operator-() const { return {-x, -y}; }
    Vector2 operator*(float s) const { return {x * s, y * s}; }
    // The divisor is not tested here: a zero s gives infinities or NaN.
    Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(const Vector2& o) { return *this = *this + o; }
    Vector2& operator-=(const Vector2& o) { return *this = *this - o; }

    // Saves the square root when only comparing lengths, but the limit must then be squared too.
    // Components above about 1.8e19 overflow to infinity.
    float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    /// The vector scaled to length 1; zero for a vector too short to have a direction.
    Vector2 normalized() const {
        float m = magnitude();
        // {3, 4} has length 5 and gives {0.6, 0.8}; {1e-6, 0} is under the limit and gives zero.
        return m > 1e-5f ? *this / m : Vector2{};
    }
    bool approximately(const Vector2& o) const { return Mathf::approximately(x, o.x) && Mathf::approximately(y, o.y); }

    static float dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
    static float distance(const Vector2& a, const Vector2& b) { return (a - b).magnitude(); }
    static Vector2 scale(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
    // t is held to 0..1, so 1.5 gives the same result as 1. From {0, 0} to {10, 0}, lerpUnclamped
    // at 1.5 goes on to {15, 0}.
    static Vector2 lerp(const Vector2& a, const Vector2& b, float t) { return lerpUnclamped(a, b, Mathf::clamp01(t)); }
    static Vector2 lerpUnclamped(const Vector2& a, const Vector2& b, float t) { return a + (b - a) * t; }
    // Taken per component, so the result may equal neither input: {1, 5} and {3, 2} give {1, 2}.
    // fmin returns the other number when one is NaN.
    static Vector2 min(const Vector2& a, const Vector2& b) { return {std::fmin(a.x, b.x), std::fmin(a.y, b.y)}; }
    static Vector2 max(const Vector2& a, const Vector2& b) { return {std::fmax(a.x, b.x), std::fmax(a.y, b.y)}; }
    static Vector2 zero() { return {0, 0}; }
    static Vector2 one() { return {1, 1}; }
    static Vector2 up() { return {0, 1}; }
    static Vector2 right() { return {1, 0}; }
};

struct Vector3 {
    float x = 0, y = 0, z = 0;
    bool operator==(const Vector3&) const = default;
    Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vector3 operator-() const { return {-x, -y, -z}; }
    Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(const Vector3& o) { return *this = *this + o; }
    Vector3& operator-=(const Vector3& o) { return *this = *this - o; }

    float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    /// The vector scaled to length 1; zero for a vector too short to have a direction.
    Vector3 normalized() const {
        float m = magnitude();
        // The limit applies to the length itself, while angle compares a product of two lengths
        // and project a squared length.
        return m > 1e-5f ? *this / m : Vector3{};
    }
    bool approximately(const Vector3& o) const {
        return Mathf::approximately(x, o.x) && Mathf::approximately(y, o.y) && Mathf::approximately(z, o.z);
    }
    Vector2 xy() const { return {x, y}; }

    static float dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    /// The cross product in the engine's left-handed space: cross(right, up) is forward.
    static Vector3 cross(const Vector3& a, const Vector3& b) {
        // For right {1, 0, 0} and up {0, 1, 0} only the last term is not zero: 1 * 1 - 0 * 0 = 1,
        // giving {0, 0, 1}. Swapping the arguments flips the sign, and parallel vectors give zero.
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float distance(const Vector3& a, const Vector3& b) { return (a - b).magnitude(); }
    /// The angle between two directions in degrees (0..180); 0 when either is zero.
    static float angle(const Vector3& a, const Vector3& b) {
        // The product of both lengths, found with a single square root.
        float d = std::sqrt(a.sqrMagnitude() * b.sqrMagnitude());
        if (d < 1e-15f) return 0;
        // Rounding can push the quotient slightly past 1 or -1, where acos returns NaN; the clamp
        // prevents that. For right and up the dot product is 0, which gives 90 degrees.
        return std::acos(Mathf::clamp(dot(a, b) / d, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    }
    /// The part of v along the direction n.
    static Vector3 project(const Vector3& v, const Vector3& n) {
        float s = n.sqrMagnitude();
        // Dividing by the squared length means n need not have length 1. For v {3, 4, 0} and n {2,
        // 0, 0}, dot 6 over 4 is 1.5, and n * 1.5 is {3, 0, 0}.
        return s < 1e-15f ? Vector3{} : n * (dot(v, n) / s);
    }
    static Vector3 scale(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static Vector3 lerp(const Vector3& a, const Vector3& b, float t) { return lerpUnclamped(a, b, Mathf::clamp01(t)); }
    static Vector3 lerpUnclamped(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }
    static Vector3 min(const Vector3& a, const Vector3& b) {
        return {std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fmin(a.z, b.z)};
    }
    static Vector3 max(const Vector3& a, const Vector3& b) {
        return {std::fmax(a.x, b.x), std::fmax(a.y, b.y), std::fmax(a.z, b.z)};
    }
    static Vector3 zero() { return {0, 0, 0}; }
    static Vector3 one() { return {1, 1, 1}; }
    static Vector3 up() { return {0, 1, 0}; }
    static Vector3 right() { return {1, 0, 0}; }
    static Vector3 forward() { return {0, 0, 1}; }
};

// w is treated like the other components: it counts in the length and the dot product.
struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;
    bool operator==(const Vector4&) const = default;
    Vector4 operator+(const Vector4& o) const { return {x + o.x, y + o.y, z + o.z, w + o.w}; }
    Vector4 operator-(const Vector4& o) const { return {x - o.x, y - o.y, z - o.z, w - o.w}; }
    Vector4 operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
    Vector4 operator/(float s) const { return {x / s, y / s, z / s, w / s}; }
    float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    // Drops w without dividing by it.
    Vector3 xyz() const { return {x, y, z}; }
    bool approximately(const Vector4& o) const {
        return Mathf::approximately(x, o.x) && Mathf::approximately(y, o.y) && Mathf::approximately(z, o.z) &&
               Mathf::approximately(w, o.w);
    }
    static float dot(const Vector4& a, const Vector4& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    // Clamps t itself, as this type has no unclamped form.
    static Vector4 lerp(const Vector4& a, const Vector4& b, float t) { return a + (b - a) * Mathf::clamp01(t); }
};

}  // namespace engine
