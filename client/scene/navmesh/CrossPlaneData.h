#pragma once
// The answer of a point lookup on the mesh: the cell a vertical ray met and the hit point.
#include <memory>

#include "engine/Vector.h"

class Cell;

class CrossPlaneData {
public:
    CrossPlaneData(std::shared_ptr<Cell> cell, const engine::Vector3& pos) : cell(std::move(cell)), _setpos(pos) {}

    const engine::Vector3& setpos() const { return _setpos; }
    const engine::Vector3& pos() const { return _setpos; }
    /// The point of the cell's plane straight below or above setpos (setpos itself when the
    /// plane is vertical).
    engine::Vector3 getCrossPoint() const;

    /// Held shared: a script may keep the record after the mesh is gone.
    std::shared_ptr<Cell> cell;
    /// Set only by the scene's rounded lookup.
    engine::Vector3 foundPos;
    engine::Vector3 _setpos;
};
