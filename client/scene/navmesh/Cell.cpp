/*
 * Implements a cell's search estimate, its disposal and the vertex numbering of its sides.
 */
#include "scene/navmesh/Cell.h"

#include <cmath>

#include "engine/SafeMath.h"

std::vector<int32_t> Cell::links() const {
    if (_disposed) return {};
    return {_links.begin(), _links.end()};
}

std::vector<int32_t> Cell::wallDistance() const {
    if (_disposed) return {};
    return {m_WallDistance.begin(), m_WallDistance.end()};
}

void Cell::computeHeuristic(const engine::Vector3& goal) {
    const engine::Vector3& c = center();
    h = heuristic(c.x, c.z, goal);
}

// For a center at (1.5, 2) and a goal at (4, -1) the sum is 2.5 + 3 = 5.5, which gives 5. Working
// in double keeps the difference of two large floats finite.
int32_t Cell::heuristic(float cx, float cz, const engine::Vector3& goal) {
    const double d = std::fabs(static_cast<double>(goal.x) - cx) + std::fabs(static_cast<double>(goal.z) - cz);
    // Far or non-finite distances saturate.
    return std::isnan(d) ? INT32_MAX : engine::safe::toIntClamped<int32_t>(d);
}

void Cell::dispose() {
    parent = nullptr;
    _links = {-1, -1, -1};
    m_WallDistance = {-1, -1, -1};
    _disposed = true;
}

void Cell::buildSides() {
    // Must come first, because the lines below write into the sides it builds.
    Triangle::buildSides();
    (*_sides)[SIDE_AB].setPointIndex(p1_index, p2_index);
    (*_sides)[SIDE_BC].setPointIndex(p2_index, p3_index);
    (*_sides)[SIDE_CA].setPointIndex(p3_index, p1_index);
}
