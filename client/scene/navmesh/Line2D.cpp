/*
 * Tests points against a line in the ground plane. The normal and the slope equation are worked
 * out on first use and kept until setPointB clears both. classifyPoint first asks pointToLine for
 * nearness, then takes the side from signedDistance.
 */
#include "scene/navmesh/Line2D.h"

#include <cmath>

#include "core/MathUtil.h"
#include "scene/navmesh/PointClassification.h"

using engine::Vector3;

namespace {
/// The unit vector of (x, 0, z); zero when it has no length.
Vector3 flatUnit(float x, float z) {
    const float m = std::sqrt(x * x + z * z);
    // Written as a negation so that a NaN length also gives the zero vector.
    if (!(m > 0)) return {};
    return {x / m, 0, z / m};
}
}  // namespace

void Line2D::setPointB(const Vector3& pb) {
    pointB = pb;
    m_NormalCalculated = false;
    hasCDis = false;
}

bool Line2D::isSameLine(const Line2D& other) const {
    return (_paIndex == other._paIndex && _pbIndex == other._pbIndex) ||
           (_paIndex == other._pbIndex && _pbIndex == other._paIndex);
}

Vector3 Line2D::getDirection() const { return flatUnit(pointB.x - pointA.x, pointB.z - pointA.z); }

void Line2D::computeNormal() {
    const Vector3 d = getDirection();
    m_Normal = {-d.z, 0, d.x};
    m_NormalCalculated = true;
}

float Line2D::signedDistance(const Vector3& p) {
    // The unit vector's dot product, with one division instead of two.
    const float dx = p.x - pointA.x, dz = p.z - pointA.z;
    const float m = std::sqrt(dx * dx + dz * dz);
    if (!(m > 0)) return 0;
    const Vector3& n = normal();
    return (dx * n.x + dz * n.z) / m;
}

float Line2D::pointToLine(const Vector3& p) {
    if (pointA.x - pointB.x == 0) return p.x - pointA.x;
    if (pointA.z - pointB.z == 0) return p.z - pointA.z;
    if (!hasCDis) {
        const float k = (pointA.z - pointB.z) / (pointA.x - pointB.x);
        ca = k;
        cb = -1;
        cc = pointA.z - pointA.x * k;
        cDis = std::sqrt(k * k + 1);
        hasCDis = true;
    }
    return (ca * p.x + cb * p.z + cc) / cDis;
}

// For A (0, 0, 0), B (2, 0, 0) and p (1, 0, 3), pointToLine gives 3 and signedDistance 3 /
// sqrt(10), about 0.95: RIGHT_SIDE. A line without length has a zero normal, so its finite points
// are ON_LINE.
int32_t Line2D::classifyPoint(const Vector3& p, float epsilon) {
    if (std::fabs(pointToLine(p)) < 0.01f) return PointClassification::ON_LINE;
    const float d = signedDistance(p);
    if (d > epsilon) return PointClassification::RIGHT_SIDE;
    if (d < -epsilon) return PointClassification::LEFT_SIDE;
    return PointClassification::ON_LINE;
}

