#include "scene/camera/WorldMapUtil.h"

#include "scene/Scene3DManager.h"

engine::Vector3 WorldMapUtil::getYByXZ(int32_t sceneId, int32_t x, int32_t z) {
    return Scene3DManager::instance()->getYByXZ(sceneId, x, z);
}

std::optional<std::vector<engine::Vector3>> WorldMapUtil::genPath(int32_t sceneId, int32_t sx, int32_t sy, int32_t sz,
                                                                  int32_t ex, int32_t ey, int32_t ez) {
    auto p = Scene3DManager::instance()->genWholePath(
        {static_cast<float>(sx), static_cast<float>(sy), static_cast<float>(sz)},
        {static_cast<float>(ex), static_cast<float>(ey), static_cast<float>(ez)}, sceneId);
    if (!p) return std::nullopt;
    return std::vector<engine::Vector3>(p->begin(), p->end());
}
