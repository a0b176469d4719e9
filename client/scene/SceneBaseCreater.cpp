#include "scene/SceneBaseCreater.h"

#include <cmath>

#include "resources/MptLoadParam.h"
#include "scene/navmesh/Direction2D.h"
#include "scene/navmesh/NavMesh.h"
#include "scene/navmesh/SceneMptData.h"

SceneBaseCreater::~SceneBaseCreater() = default;

NavMesh* SceneBaseCreater::navMesh() const {
    if (!mptRes || !mptRes->mapData()) return nullptr;
    return mptRes->mapData()->nav.get();
}

std::shared_ptr<CrossPlaneData> SceneBaseCreater::getCellByPos(const engine::Vector3& pos, float offsetH,
                                                               int32_t areaid) {
    NavMesh* nav = navMesh();
    if (!nav) return nullptr;
    return nav->findClosestCell(pos + engine::Vector3{0, offsetH, 0}, Direction2D::Y_AXIS, areaid);
}

std::shared_ptr<CrossPlaneData> SceneBaseCreater::getRoundCellByPos(const engine::Vector3& pos, float offsetH,
                                                                    int32_t areaid) {
    // Whole numbers of a point far off any mesh are not representable: no cell there.
    constexpr float kLimit = 2.0e9f;
    if (!(std::fabs(pos.x) < kLimit && std::fabs(pos.y) < kLimit && std::fabs(pos.z) < kLimit)) return nullptr;
    const int64_t x0 = static_cast<int64_t>(std::floor(pos.x));
    const int64_t z0 = static_cast<int64_t>(std::floor(pos.z));
    const int64_t y0 = static_cast<int64_t>(pos.y);
    static constexpr int32_t kOffsets[3] = {0, -1, 1};
    for (int32_t dx : kOffsets)
        for (int32_t dz : kOffsets) {
            const engine::Vector3 at{static_cast<float>(x0 + dx), static_cast<float>(y0), static_cast<float>(z0 + dz)};
            auto hit = getCellByPos(at, offsetH, areaid);
            if (hit) {
                hit->foundPos = {at.x, std::ceil(hit->setpos().y), at.z};
                return hit;
            }
        }
    return nullptr;
}
