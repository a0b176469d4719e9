/*
 * Computes directions, distances, angle steps and plane hits for points in the x-z ground plane or
 * in space. The direction methods all run down one chain, from points to coordinates, radians,
 * degrees and whole degrees, so a change in getAngle reaches each of them. The degree factor and
 * the scratch vector are shared state in one record from the singleton registry.
 */
#include "core/MathUtil.h"

#include <cmath>
#include <limits>

#include "engine/SafeMath.h"
#include "engine/Singletons.h"

using engine::Vector2;
using engine::Vector3;

namespace {

int32_t clampToInt(int64_t v) {
    constexpr int64_t lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(v < lo ? lo : (v > hi ? hi : v));
}


float planeDistance(float dx, float dy) { return std::sqrt(dx * dx + dy * dy); }

}  // namespace

MathUtil::Fields& MathUtil::v() { return engine::Singletons::get<Fields>(); }

double MathUtil::getRadiansByPoint(const Vector2& p1, const Vector2& p2) {
    return getRadiansByXY(p1.x, p1.y, p2.x, p2.y);
}

double MathUtil::getRadiansByXY(float x1, float y1, float x2, float y2) {
    const float dy = y2 - y1, dx = x2 - x1;
    return std::atan2(static_cast<double>(dy), static_cast<double>(dx));
}

// The factor is a changeable field, so a new value also alters the whole-degree directions.
double MathUtil::getAngle(double radians) { return radians * ONE_RADIANS(); }

int32_t MathUtil::getDirectionByRadians(double radians) { return engine::safe::toIntClamped<int32_t>(getAngle(radians)); }

int32_t MathUtil::getDirectionByXY(float x1, float y1, float x2, float y2) {
    return getDirectionByRadians(getRadiansByXY(x1, y1, x2, y2));
}

int32_t MathUtil::getDirectionByPoint(const Vector3& p1, const Vector3& p2) {
    return getDirectionByXY(p1.x, p1.z, p2.x, p2.z);
}

int32_t MathUtil::getDirectionByPoint(float x1, float, float z1, float x2, float, float z2) {
    return getDirectionByXY(x1, z1, x2, z2);
}

double MathUtil::getDistanceByTwoPoint(float ax, float ay, float bx, float by) {
    return static_cast<double>(planeDistance(ax - bx, ay - by));
}

double MathUtil::getDistanceByTwoPoint(const Vector2& p1, const Vector2& p2) {
    return getDistanceByTwoPoint(p1.x, p1.y, p2.x, p2.y);
}

float MathUtil::getDistanceByTwoPoint(const Vector3& vec1, const Vector3& vec2) {
    return planeDistance(vec1.x - vec2.x, vec1.z - vec2.z);
}

int32_t MathUtil::getAngleApproach(int32_t startAn, int32_t targetAn, int32_t interval) {
    // Whole turns towards the target while the two differ by more than 180, done at once:
    // the fewest turns that bring the difference into -180..180.
    int64_t start = startAn;
    // 64-bit values keep the difference and the added turns from overflowing for extreme int
    // inputs.
    const int64_t target = targetAn;
    const int64_t diff = start - target;
    // Adding 359 before dividing rounds the turns up. Start 350 and target 10 differ by 340, which
    // gives one turn and start -10; with interval 15 the result is 5. A difference of exactly 180
    // is left alone.
    if (diff > 180) start -= 360 * ((diff - 180 + 359) / 360);
    else if (diff < -180) start += 360 * ((-diff - 180 + 359) / 360);
    const int64_t result = target < start ? std::max(start - interval, target) : std::min(start + interval, target);
    return clampToInt(result);
}

Vector3& MathUtil::getLineNormal(const Vector3& p1, const Vector3& p2) {
    const float dx = p2.x - p1.x, dz = p2.z - p1.z;
    const float a = static_cast<float>(std::atan2(static_cast<double>(-dz), static_cast<double>(dx)));
    // The result is the shared scratch vector, which the next call overwrites, so copy it to keep
    // it. A direction of (3, 4) in x and z gives (-0.8, 0, 0.6).
    Vector3& t = temp();
    t.x = static_cast<float>(std::sin(static_cast<double>(a)));
    t.y = 0;
    t.z = static_cast<float>(std::cos(static_cast<double>(a)));
    return t;
}

float MathUtil::dotVector2(const Vector2& p1, const Vector2& p2) { return p1.x * p2.x + p1.y * p2.y; }

// The comparison is strict, so an epsilon of 0 makes even identical points unequal, and NaN never
// matches.
bool MathUtil::equalsVector2(float fx, float fy, float sx, float sy, float epsilon) {
    return std::fabs(fx - sx) < epsilon && std::fabs(fy - sy) < epsilon;
}

bool MathUtil::equalsVector2(const Vector2& p1, const Vector2& p2, float epsilon) {
    return equalsVector2(p1.x, p1.y, p2.x, p2.y, epsilon);
}

bool MathUtil::equalsVector3(const Vector3& p1, const Vector3& p2, float epsilon) {
    return std::fabs(p1.x - p2.x) < epsilon && std::fabs(p1.y - p2.y) < epsilon && std::fabs(p1.z - p2.z) < epsilon;
}

bool MathUtil::getLineCrossPlane(const Vector3& lineStart, const Vector3& lineDir, const Vector3& planeNormal,
                                 const Vector3& planePoint, Vector3& outPos, bool dirCheck) {
    // Solves dot(normal, start + t * dir) = dot(normal, point) for t, counted in lengths of
    // lineDir, which need not be a unit vector. From height 10 with direction (0, -2, 0) to the
    // plane y = 0, t is -10 / -2 = 5.
    const float t = (Vector3::dot(planeNormal, planePoint) - Vector3::dot(planeNormal, lineStart)) /
                    Vector3::dot(planeNormal, lineDir);
    // A line parallel to the plane gives an infinite or undefined t: no hit ahead of the start.
    if (!dirCheck && !(t >= 0 && std::isfinite(t))) return false;
    outPos = lineStart + lineDir * t;
    return true;
}
