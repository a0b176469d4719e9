/*
 * Expands mu-law bytes to 16-bit samples by formula and keeps the results in a table.
 */
#include "media/MuLawDecoder.h"

int16_t MuLawDecoder::decode(uint8_t code) {
    const int v = static_cast<uint8_t>(~code);
    const int exponent = (v >> 4) & 7;
    const int mantissa = v & 0x0F;
    // Code 0x00 inverts to 0xFF: exponent 7, mantissa 15, t = (120 + 132) << 7 = 32256, so the
    // sample is -32124.
    const int t = ((mantissa << 3) + 0x84) << exponent;
    return static_cast<int16_t>((code & 0x80) ? t - 0x84 : 0x84 - t);
}

const std::array<int16_t, 256>& MuLawDecoder::muLawToPcmMap() {
    // Entry 255 stays 0, which is also what code 255 decodes to.
    static const std::array<int16_t, 256> table = [] {
        std::array<int16_t, 256> t{};
        for (int c = 0; c < 255; ++c) t[static_cast<size_t>(c)] = decode(static_cast<uint8_t>(c));
        return t;
    }();
    return table;
}
