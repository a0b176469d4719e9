/*
 * Computes CRC-32 by running one inverted register through up to three stages. update folds the
 * longest multiple of 16 bytes when the input is long enough and the processor allows it, takes
 * what is left 16 bytes at a time through the tables, and finishes byte by byte. Each stage takes
 * and leaves the same register form, so they can follow each other at any split. The tables and
 * the processor test are set up once, on first use.
 */
#include "net/CRC32.h"

#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#define RPG_CRC_FOLD 1
#endif

namespace {

struct Tables {
    uint32_t t[16][256];
    // t[0][i] is the register after byte i has been shifted out bit by bit. For i = 128, seven
    // shifts leave 1 and the eighth gives 0xEDB88320. Table s gives the effect of the same byte
    // with s zero bytes after it, each derived from table s - 1.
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
    // The slicing step needs the first byte in the low 8 bits, so a big-endian host swaps.
    v = __builtin_bswap32(v);
#endif
    return v;
}

#ifdef RPG_CRC_FOLD
// Carry-less multiplication folding for long inputs (len >= 64, a multiple of 16): four
// 128-bit lanes are folded forward 64 bytes at a time, reduced to one lane, then to 32 bits
// by Barrett reduction. Takes and returns the raw (inverted) register, like the table loop.
__attribute__((target("pclmul,sse4.1"))) inline __m128i fold16(__m128i acc, __m128i next, __m128i k) {
    // The low and high halves of the lane are multiplied separately by their own constants; the
    // exclusive-or of both products with the next block moves the lane forward over it.
    __m128i lo = _mm_clmulepi64_si128(acc, k, 0x00);
    __m128i hi = _mm_clmulepi64_si128(acc, k, 0x11);
    return _mm_xor_si128(_mm_xor_si128(hi, next), lo);
}

inline __m128i ld(const uint8_t* q) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(q)); }

__attribute__((target("pclmul,sse4.1"))) uint32_t foldClmul(const uint8_t* buf, size_t len, uint32_t crc) {
    // k1k2 carries a lane over 64 bytes and k3k4 over 16; k5k0 and poly serve the final
    // reductions.
    alignas(16) static const uint64_t k1k2[] = {0x0154442bd4ull, 0x01c6e41596ull};
    alignas(16) static const uint64_t k3k4[] = {0x01751997d0ull, 0x00ccaa009eull};
    alignas(16) static const uint64_t k5k0[] = {0x0163cd6124ull, 0x0000000000ull};
    alignas(16) static const uint64_t poly[] = {0x01db710641ull, 0x01f7011641ull};

    __m128i x1 = ld(buf), x2 = ld(buf + 16), x3 = ld(buf + 32), x4 = ld(buf + 48);
    // The incoming register enters through the first 4 bytes of the message, which is what lets a
    // call continue an earlier CRC.
    x1 = _mm_xor_si128(x1, _mm_cvtsi32_si128(static_cast<int>(crc)));
    __m128i x0 = _mm_load_si128(reinterpret_cast<const __m128i*>(k1k2));
    buf += 64;
    len -= 64;
    // Each lane is folded onto the block 64 bytes further on, so the four are independent of each
    // other within a round.
    while (len >= 64) {
        __m128i x5 = _mm_clmulepi64_si128(x1, x0, 0x00), x6 = _mm_clmulepi64_si128(x2, x0, 0x00);
        __m128i x7 = _mm_clmulepi64_si128(x3, x0, 0x00), x8 = _mm_clmulepi64_si128(x4, x0, 0x00);
        x1 = _mm_clmulepi64_si128(x1, x0, 0x11);
        x2 = _mm_clmulepi64_si128(x2, x0, 0x11);
        x3 = _mm_clmulepi64_si128(x3, x0, 0x11);
        x4 = _mm_clmulepi64_si128(x4, x0, 0x11);
        x1 = _mm_xor_si128(_mm_xor_si128(x1, x5), ld(buf));
        x2 = _mm_xor_si128(_mm_xor_si128(x2, x6), ld(buf + 16));
        x3 = _mm_xor_si128(_mm_xor_si128(x3, x7), ld(buf + 32));
        x4 = _mm_xor_si128(_mm_xor_si128(x4, x8), ld(buf + 48));
        buf += 64;
        len -= 64;
    }
    x0 = _mm_load_si128(reinterpret_cast<const __m128i*>(k3k4));
    // Lanes are merged in message order, each fold moving the accumulator 16 bytes on.
    x1 = fold16(x1, x2, x0);
    x1 = fold16(x1, x3, x0);
    x1 = fold16(x1, x4, x0);
    while (len >= 16) {
        x1 = fold16(x1, ld(buf), x0);
        buf += 16;
        len -= 16;
    }
    // 128 -> 64 bits.
    x2 = _mm_clmulepi64_si128(x1, x0, 0x10);
    // This mask keeps the low 32 bits of each 64-bit half.
    x3 = _mm_setr_epi32(~0, 0, ~0, 0);
    x1 = _mm_xor_si128(_mm_srli_si128(x1, 8), x2);
    x0 = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(k5k0));
    x2 = _mm_srli_si128(x1, 4);
    x1 = _mm_and_si128(x1, x3);
    x1 = _mm_xor_si128(_mm_clmulepi64_si128(x1, x0, 0x00), x2);
    // Barrett reduction to 32 bits.
    x0 = _mm_load_si128(reinterpret_cast<const __m128i*>(poly));
    x2 = _mm_and_si128(x1, x3);
    x2 = _mm_clmulepi64_si128(x2, x0, 0x10);
    x2 = _mm_and_si128(x2, x3);
    x2 = _mm_clmulepi64_si128(x2, x0, 0x00);
    x1 = _mm_xor_si128(x1, x2);
    return static_cast<uint32_t>(_mm_extract_epi32(x1, 1));
}

bool hasClmul() {
    // Both features are needed: the multiplication for folding and SSE4.1 for the final extract.
    static const bool yes = __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse4.1");
    return yes;
}
#endif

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
    // The same value update would give, since inverting the register twice yields 0 again.
    if (bytes.empty()) return 0;
    return update(0, bytes.data(), bytes.size());
}

uint32_t CRC32::update(uint32_t crc, const uint8_t* p, size_t len) {
    const auto& t = tables().t;
    // Undoes the final inversion of the previous piece; for a start value of 0 it gives the
    // standard initial value 0xFFFFFFFF.
    uint32_t c = ~crc;
#ifdef RPG_CRC_FOLD
    if (len >= 64 && hasClmul()) {
        // Rounded down to a multiple of 16: of 100 bytes, 96 are folded and 4 are left for the
        // byte loop.
        const size_t n = len & ~static_cast<size_t>(15);
        c = foldClmul(p, n, c);
        p += n;
        len -= n;
    }
#endif
    while (len >= 16) {
        // Only the first word meets the register. The first byte uses t[15] because 15 bytes
        // follow it in the block, and the last uses t[0].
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
