/*
 * Compresses 16-bit samples to mu-law bytes by formula and keeps the results in a table.
 */
#include "media/MuLawEncoder.h"

uint8_t MuLawEncoder::encode(int16_t pcm) {
    const int sign = (pcm & 0x8000) ? 0x80 : 0;
    // Negated as an int, because 32768 does not fit int16_t.
    int magnitude = sign ? -static_cast<int>(pcm) : pcm;
    if (magnitude > MAX) magnitude = MAX;
    magnitude += BIAS;
    int exponent = 7;
    // Finds the highest set bit. Sample 1000 becomes 1132, giving exponent 3, mantissa 1 and code
    // 0xCE.
    for (int mask = 0x4000; (magnitude & mask) == 0 && exponent > 0; mask >>= 1) --exponent;
    const int mantissa = (magnitude >> (exponent + 3)) & 0x0F;
    return static_cast<uint8_t>(~(sign | (exponent << 4) | mantissa));
}

const std::array<uint8_t, 65536>& MuLawEncoder::pcmToMuLawMap() {
    static const std::array<uint8_t, 65536> table = [] {
        std::array<uint8_t, 65536> t{};
        for (int v = -32768; v <= 32767; ++v) t[static_cast<uint16_t>(v)] = encode(static_cast<int16_t>(v));
        return t;
    }();
    return table;
}
