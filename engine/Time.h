#pragma once
// Stands for the engine's time values, read from the running Player's clock.
#include <cstdint>

namespace engine {

class Time {
public:
    /// Real seconds since the Player started (follows its clock, also inside a frame).
    static float realtimeSinceStartup();
    /// Same, in double precision.
    static double realtimeSinceStartupAsDouble();
    /// Seconds the last frame took (0 on the first frame).
    static float deltaTime();
    /// Game time at the start of this frame, in seconds.
    static float time();
    /// The fixed step in seconds (0.02).
    static float fixedDeltaTime();
    /// Frames begun since start-up (the first frame is 1).
    static int64_t frameCount();
    /// Calendar time from the running Player's clock (the wall's when none runs), in
    /// nanoseconds since 1970-01-01 00:00 UTC.
    static int64_t unixNanos();
    /// The same in seconds, with fraction.
    static double unixTime() { return static_cast<double>(unixNanos()) / 1e9; }
};

}  // namespace engine
