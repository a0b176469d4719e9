#pragma once
// Shared constants of the map code. Positions are logic units, 100 to an engine unit.
#include "engine/Vector.h"

struct Direction2D {
    /// The downward direction of every vertical ray.
    static constexpr engine::Vector3 Y_AXIS{0, -1, 0};
    /// No rotation.
    static constexpr engine::Vector3 ZERO{0, 0, 0};
    /// Height above a point from which a downward lookup ray starts.
    static constexpr float OFFSET_HEIGHT = 500;
    static constexpr float OFFSET_HEIGHT_2 = 5;
    /// Logic units to engine units.
    static constexpr float MAP_RATE = 0.01f;
    /// Engine units to logic units.
    static constexpr float MAP_RATE_MUL = 100;
    static constexpr float OUT_VIEW_ADD_RANG = 75;
    static constexpr float MIN_OUT_VIEW_ADD_RANG = -75;
};
