// The loader's navigation queries on the mesh its first step loaded. Points are logic
// units; a point with a non-finite coordinate finds nothing.
#include <cmath>

#include "core/MathUtil.h"
#include "engine/SafeMath.h"
#include "resources/MptLoadParam.h"
#include "scene/SceneBaseCreater.h"
#include "scene/navmesh/Cell.h"
#include "scene/navmesh/CrossLinePoint.h"
#include "scene/navmesh/CrossPlaneData.h"
#include "scene/navmesh/Direction2D.h"
#include "scene/navmesh/MapDivider.h"
#include "scene/navmesh/NavMesh.h"
#include "scene/navmesh/SceneMptData.h"

namespace {
bool finite(const engine::Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

// Gives a borrowed pointer that the map data keeps owning, or null until both the resource and its
// map data exist. The nav member can itself be null, so callers test the result before use.
NavMesh* SceneBaseCreater::navMesh() const {
    if (!mptRes || !mptRes->mapData()) return nullptr;
    return mptRes->mapData()->nav.get();
}

std::shared_ptr<CrossPlaneData> SceneBaseCreater::getCellByPos(const engine::Vector3& pos, float offsetH,
                                                               int32_t areaid) {
    NavMesh* nav = navMesh();
    if (!nav || !finite(pos) || !std::isfinite(offsetH)) return nullptr;
    // The offset raises the probe in height alone, so x and z stay those of the asked point.
    return nav->findClosestCell(pos + engine::Vector3{0, offsetH, 0}, Direction2D::Y_AXIS, areaid);
}

// Probes whole-number points around pos, with the entries of paramXList as offsets for x and,
// inside that, for z. The first hit ends the search, so the order of paramXList decides which cell
// wins, not the distance to pos.
std::shared_ptr<CrossPlaneData> SceneBaseCreater::getRoundCellByPos(const engine::Vector3& pos, float offsetH,
                                                                    int32_t areaid) {
    // Whole numbers of a point far off any mesh are not representable: no cell there.
    constexpr float kLimit = 2.0e9f;
    // The test is a negated "all within the limit" because NaN fails every comparison and so
    // returns here as well.
    if (!(std::fabs(pos.x) < kLimit && std::fabs(pos.y) < kLimit && std::fabs(pos.z) < kLimit)) return nullptr;
    // The corner is held in 64 bits, so adding any 32-bit offset below cannot overflow.
    const int64_t x0 = engine::safe::floorClamped<int64_t>(pos.x);
    const int64_t z0 = engine::safe::floorClamped<int64_t>(pos.z);
    const int64_t y0 = engine::safe::toIntClamped<int64_t>(pos.y);
    for (int32_t dx : paramXList)
        for (int32_t dz : paramXList) {
            const engine::Vector3 at{static_cast<float>(x0 + dx), static_cast<float>(y0), static_cast<float>(z0 + dz)};
            if (auto hit = getCellByPos(at, offsetH, areaid)) {
                // The reported point takes x and z from the probed grid point and the height from
                // the hit, rounded up: 3.2 becomes 4 and -3.2 becomes -3.
                hit->foundPos = {at.x, std::ceil(hit->setpos().y), at.z};
                return hit;
            }
        }
    return nullptr;
}

std::optional<SceneBaseCreater::PointList> SceneBaseCreater::findPath(const engine::Vector3& st,
                                                                      const engine::Vector3& et) {
    NavMesh* nav = navMesh();
    if (!nav || !finite(st) || !finite(et)) return std::nullopt;
    return nav->findPath(st, et);
}

// Settles the end point first, then requires a cell around the start, and then asks the mesh for
// the path between the two.
std::optional<SceneBaseCreater::PointList> SceneBaseCreater::genWholePath(const engine::Vector3& st,
                                                                          const engine::Vector3& et) {
    NavMesh* nav = navMesh();
    if (!nav || !finite(st) || !finite(et)) return std::nullopt;
    engine::Vector3 end = et;
    std::shared_ptr<Cell> endCell;
    if (auto hit = getCellByPos(et, Direction2D::OFFSET_HEIGHT, -1)) {
        endCell = hit->cell;
    } else {
        // The point-to-point walk has no answer for an end off the mesh, so the ray towards
        // it is walked instead, up to the end's distance: its last side crossed is the end.
        const float dx = et.x - st.x, dz = et.z - st.z;
        const float dist = std::sqrt(dx * dx + dz * dz);
        // Distance is measured on the ground plane. An end straight above or below the start gives
        // 0, which would be a division by zero in the direction below.
        if (!(dist > 0)) return std::nullopt;
        // The direction has unit length: a start at x 0, z 0 and an end at x 3, z 4 give a
        // distance of 5 and the direction (0.6, 0, 0.8).
        auto rays = nav->rayPointList(st, engine::Vector3{dx / dist, 0, dz / dist}, -1);
        if (!rays) return std::nullopt;
        const CrossLinePoint* last = nullptr;
        for (const auto& c : *rays) {
            const float cx = c.p.x - st.x, cz = c.p.z - st.z;
            // Squared lengths are compared to save a square root. Stopping at the first crossing
            // too far away relies on the list running from near to far: with a distance of 5,
            // crossings at 2, 4 and 7 leave the one at 4.
            if (cx * cx + cz * cz > dist * dist) break;
            last = &c;
        }
        if (!last) return std::nullopt;  // the start and no crossing: fewer than two entries
        // last points into rays, which is gone after this block, so the point is copied out here.
        end = last->p;
    }
    // The start cell serves as a check and as the source of the area id. The path itself begins at
    // st, not at the grid point found here.
    auto start = getRoundCellByPos(st, Direction2D::OFFSET_HEIGHT, -1);
    if (!start || !start->cell) return std::nullopt;
    // The area-level route search yields no route; the mesh path is the answer.
    MapDivider::instance()->findPath(start->cell->areaId, endCell ? endCell->areaId : start->cell->areaId);
    return nav->findPath(st, end);
}

std::optional<std::vector<std::shared_ptr<CrossPlaneData>>> SceneBaseCreater::getRayCrossList(
    const engine::Vector3& st, const engine::Vector3& et) {
    NavMesh* nav = navMesh();
    if (!nav || !finite(st) || !finite(et)) return std::nullopt;
    return nav->rayPointList(st, et);
}

std::optional<std::vector<CrossLinePoint>> SceneBaseCreater::getRayPointList(const engine::Vector3& st,
                                                                             const engine::Vector3& dir, float len) {
    NavMesh* nav = navMesh();
    // The length is tested for NaN alone, so an infinite length is passed on to the mesh.
    if (!nav || !finite(st) || !finite(dir) || std::isnan(len)) return std::nullopt;
    return nav->rayPointList(st, dir, len);
}

Line2D* SceneBaseCreater::rayCrossLastLine(const engine::Vector3& st, Cell* startCell, const engine::Vector3& dir,
                                           float len) {
    NavMesh* nav = navMesh();
    if (!nav || !startCell || !finite(st) || !finite(dir) || std::isnan(len)) return nullptr;
    return nav->rayCrossLastLine(st, startCell, dir, len);
}

Cell* SceneBaseCreater::getCellByIndex(int32_t index) {
    NavMesh* nav = navMesh();
    // Valid indices run from 0 to cellCount() - 1; with 10 cells, 9 is the last one accepted.
    if (!nav || index < 0 || index >= nav->cellCount()) return nullptr;
    return nav->getCell(index);
}

bool SceneBaseCreater::CanWalkThePath(const engine::Vector3& st, const engine::Vector3& et) {
    NavMesh* nav = navMesh();
    // A missing mesh also answers false, so false alone does not prove that the way is blocked.
    if (!nav || !finite(st) || !finite(et)) return false;
    return nav->walkReaches(st, et);
}
