#pragma once
// A hexagon-grid scene: an extra step creates one cell actor per configured cell of the
// hexagon of radius R. Its resource id is the scene id in decimal; it needs no resource row.
// Keys are unique only while every cube coordinate lies within 49 of the centre, so a larger
// radius is refused.
#include <cstdint>
#include <string>

#include "scene/SceneBaseCreater.h"

class HexagonMapCreater : public SceneBaseCreater {
public:
    /// Largest radius whose cell keys stay unique.
    static constexpr int32_t MAX_RADIUS = 49;

    explicit HexagonMapCreater(const std::string& sceneResId);

    /// Stores R and the cell size; false (logged) for a radius outside 0..MAX_RADIUS.
    bool setHexagonMap(int32_t radius, float cellSize);
    void startLoad(bool bShowBar, bool isUIScene) override;
    void checkLoadRes() override;
    void generateCell();
    static int64_t generateCellKey(int32_t mid, int32_t mr, int32_t cx, int32_t cy, int32_t cz);

    int32_t sceneId() const { return _sceneId; }
    int32_t mapRadius() const { return _mapRadius; }
    float mapCellSize() const { return _mapCellSize; }

private:
    int32_t _sceneId = 0;
    int32_t _mapRadius = 0;
    float _mapCellSize = 0;
};
