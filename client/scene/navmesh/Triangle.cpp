/*
 * Computes the cached geometry of a triangle and answers point and ray tests with it. Box, center,
 * normal and sides are each filled on first use from the corners and then kept, so changing a
 * corner afterwards does not refresh them. The ray test finds where the ray meets the plane and
 * passes that point to the point test, which relies on barycentric terms set from outside.
 */
#include "scene/navmesh/Triangle.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "core/MathUtil.h"

using engine::Vector3;

Triangle::Triangle(const Vector3& p1, const Vector3& p2, const Vector3& p3)
    : pointA(p1), pointB(p2), pointC(p3), _ba(p2 - p1), _ca(p3 - p1) {}

// The shared-ownership base starts fresh, so the copy is not tied to the owners of the source.
Triangle::Triangle(const Triangle& o) : std::enable_shared_from_this<Triangle>() { *this = o; }

Triangle& Triangle::operator=(const Triangle& o) {
    // Without this, assigning a triangle to itself would drop its built sides and leave references
    // to them dangling.
    if (this == &o) return *this;
    pointA = o.pointA;
    pointB = o.pointB;
    pointC = o.pointC;
    _center = o._center;
    dataCalculated = o.dataCalculated;
    nor3dCalculated = o.nor3dCalculated;
    dot00 = o.dot00;
    dot01 = o.dot01;
    dot11 = o.dot11;
    inverDeno = o.inverDeno;
    _ba = o._ba;
    _ca = o._ca;
    _noremal3D = o._noremal3D;
    _dis = o._dis;
    _minX = o._minX;
    _maxX = o._maxX;
    _minZ = o._minZ;
    _maxZ = o._maxZ;
    // The copy builds its own sides, owned by itself.
    _sides.reset();
    return *this;
}

bool Triangle::containPoint(const Vector3& p) const {
    return MathUtil::isSamePoint(p, pointA, 0.001f) || MathUtil::isSamePoint(p, pointB, 0.001f) ||
           MathUtil::isSamePoint(p, pointC, 0.001f);
}

// Corners at x 2, 5 and 9 give a box from 1 to 10. Writing _minX also ends the "not computed"
// state that box() tests for.
void Triangle::computeBox() {
    _minX = std::min({pointA.x, pointB.x, pointC.x}) - 1;
    _maxX = std::max({pointA.x, pointB.x, pointC.x}) + 1;
    _minZ = std::min({pointA.z, pointB.z, pointC.z}) - 1;
    _maxZ = std::max({pointA.z, pointB.z, pointC.z}) + 1;
}

void Triangle::computeCenter() {
    _center = (pointA + pointB + pointC) / 3.0f;
    dataCalculated = true;
}

void Triangle::buildSides() {
    _sides = std::make_unique<std::array<Line2D, 3>>();
    (*_sides)[SIDE_AB] = Line2D(pointA, pointB);
    (*_sides)[SIDE_BC] = Line2D(pointB, pointC);
    (*_sides)[SIDE_CA] = Line2D(pointC, pointA);
    // The lines keep a pointer to this very triangle, which is why a copy has to build its own.
    for (auto& s : *_sides) s.setOwner(this);
}

Line2D& Triangle::getSide(int32_t sideIndex) {
    // The result is not used; the call only makes sure the center is cached.
    center();
    if (sideIndex < 0 || sideIndex > 2) throw std::out_of_range("Triangle: no side " + std::to_string(sideIndex));
    return sides()[static_cast<size_t>(sideIndex)];
}

// Corners (0,5,0), (0,5,1) and (1,5,0) give the normal (0,1,0) and the distance 5; normal . p
// minus that distance is then the signed height of p over the plane.
void Triangle::computeNormal() {
    _noremal3D = Vector3::cross(pointB - pointA, pointC - pointB).normalized();
    _dis = Vector3::dot(_noremal3D, pointA);
    nor3dCalculated = true;
}

// Both caches must be filled first, or the copy would take their starting values. The values
// follow the field order of Box and PlaneTerms.
Triangle::Terms Triangle::terms() {
    box();
    noremal3D();
    return {{_minX, _maxX, _minZ, _maxZ}, {_noremal3D, _dis, pointA, _ba, _ca, dot00, dot01, dot11, inverDeno}};
}

bool Triangle::pointInPoly(const Vector3& p) { return pointInPoly(terms(), p); }

bool Triangle::checkRayCollision(const Vector3& pos, const Vector3& dir, Vector3& hit) {
    // A vertical ray hits at the x and z of its start: outside the box it misses the triangle,
    // and the plane need not be read.
    if (dir.x == 0 && dir.z == 0) {
        box();
        if (pos.x < _minX || pos.x > _maxX || pos.z < _minZ || pos.z > _maxZ) return false;
    }
    // A local point takes the crossing, so hit stays untouched when the point turns out to lie
    // outside the triangle.
    Vector3 at;
    if (!MathUtil::getLineCrossPlane(pos, dir, noremal3D(), pointA, at, false)) return false;
    if (!pointInPoly(at)) return false;
    hit = at;
    return true;
}
