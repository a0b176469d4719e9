#pragma once
// A corner of a path: its position, the chain cell it lies in and the vertex index of the
// corner (-1 for the start, the end and any point that is no vertex).
#include <cstdint>

#include "engine/Vector.h"

class Cell;

class WayPoint {
public:
    WayPoint(Cell* cell, const engine::Vector3& position, int32_t posIndex)
        : _position(position), _cell(cell), _posIndex(posIndex) {}
    const engine::Vector3& position() const { return _position; }
    Cell* cell() const { return _cell; }
    void setCell(Cell* c) { _cell = c; }
    int32_t posIndex() const { return _posIndex; }

    engine::Vector3 _position;
    Cell* _cell = nullptr;
    int32_t _posIndex = -1;
};
