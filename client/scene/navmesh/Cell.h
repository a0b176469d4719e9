#pragma once
// A navigation-mesh cell: a triangle with its area, its neighbour across each side (-1 for a
// wall), the cost of entering it through each side, and the path search's state. Sides are
// numbered 0 (AB), 1 (BC), 2 (CA) everywhere.
#include <array>
#include <cstdint>
#include <vector>

#include "scene/navmesh/Triangle.h"

class Cell : public Triangle {
public:
    /// A cell on three zero points (for search tests that need no geometry).
    Cell() : Cell(engine::Vector3{}, engine::Vector3{}, engine::Vector3{}) {}
    Cell(const engine::Vector3& p1, const engine::Vector3& p2, const engine::Vector3& p3) : Triangle(p1, p2, p3) {}

    /// The neighbour across that side, -1 for a wall or another side number.
    int32_t getLink(int32_t side) const { return side >= 0 && side < 3 && !_disposed ? _links[side] : -1; }
    /// The cost of entering this cell through that side, -1 for another side number.
    int32_t getWalkDistance(int32_t side) const {
        return side >= 0 && side < 3 && !_disposed ? m_WallDistance[side] : -1;
    }
    /// Neighbour per side (empty once disposed).
    std::vector<int32_t> links() const;
    /// Wall distance per side (empty once disposed).
    std::vector<int32_t> wallDistance() const;
    int32_t arrivalWall() const { return m_ArrivalWall; }
    /// The first side whose link is that cell, else -1.
    int32_t getArrivalWall(int32_t cellIndex) const {
        for (int32_t k = 0; k < 3; ++k)
            if (getLink(k) == cellIndex) return k;
        return -1;
    }
    void setArrivalWall(int32_t side) { m_ArrivalWall = side; }
    void setArrivalWallByCell(const Cell& cell) { m_ArrivalWall = getArrivalWall(cell.index); }
    /// h = |goal.x - center.x| + |goal.z - center.z|, toward zero (held within int32).
    void computeHeuristic(const engine::Vector3& goal);
    /// That h for a center at x cx, z cz.
    static int32_t heuristic(float cx, float cz, const engine::Vector3& goal);
    /// Clears the parent and drops the links and wall distances.
    void dispose();
    bool isDisposed() const { return _disposed; }

    int32_t areaId = 0;
    int32_t index = 0;
    std::array<int32_t, 3> _links{-1, -1, -1};
    int32_t sessionId = 0;
    int32_t f = 0;
    int32_t h = 0;
    bool isOpen = false;
    Cell* parent = nullptr;
    int32_t areaValue = 0;
    int32_t m_ArrivalWall = 0;
    std::array<int32_t, 3> m_WallDistance{-1, -1, -1};
    int32_t p1_index = 0, p2_index = 0, p3_index = 0;

protected:
    /// The triangle's sides, each with its two vertex indices.
    void buildSides() override;

private:
    bool _disposed = false;
};
