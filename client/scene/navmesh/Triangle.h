#pragma once
// A 3D triangle with a cached center, sides, unit normal and bounding box, and a
// point-in-triangle test on barycentric terms that the mesh file supplies (no operation
// computes them). Positions are logic units; the side lines work in x and z.
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>

#include "engine/Vector.h"
#include "scene/navmesh/Line2D.h"

class Triangle : public std::enable_shared_from_this<Triangle> {
public:
    static constexpr int32_t SIDE_AB = 0;
    static constexpr int32_t SIDE_BC = 1;
    static constexpr int32_t SIDE_CA = 2;

    Triangle(const engine::Vector3& p1, const engine::Vector3& p2, const engine::Vector3& p3);
    virtual ~Triangle() = default;
    Triangle(const Triangle& o);
    Triangle& operator=(const Triangle& o);

    /// Equal to a corner within 0.001 (sum of the absolute coordinate differences).
    bool containPoint(const engine::Vector3& p) const;
    /// Bounding box of the corners widened by 1 on each side.
    float minX() { return box(), _minX; }
    float maxX() { return box(), _maxX; }
    float minZ() { return box(), _minZ; }
    float maxZ() { return box(), _maxZ; }
    /// (A + B + C) / 3.
    const engine::Vector3& center() {
        if (!dataCalculated) computeCenter();
        return _center;
    }
    /// AB, BC, CA.
    std::array<Line2D, 3>& sides() {
        if (!_sides) buildSides();
        return *_sides;
    }
    /// The side of that number (0 AB, 1 BC, 2 CA); std::out_of_range for another.
    Line2D& getSide(int32_t sideIndex);
    /// Unit normal of (B - A) x (C - B).
    const engine::Vector3& noremal3D() {
        if (!nor3dCalculated) computeNormal();
        return _noremal3D;
    }
    /// normal . A.
    float distance() { return noremal3D(), _dis; }

    /// Inside the box, within 1 unit of the plane, and inside by the barycentric terms.
    bool pointInPoly(const engine::Vector3& p);
    /// The same test on a copy of those terms (the mesh keeps them side by side): the box
    /// (most tests end there) and the plane part, which a mesh may keep apart from it.
    struct Box {
        float minX, maxX, minZ, maxZ;
        bool contains(const engine::Vector3& p) const {
            return !(p.x < minX || p.x > maxX || p.z < minZ || p.z > maxZ);
        }
    };
    struct PlaneTerms {
        engine::Vector3 normal;
        float dis;
        engine::Vector3 a, ba, ca;
        float dot00, dot01, dot11, inverDeno;
    };
    struct Terms {
        Box box;
        PlaneTerms plane;
    };
    Terms terms();
    static bool pointInPoly(const Terms& t, const engine::Vector3& p) {
        return t.box.contains(p) && pointInPlaneTerms(t.plane, p);
    }
    /// Steps 2 to 5 of the test (the box step is the caller's).
    static bool pointInPlaneTerms(const PlaneTerms& t, const engine::Vector3& p) {
        if (std::fabs(engine::Vector3::dot(t.normal, p) - t.dis) > 1) return false;
        const engine::Vector3 w = p - t.a;
        const float d02 = engine::Vector3::dot(t.ca, w);
        const float d12 = engine::Vector3::dot(t.ba, w);
        const float u = t.inverDeno * (t.dot11 * d02 - t.dot01 * d12);
        if (u < 0 || u > 1) return false;
        const float v = t.inverDeno * (t.dot00 * d12 - t.dot01 * d02);
        if (v < 0 || v > 1) return false;
        return u + v <= 1.00001f;
    }
    /// The ray from pos along dir meets the plane ahead of pos at a point inside the
    /// triangle: hit is written and the answer is true; otherwise hit is left.
    bool checkRayCollision(const engine::Vector3& pos, const engine::Vector3& dir, engine::Vector3& hit);

    engine::Vector3 pointA, pointB, pointC;
    engine::Vector3 _center;
    bool dataCalculated = false;
    bool nor3dCalculated = false;
    float dot00 = 0, dot01 = 0, dot11 = 0, inverDeno = 0;
    engine::Vector3 _ba, _ca;
    engine::Vector3 _noremal3D;
    float _dis = 0;
    float _minX = std::numeric_limits<float>::max();
    float _maxX = std::numeric_limits<float>::max();
    float _minZ = std::numeric_limits<float>::max();
    float _maxZ = std::numeric_limits<float>::max();

protected:
    /// Builds the three side lines; a derived class may add to them.
    virtual void buildSides();

    // Built on first use and kept apart, so that the fields the searches read stay close.
    std::unique_ptr<std::array<Line2D, 3>> _sides;

private:
    void box() {
        if (_minX == std::numeric_limits<float>::max()) computeBox();
    }
    void computeBox();
    void computeCenter();
    void computeNormal();
};
