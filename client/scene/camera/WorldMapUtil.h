#pragma once
// The scripts' map queries on a scene: ground points and whole paths.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/Math.h"

class WorldMapUtil {
public:
    static engine::Vector3 getYByXZ(int32_t sceneId, int32_t x, int32_t z);
    static std::optional<std::vector<engine::Vector3>> genPath(int32_t sceneId, int32_t sx, int32_t sy, int32_t sz,
                                                               int32_t ex, int32_t ey, int32_t ez);
    static bool canGotoTargetScene(int32_t /*curSceneId*/, int32_t /*targetSceneId*/) { return false; }
    static std::optional<std::vector<int32_t>> findMapPath(int32_t /*startSceneId*/, int32_t /*endSceneId*/) {
        return std::nullopt;
    }
};
