#pragma once
// The stretch of path the local role is about to walk, posted with "PLAYER_MOVE": the points
// in walking order (logic units), whether they reach the path's end, and the last point.
#include <vector>

#include "engine/Math.h"

class BlockPlayerMove {
public:
    std::vector<engine::Vector3> pointArr;
    int toward = 0;
    bool isEnd = false;
    float lsatX = 0, lsatY = 0, lsatZ = 0;
};
