/*
 * Drops a stored position vertically onto its cell's plane, and returns it unchanged when there is
 * no cell.
 */
#include "scene/navmesh/CrossPlaneData.h"

#include "core/MathUtil.h"
#include "scene/navmesh/Cell.h"
#include "scene/navmesh/Direction2D.h"

engine::Vector3 CrossPlaneData::getCrossPoint() const {
    engine::Vector3 out = _setpos;
    if (cell) MathUtil::getLineCrossPlane(_setpos, Direction2D::Y_AXIS, cell->noremal3D(), cell->pointA, out, true);
    return out;
}
