#pragma once
// Stands for the engine's shared random generator: one seedable generator for the process.
#include <cstdint>

namespace engine {

class Random {
public:
    /// Restarts the shared generator from `seed` (unseeded, it starts from the system's entropy).
    static void initState(uint32_t seed);
    /// A whole number drawn uniformly from [min, max); min when max <= min.
    static int32_t Range(int32_t min, int32_t max);
    /// A float drawn uniformly from [min, max], both ends included.
    static float Range(float min, float max);
};

}  // namespace engine
