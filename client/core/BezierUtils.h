#pragma once
// Points on a quadratic Bezier curve of three control points, along which flying effects
// move: with u = 1 - t, the point u^2 p0 + 2 u t p1 + t^2 p2 (in 32-bit floats).
#include <cstdint>
#include <vector>

#include "engine/Vector.h"

class BezierUtils {
public:
    /// The quadratic (three-point) curve point at t, for 3D points.
    static engine::Vector3 CalculateCubicBezierPoint(float t, const engine::Vector3& p0, const engine::Vector3& p1,
                                                     const engine::Vector3& p2);
    /// The same for 2D points.
    static engine::Vector2 Calculate2DimensionalBezierPoint(float t, const engine::Vector2& p0,
                                                            const engine::Vector2& p1, const engine::Vector2& p2);
    /// `segmentNum` curve points at t = i / segmentNum for i = 1..segmentNum: the start point
    /// is not included, the last is the end point; empty for 0 or less.
    static std::vector<engine::Vector3> GetBeizerList(const engine::Vector3& startPoint,
                                                      const engine::Vector3& controlPoint,
                                                      const engine::Vector3& endPoint, int32_t segmentNum);
};
