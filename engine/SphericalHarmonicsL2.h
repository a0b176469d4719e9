#pragma once
// Stands for the engine's L2 spherical harmonics probe value: 3 colour channels (red,
// green, blue) x 9 coefficients, all zero when new.
#include <array>

namespace engine {

struct SphericalHarmonicsL2 {
    std::array<std::array<float, 9>, 3> c{};
    float& at(int channel, int coefficient) { return c[static_cast<size_t>(channel)][static_cast<size_t>(coefficient)]; }
    float at(int channel, int coefficient) const {
        return c[static_cast<size_t>(channel)][static_cast<size_t>(coefficient)];
    }
    bool operator==(const SphericalHarmonicsL2&) const = default;
};

}  // namespace engine
