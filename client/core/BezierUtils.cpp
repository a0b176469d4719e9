/*
 * Evaluates three-point curves through one shared template, so single points and sampled lists
 * follow the same arithmetic.
 */
#include "core/BezierUtils.h"

using engine::Vector2;
using engine::Vector3;

namespace {

// The weights add up to 1; at t = 0.5 they are 0.25, 0.5 and 0.25. t is not clamped, so values
// outside 0..1 continue the curve beyond its ends.
template <class V>
V bezierPoint(float t, const V& p0, const V& p1, const V& p2) {
    const float u = 1 - t;
    V p = p0 * (u * u);
    p += p1 * (2 * u * t);
    p += p2 * (t * t);
    return p;
}

}  // namespace

Vector3 BezierUtils::CalculateCubicBezierPoint(float t, const Vector3& p0, const Vector3& p1, const Vector3& p2) {
    return bezierPoint(t, p0, p1, p2);
}

Vector2 BezierUtils::Calculate2DimensionalBezierPoint(float t, const Vector2& p0, const Vector2& p1,
                                                      const Vector2& p2) {
    return bezierPoint(t, p0, p1, p2);
}

std::vector<Vector3> BezierUtils::GetBeizerList(const Vector3& startPoint, const Vector3& controlPoint,
                                                const Vector3& endPoint, int32_t segmentNum) {
    std::vector<Vector3> out;
    if (segmentNum <= 0) return out;
    out.reserve(static_cast<size_t>(segmentNum));
    for (int32_t i = 1; i <= segmentNum; ++i) {
        // Four segments give 0.25, 0.5, 0.75 and 1.
        const float t = static_cast<float>(i) / static_cast<float>(segmentNum);
        out.push_back(bezierPoint(t, startPoint, controlPoint, endPoint));
    }
    return out;
}
