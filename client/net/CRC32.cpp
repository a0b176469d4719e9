#include "net/CRC32.h"

#include <cstring>

namespace {

struct Tables {
    uint32_t t[16][256];
    Tables() {
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? (c >> 1) ^ 0xEDB88320u : c >> 1;
            t[0][i] = c;
        }
        for (uint32_t i = 0; i < 256; ++i)
            for (int s = 1; s < 16; ++s) t[s][i] = (t[s - 1][i] >> 8) ^ t[0][t[s - 1][i] & 0xFF];
    }
};

// Built once per process, on first use; read-only afterwards, so any thread may use it.
const Tables& tables() {
    static const Tables tb;
    return tb;
}

inline uint32_t load32(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
#if __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    v = __builtin_bswap32(v);
#endif
    return v;
}

}  // namespace

const std::array<uint32_t, 256>& CRC32::GetCRC32Table() {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> a{};
        std::memcpy(a.data(), tables().t[0], sizeof(uint32_t) * 256);
        return a;
    }();
    return table;
}

uint32_t CRC32::GetCRC32(std::span<const uint8_t> bytes) {
    if (bytes.empty()) return 0;
    return update(0, bytes.data(), bytes.size());
}

uint32_t CRC32::update(uint32_t crc, const uint8_t* p, size_t len) {
    const auto& t = tables().t;
    uint32_t c = ~crc;
    while (len >= 16) {
        uint32_t a = load32(p) ^ c, b = load32(p + 4), d = load32(p + 8), e = load32(p + 12);
        c = t[15][a & 0xFF] ^ t[14][(a >> 8) & 0xFF] ^ t[13][(a >> 16) & 0xFF] ^ t[12][a >> 24] ^
            t[11][b & 0xFF] ^ t[10][(b >> 8) & 0xFF] ^ t[9][(b >> 16) & 0xFF] ^ t[8][b >> 24] ^
            t[7][d & 0xFF] ^ t[6][(d >> 8) & 0xFF] ^ t[5][(d >> 16) & 0xFF] ^ t[4][d >> 24] ^
            t[3][e & 0xFF] ^ t[2][(e >> 8) & 0xFF] ^ t[1][(e >> 16) & 0xFF] ^ t[0][e >> 24];
        p += 16;
        len -= 16;
    }
    while (len--) c = (c >> 8) ^ t[0][(c ^ *p++) & 0xFF];
    return ~c;
}
