/*
 * Loads a hexagon map in numbered steps and creates its grid cells from configuration. startLoad
 * resets the state, and each checkLoadRes call runs the step that _loadState names. Step 5 is the
 * cell generation, which needs the scene id from the constructor and the radius and cell size from
 * setHexagonMap.
 */
#include "scene/HexagonMapCreater.h"

#include <charconv>

#include "actors/HexagonMapGridData.h"
#include "actors/ThingUtil.h"
#include "core/LogManager.h"
#include "engine/SafeMath.h"
#include "engine/Time.h"
#include "script/LuaConfigUtil.h"

HexagonMapCreater::HexagonMapCreater(const std::string& sceneResId) : SceneBaseCreater(sceneResId, true) {
    int32_t v = 0;
    auto [p, ec] = std::from_chars(sceneResId.data(), sceneResId.data() + sceneResId.size(), v);
    // The whole id must be a number that fits: "12" gives 12, while "12a" or an overflowing value
    // leaves the scene id 0.
    if (ec == std::errc() && p == sceneResId.data() + sceneResId.size()) _sceneId = v;
}

bool HexagonMapCreater::setHexagonMap(int32_t radius, float cellSize) {
    if (radius < 0 || radius > MAX_RADIUS) {
        LogManager::LogError("hexagon map " + _id + ": radius " + std::to_string(radius) + " is outside 0.." +
                                 std::to_string(MAX_RADIUS),
                             false);
        return false;
    }
    if (!engine::safe::finite(cellSize)) {
        LogManager::LogError("hexagon map " + _id + ": cell size is not a finite number", false);
        return false;
    }
    // Both values are stored only after both checks pass, so a refused call keeps the previous map
    // size.
    _mapRadius = radius;
    _mapCellSize = cellSize;
    return true;
}

void HexagonMapCreater::startLoad(bool bShowBar, bool isUIScene) {
    // shared_from_this throws unless a shared_ptr already owns this object.
    auto keep = shared_from_this();
    _bDispose = false;
    _disposeTime = 0;
    _loadState = 0;
    _bShowScene = true;
    _bShowProgressBar = bShowBar;
    _isUIScene = isUIScene;
    _startTime = engine::Time::realtimeSinceStartup();
}

void HexagonMapCreater::checkLoadRes() {
    // A hexagon map without its own resource row steps like one whose row names nothing.
    switch (_loadState) {
        case 0: loadMpt(); break;
        case 1: loadSceneRes(); break;
        case 2: loadSkyBox(); break;
        case 3: loadLightingMap(); break;
        case 4: loadVolumeProfile(); break;
        case 5: generateCell(); break;
        case 6: LoadLevel(); break;
        case 7: loadSceneComplete(); break;
        default: break;
    }
}

void HexagonMapCreater::generateCell() {
    // The step advances before the early return, so a hidden scene or one without configuration
    // skips its cells and the load still moves on.
    ++_loadState;
    if (!_bShowScene || !_configData) return;
    const int32_t r = _mapRadius;
    for (int32_t cx = -r; cx <= r; ++cx)
        for (int32_t cy = -r; cy <= r; ++cy)
            for (int32_t cz = -r; cz <= r; ++cz) {
                // Cube coordinates of a hexagon grid sum to zero. Radius 1 tries 27 combinations
                // and keeps 7: the centre and its six neighbours.
                if (cx + cy + cz != 0) continue;
                const int64_t key = generateCellKey(_sceneId, r, cx, cy, cz);
                if (!LuaConfigUtil::hasConfig("tb_hexagonMapCell", key)) continue;
                auto data = HexagonMapGridData::createHexagonMapGridData(key);
                data->setSceneId(_sceneId);
                data->setCellSize(_mapCellSize);
                ThingUtil::instance()->addHexagonMapGrid(data);
            }
}

// The offset 505050 adds 50 to each coordinate, making it a two-digit field from 1 to 99 within
// the allowed radius. Scene 3 with cell (1, -1, 0) gives 3000000 + 10000 - 100 + 0 + 505050 =
// 3514950, read as 3|51|49|50.
int64_t HexagonMapCreater::generateCellKey(int32_t mid, int32_t, int32_t cx, int32_t cy, int32_t cz) {
    return static_cast<int64_t>(mid) * 1000000 + static_cast<int64_t>(cx) * 10000 + static_cast<int64_t>(cy) * 100 +
           cz + 505050;
}
