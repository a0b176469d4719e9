#pragma once
// G.711 mu-law encoding through a table of all 65,536 sample patterns, built at first use.
#include <array>
#include <cstdint>

class MuLawEncoder {
public:
    static constexpr int BIAS = 0x84;
    static constexpr int MAX = 32635;
    /// The code of one sample by the formula (what fills the table).
    static uint8_t encode(int16_t pcm);
    /// The code of one sample from the table.
    static uint8_t lookup(int16_t pcm) { return pcmToMuLawMap()[static_cast<uint16_t>(pcm)]; }
    static const std::array<uint8_t, 65536>& pcmToMuLawMap();
};
