#pragma once
// Number handling for values that come from outside (scripts, files, servers): finiteness,
// angles brought into range by whole turns, clamped conversions to integers and saturating
// integer sums. Every such value that feeds a loop, an integer, a size or a time goes
// through one of these once, where it enters.
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "engine/Debug.h"

namespace engine::safe {

/// True for a number that is neither NaN nor infinite.
inline bool finite(double v) { return std::isfinite(v); }
/// The smallest magnitude that narrows to an infinite float: half a float step past FLT_MAX
/// (that midpoint rounds to even, which is infinity). Below it, a number rounds to at most
/// FLT_MAX: 3.4028235e38, the float maximum as it is printed, is a float.
inline constexpr double kFloatOverflow = 0x1.ffffffp+127;
/// True when `v` narrows to a finite float: not NaN, not infinite, and below kFloatOverflow.
inline bool finiteFloat(double v) { return std::fabs(v) < kFloatOverflow; }

/// Degrees brought into [0, 360) by whole turns (one fmod, never a loop). A value that is
/// not finite has no direction: callers refuse it first; here it gives 0.
template <class F>
    requires std::is_floating_point_v<F>
inline F wrapDegrees(F deg) {
    if (!std::isfinite(deg)) return F(0);
    F r = std::fmod(deg, F(360));
    if (r < 0) r += F(360);
    return r >= F(360) ? F(0) : r;  // -1e-8 + 360 rounds to 360
}

/// True when every number is finite; otherwise false with one error line
/// "<where>: a value is not a finite number; nothing changed", for the operations that then
/// change nothing.
template <class... F>
    requires(sizeof...(F) >= 1 && (std::is_arithmetic_v<F> && ...))
inline bool finiteOrLogged(const std::string& where, F... v) {
    if ((std::isfinite(static_cast<double>(v)) && ...)) return true;
    Debug::logError(where + ": a value is not a finite number; nothing changed");
    return false;
}

/// The whole part of `v` (truncated toward zero) as an I: NaN gives 0, values beyond I's
/// range give its nearest end. Round, floor or ceil first for another rounding.
template <class I = int32_t>
    requires std::is_integral_v<I>
constexpr I toIntClamped(double v) {
    if (v != v) return 0;
    // The bounds as doubles: min is a power of two (exact); max + 1 is one too.
    constexpr double lo = static_cast<double>(std::numeric_limits<I>::min());
    constexpr double hiExcl = static_cast<double>(std::numeric_limits<I>::max() / 2 + 1) * 2.0;
    if (v <= lo) return std::numeric_limits<I>::min();
    if (v >= hiExcl) return std::numeric_limits<I>::max();
    return static_cast<I>(v);
}
/// Rounded half away from zero, then clamped as toIntClamped.
template <class I = int32_t>
    requires std::is_integral_v<I>
inline I roundClamped(double v) {
    return toIntClamped<I>(std::round(v));
}
template <class I = int32_t>
    requires std::is_integral_v<I>
inline I floorClamped(double v) {
    return toIntClamped<I>(std::floor(v));
}
template <class I = int32_t>
    requires std::is_integral_v<I>
inline I ceilClamped(double v) {
    return toIntClamped<I>(std::ceil(v));
}

/// a + b, held at the type's ends instead of wrapping.
template <class I>
    requires std::is_integral_v<I>
constexpr I addSaturated(I a, I b) {
    I r{};
    if (!__builtin_add_overflow(a, b, &r)) return r;
    if constexpr (std::is_signed_v<I>) return b < 0 ? std::numeric_limits<I>::min() : std::numeric_limits<I>::max();
    return std::numeric_limits<I>::max();
}
/// a - b, held at the type's ends instead of wrapping.
template <class I>
    requires std::is_integral_v<I>
constexpr I subSaturated(I a, I b) {
    I r{};
    if (!__builtin_sub_overflow(a, b, &r)) return r;
    if constexpr (std::is_signed_v<I>) return b > 0 ? std::numeric_limits<I>::min() : std::numeric_limits<I>::max();
    return std::numeric_limits<I>::min();
}
/// a * b, held at the type's ends instead of wrapping.
template <class I>
    requires std::is_integral_v<I>
constexpr I mulSaturated(I a, I b) {
    I r{};
    if (!__builtin_mul_overflow(a, b, &r)) return r;
    if constexpr (std::is_signed_v<I>)
        return ((a < 0) != (b < 0)) ? std::numeric_limits<I>::min() : std::numeric_limits<I>::max();
    return std::numeric_limits<I>::max();
}

/// `v` clamped into [lo, hi]; NaN gives `fallback` (std::clamp passes NaN through).
template <class F>
    requires std::is_floating_point_v<F>
constexpr F clampOr(F v, F lo, F hi, F fallback) {
    if (v != v) return fallback;
    return v < lo ? lo : (v > hi ? hi : v);
}

/// The most items one call makes from a count given from outside (the characters of a made
/// text, the entries of a made list): the count sizes an allocation and a loop at once.
inline constexpr int64_t kMaxMadeCount = 65536;
/// Throws std::invalid_argument ("<what>: a count of <n> is above 65536") for a count past
/// kMaxMadeCount; a binding turns it into a Lua error naming the member.
inline void requireMadeCount(int64_t n, const char* what) {
    if (n > kMaxMadeCount)
        throw std::invalid_argument(std::string(what) + ": a count of " + std::to_string(n) + " is above " +
                                    std::to_string(kMaxMadeCount));
}

}  // namespace engine::safe
