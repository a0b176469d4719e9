// The hexagon map's cube coordinates, all in 32-bit floats: the world point scaled into
// fractional cube coordinates, each rounded half to even, and the coordinate that moved
// most under rounding recomputed from the other two so the three add up to 0.
#include <cmath>
#include <limits>

#include "script/LuaUtil.h"

namespace {

/// Truncation towards zero that stays defined for every float (NaN gives 0).
int64_t truncated(float v) {
    if (std::isnan(v)) return 0;
    constexpr float limit = 1e12f;
    return static_cast<int64_t>(v < -limit ? -limit : (v > limit ? limit : v));
}

}  // namespace

engine::Vector3 LuaUtil::ConvertWorldPositionToCube(float px, float pz, float cellSize) {
    const float q = px * 0.6666667f / cellSize;
    const float r = (pz * 0.57735026f + px / -3.0f) / cellSize;
    const float s = -q - r;
    float q0 = std::nearbyint(q), r0 = std::nearbyint(r), s0 = std::nearbyint(s);
    const float dq = std::fabs(q0 - q), ds = std::fabs(s0 - s), dr = std::fabs(r0 - r);
    if (dq > ds && dq > dr) q0 = -s0 - r0;
    else if (ds > dr) s0 = -q0 - r0;
    // + 0.0f turns a negative zero into zero, so scripts never print "-0.0".
    return {q0 + 0.0f, -q0 - s0 + 0.0f, s0 + 0.0f};
}

int32_t LuaUtil::ConvertWorldPositionToCubeKey(float px, float pz, float cellSize, int32_t) {
    const engine::Vector3 c = ConvertWorldPositionToCube(px, pz, cellSize);
    const int64_t key = truncated(c.x) * 10000 + truncated(c.y) * 100 + truncated(c.z) + 505050;
    constexpr int64_t lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(key < lo ? lo : (key > hi ? hi : key));
}
