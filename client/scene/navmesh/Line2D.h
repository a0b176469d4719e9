#pragma once
// A line through two points, tested in the ground plane (x and z; y is ignored): it
// classifies points against itself and intersects segments. As a cell side it also carries
// the vertex indices of its two points.
#include <cstdint>

#include "engine/Vector.h"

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
    static int32_t intersect(const engine::Vector3& a, const engine::Vector3& b, const engine::Vector3& c,
                             const engine::Vector3& d, engine::Vector3& point);
    /// Both ends equal the other's within 0.001, in either order.
    bool equals(const Line2D& other) const { return sameEnds(pointA, pointB, other.pointA, other.pointB); }
    /// The segments a-b and c-d have the same ends within 0.001, in either order.
    static bool sameEnds(const engine::Vector3& a, const engine::Vector3& b, const engine::Vector3& c,
                         const engine::Vector3& d);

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
