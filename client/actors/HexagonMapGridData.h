#pragma once
// The record of one hexagon map cell, read lazily from "tb_hexagonMapCell" under the cell id.
// Records are made per cell and never reused (the idle pool keeps none).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "actors/ThingData.h"
#include "engine/SafeMath.h"

class HexagonMapGridData : public ThingData {
public:
    static constexpr int32_t _idleListMaxLen = 0;
    static std::vector<std::shared_ptr<HexagonMapGridData>>& _idleList();
    /// The last idle record or a new one, with role and object id `id` and its position read.
    static std::shared_ptr<HexagonMapGridData> createHexagonMapGridData(int64_t id);
    /// Cleans the record and pools it while fewer than `_idleListMaxLen` are idle; null is ignored.
    static void returnHexagonMapGridData(const std::shared_ptr<HexagonMapGridData>& data);

    HexagonMapGridData();

    /// Cell size as handed over by the map loader.
    float cellSize() const { return _cellSize; }
    void setCellSize(float v) { _cellSize = v; }
    int32_t mapId();
    /// The column "resName", read once.
    std::string srcCid() override;
    std::string modelSrc() override { return srcCid(); }
    /// The positive ids of the column "neighbors", each once, in column order.
    const std::vector<int64_t>& neighbors();
    /// The cube coordinates of the column "cube" (x + y + z = 0).
    const engine::Vector3& cube();
    /// One coordinate as an integer (a configured 2^31 - 1 reads back as a float of 2^31).
    int32_t cubeX() { return engine::safe::toIntClamped<int32_t>(cube().x); }
    int32_t cubeY() { return engine::safe::toIntClamped<int32_t>(cube().y); }
    int32_t cubeZ() { return engine::safe::toIntClamped<int32_t>(cube().z); }
    /// The column "position" times 100 (logic units), stored as px, py, pz.
    const engine::Vector3& position();
    float fCost() const { return gCost + hCost; }
    /// Drops what was read: costs, map id, model name, cube, position and neighbours.
    void clean();

    float _cellSize = 0;
    int32_t _mapId = -1;
    std::optional<std::string> _resName;
    std::optional<std::vector<int64_t>> _neighbors;
    bool _bInitCube = false;
    engine::Vector3 _cube{0, 0, 0};
    bool _bInitPos = false;
    engine::Vector3 _position{0, 0, 0};
    std::string _configFileName;
    float gCost = 0, hCost = 0;
};
