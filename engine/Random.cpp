/*
 * Serves every draw from one process-wide Mersenne Twister, so reseeding it affects all later
 * callers.
 */
#include "Random.h"

#include <random>

#include "Singletons.h"

namespace engine {

namespace {
struct RandomState {
    std::mt19937 gen{std::random_device{}()};
};
}  // namespace

void Random::initState(uint32_t seed) { Singletons::get<RandomState>().gen.seed(seed); }

int32_t Random::Range(int32_t min, int32_t max) {
    // An empty or reversed range returns before drawing, so the generator does not advance.
    if (max <= min) return min;
    // The distribution includes both ends, so max - 1 keeps max out: Range(0, 3) gives 0, 1 or 2.
    std::uniform_int_distribution<int64_t> d(min, static_cast<int64_t>(max) - 1);
    return static_cast<int32_t>(d(Singletons::get<RandomState>().gen));
}

float Random::Range(float min, float max) {
    auto& gen = Singletons::get<RandomState>().gen;
    const double t = static_cast<double>(gen() - std::mt19937::min()) / static_cast<double>(std::mt19937::max() - std::mt19937::min());
    return static_cast<float>(min + (static_cast<double>(max) - min) * t);
}

}  // namespace engine
