#pragma once
// A ray crossing of a cell side: the side and the crossing point (its x and z, with the y of
// the center of the cell being left).
#include <memory>

#include "engine/Vector.h"
#include "scene/navmesh/Line2D.h"

struct CrossLinePoint {
    CrossLinePoint(std::shared_ptr<Line2D> line, const engine::Vector3& p) : line(std::move(line)), p(p) {}
    /// The side crossed; it shares the life of its cell.
    std::shared_ptr<Line2D> line;
    engine::Vector3 p;
};
