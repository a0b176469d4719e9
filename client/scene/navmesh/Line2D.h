#pragma once
// A line through two points, tested in the ground plane (x and z; y is ignored): it
// classifies points against itself and intersects segments. As a cell side it also carries
// the vertex indices of its two points.
#include <cmath>
#include <cstdint>
#include <limits>

#include "core/MathUtil.h"
#include "engine/Vector.h"
#include "scene/navmesh/PointClassification.h"

class Triangle;

class Line2D {
public:
    Line2D() = default;
    Line2D(const engine::Vector3& pa, const engine::Vector3& pb) : pointA(pa), pointB(pb) {}

    /// Replaces point B; the cached normal and line equation are recomputed on next use.
    void setPointB(const engine::Vector3& pb);
    void setPointIndex(int32_t pa, int32_t pb) {
        _paIndex = pa;
        _pbIndex = pb;
    }
    int32_t paIndex() const { return _paIndex; }
    int32_t pbIndex() const { return _pbIndex; }
    /// The two vertex index pairs are equal in either order.
    bool isSameLine(const Line2D& other) const;

    /// Unit vector from A to B with y = 0.
    engine::Vector3 getDirection() const;
    /// Caches the normal (-d.z, 0, d.x) of the direction d.
    void computeNormal();
    const engine::Vector3& normal() {
        if (!m_NormalCalculated) computeNormal();
        return m_Normal;
    }
    /// The cosine between the normal and the unit direction from A to p (0 when p is at A).
    float signedDistance(const engine::Vector3& p);
    /// Signed distance of p from the line in x and z.
    float pointToLine(const engine::Vector3& p);
    /// RIGHT_SIDE, LEFT_SIDE or ON_LINE (within 0.01 of the line, or |signedDistance| <= epsilon).
    int32_t classifyPoint(const engine::Vector3& p, float epsilon);
    /// Intersects this segment with another in x and z; on a crossing of the two lines,
    /// point.x and point.z become the crossing (its y is left as given).
    int32_t intersection(const Line2D& other, engine::Vector3& point) const {
        return intersect(pointA, pointB, other.pointA, other.pointB, point);
    }
    /// The same for the segments a-b and c-d.
    /// (Inline: the mesh's straight walks test up to three sides per cell crossed.)
    static int32_t intersect(const engine::Vector3& a, const engine::Vector3& b, const engine::Vector3& c,
                             const engine::Vector3& d, engine::Vector3& point) {
        const float dx = b.x - a.x, dz = b.z - a.z;
        const float ex = d.x - c.x, ez = d.z - c.z;
        const float denominator = ez * dx - ex * dz;
        const float numeratorA = ex * (a.z - c.z) - ez * (a.x - c.x);
        const float numeratorB = (c.x - a.x) * dz - dx * (c.z - a.z);
        if (denominator == 0) {
            if (numeratorA == 0 && numeratorB == 0) return PointClassification::COLLINEAR;
            return PointClassification::PARALELL;
        }
        const float ua = numeratorA / denominator;
        const float ub = numeratorB / denominator;
        point.x = a.x + dx * ua;
        point.z = a.z + dz * ua;
        const bool inA = ua >= 0 && ua <= 1;
        const bool inB = ub >= 0 && ub <= 1;
        if (inA && inB) return PointClassification::SEGMENTS_INTERSECT;
        if (inB) return PointClassification::A_BISECTS_B;
        if (inA) return PointClassification::B_BISECTS_A;
        return PointClassification::LINES_INTERSECT;
    }
    /// intersect(a, b, c, d, point) == SEGMENTS_INTERSECT, without its divisions where a
    /// crossing term is plainly below 0 or above 1 (then point is left as it was).
    static bool segmentsCross(const engine::Vector3& a, const engine::Vector3& b, const engine::Vector3& c,
                              const engine::Vector3& d, engine::Vector3& point) {
        const float dx = b.x - a.x, dz = b.z - a.z;
        const float ex = d.x - c.x, ez = d.z - c.z;
        const float denominator = ez * dx - ex * dz;
        if (denominator == 0) return false;
        const float size = std::fabs(denominator);
        if (size >= 1e-20f) {
            // Margins far above the divisions' rounding (and the quotients far from zero).
            const auto plainlyOut = [&](float numerator) {
                const float n = std::fabs(numerator);
                return (numerator < 0) != (denominator < 0) ? n > size * 1e-10f : n > size * (1 + 1e-6f);
            };
            if (plainlyOut(ex * (a.z - c.z) - ez * (a.x - c.x)) || plainlyOut((c.x - a.x) * dz - dx * (c.z - a.z)))
                return false;
        }
        return intersect(a, b, c, d, point) == PointClassification::SEGMENTS_INTERSECT;
    }
    /// intersect(a, b, c, d, point) == SEGMENTS_INTERSECT, without the point, and without
    /// its divisions unless a crossing term lies within their rounding of 0 or 1.
    static bool crosses(const engine::Vector3& a, const engine::Vector3& b, const engine::Vector3& c,
                        const engine::Vector3& d) {
        const float dx = b.x - a.x, dz = b.z - a.z;
        const float ex = d.x - c.x, ez = d.z - c.z;
        const float denominator = ez * dx - ex * dz;
        if (denominator == 0) return false;
        return inUnit(ex * (a.z - c.z) - ez * (a.x - c.x), denominator) &&
               inUnit((c.x - a.x) * dz - dx * (c.z - a.z), denominator);
    }
    /// Whether the rounded quotient n / d (d not 0) lies in [0, 1], as intersect tests it.
    static bool inUnit(float n, float d) {
        // Rounding keeps a quotient that lies in [0, 1] in it (both ends are floats), and
        // moves one outside by less than the margins; only a quotient within them, or one of
        // a value that is not finite, is divided.
        const float an = std::fabs(n), ad = std::fabs(d);
        if ((n < 0) == (d < 0)) {
            if (an <= ad && an < std::numeric_limits<float>::infinity()) return true;
            if (an > ad * (1 + 1e-6f)) return false;
        } else if (an > ad * 1e-10f) {
            return false;
        }
        const float q = n / d;
        return q >= 0 && q <= 1;
    }
    /// Both ends equal the other's within 0.001, in either order.
    bool equals(const Line2D& other) const { return sameEnds(pointA, pointB, other.pointA, other.pointB); }
    /// The segments a-b and c-d have the same ends within 0.001, in either order.
    static bool sameEnds(const engine::Vector3& a, const engine::Vector3& b, const engine::Vector3& c,
                         const engine::Vector3& d) {
        return (MathUtil::isSamePoint(a, c, 0.001f) && MathUtil::isSamePoint(b, d, 0.001f)) ||
               (MathUtil::isSamePoint(a, d, 0.001f) && MathUtil::isSamePoint(b, c, 0.001f));
    }

    /// The triangle this line is a side of, or null.
    Triangle* owner() const { return _owner; }
    void setOwner(Triangle* t) { _owner = t; }

    engine::Vector3 pointA;
    engine::Vector3 pointB;
    engine::Vector3 m_Normal;
    bool m_NormalCalculated = false;
    int32_t _paIndex = 0;
    int32_t _pbIndex = 0;
    bool hasCDis = false;
    float ca = 0;
    float cb = -1;
    float cc = 0;
    float cDis = 0;

private:
    Triangle* _owner = nullptr;
};
