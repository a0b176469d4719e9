#pragma once
// G.711 mu-law decoding through a table of the 256 codes, built at first use.
#include <array>
#include <cstddef>
#include <cstdint>

class MuLawDecoder {
public:
    /// The sample of one code by the formula (what fills the table).
    static int16_t decode(uint8_t code);
    static const std::array<int16_t, 256>& muLawToPcmMap();
};
