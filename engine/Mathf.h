#pragma once
// Stands for the engine's scalar helpers: angles in degrees, clamping, interpolation and
// float comparison.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

struct Mathf {
    static constexpr float PI = 3.14159265358979323846f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    /// The tolerance of approximately(): relative to the larger magnitude, at least this much.
    static constexpr float Epsilon = 1e-6f;

    static float clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static int32_t clamp(int32_t v, int32_t lo, int32_t hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static float clamp01(float v) { return clamp(v, 0.0f, 1.0f); }
    /// a + (b - a) * t with t clamped into 0..1.
    static float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
    static float lerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    /// Where v lies between a and b (0..1, clamped); 0 when a equals b.
    static float inverseLerp(float a, float b, float v) { return a == b ? 0.0f : clamp01((v - a) / (b - a)); }
    /// Equal within a relative tolerance of 1e-6 (absolute near zero).
    static bool approximately(float a, float b) {
        return std::fabs(b - a) <= std::max(Epsilon * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8);
    }
    /// -1 for negative values, 1 otherwise (0 included).
    static float sign(float v) { return v < 0 ? -1.0f : 1.0f; }
    /// v wrapped into 0..length (length excluded).
    static float repeat(float v, float length) {
        return length == 0 ? 0.0f : clamp(v - std::floor(v / length) * length, 0.0f, length);
    }
    /// v bounced between 0 and length.
    static float pingPong(float v, float length) {
        float t = repeat(v, length * 2);
        return length - std::fabs(t - length);
    }
    /// The shortest signed difference from angle a to angle b in degrees (-180..180].
    static float deltaAngle(float a, float b) {
        float d = repeat(b - a, 360.0f);
        return d > 180.0f ? d - 360.0f : d;
    }
    /// Moves from current towards target by at most maxDelta.
    static float moveTowards(float current, float target, float maxDelta) {
        return std::fabs(target - current) <= maxDelta ? target : current + sign(target - current) * maxDelta;
    }
    /// Hermite interpolation between from and to (t clamped).
    static float smoothStep(float from, float to, float t) {
        t = clamp01(t);
        t = -2.0f * t * t * t + 3.0f * t * t;
        return to * t + from * (1.0f - t);
    }
    /// Critically damped spring from current toward target, reaching it in about smoothTime
    /// seconds without overshoot; velocity carries over between calls.
    static float smoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
        smoothTime = smoothTime >= 0.0001f ? smoothTime : 0.0001f;  // NaN too
        const float omega = 2.0f / smoothTime;
        const float x = omega * deltaTime;
        const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
        const float change = current - target;
        const float temp = (velocity + omega * change) * deltaTime;
        velocity = (velocity - omega * temp) * e;
        float out = target + (change + temp) * e;
        if ((target - current > 0.0f) == (out > target)) {
            out = target;
            velocity = deltaTime > 0 ? (out - target) / deltaTime : 0.0f;
        }
        return out;
    }
    /// smoothDamp for angles in degrees: the target is first taken to within 180 of current.
    static float smoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime) {
        return smoothDamp(current, current + deltaAngle(current, target), velocity, smoothTime, deltaTime);
    }
    /// Rounds half to even, as the engine's RoundToInt does. Values beyond the 32-bit range
    /// give its nearest end, NaN gives 0.
    static int32_t roundToInt(float v) { return toInt32(std::nearbyint(v)); }
    static int32_t floorToInt(float v) { return toInt32(std::floor(v)); }
    static int32_t ceilToInt(float v) { return toInt32(std::ceil(v)); }

private:
    static int32_t toInt32(float whole) {
        if (std::isnan(whole)) return 0;
        if (whole >= 2147483648.0f) return INT32_MAX;
        if (whole < -2147483648.0f) return INT32_MIN;
        return static_cast<int32_t>(whole);
    }
};

}  // namespace engine
