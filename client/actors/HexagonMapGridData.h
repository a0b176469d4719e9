#pragma once
// The record of one hexagon map cell; the actor work fills it from "tb_hexagonMapCell".
#include <cstdint>
#include <memory>

class HexagonMapGridData {
public:
    /// A record for the cell key (pooling arrives with the actor work).
    static std::shared_ptr<HexagonMapGridData> createHexagonMapGridData(int64_t key);

    int64_t key = 0;
    int32_t sceneId = 0;
    float cellSize = 0;
};
