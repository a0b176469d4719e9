/*
 * Converts colours to and from the decimal text of a 32-bit number with alpha in the top byte,
 * then red, green and blue.
 */
#include <cstdint>
#include <stdexcept>

#include "script/LuaUtil.h"

namespace {

// A channel times 255, truncated toward zero; NaN and out-of-range values are kept in 0..255
// before the conversion.
uint64_t channel(float v) {
    float x = v * 255.0f;
    // Written as a negation so that NaN gives 0 too.
    if (!(x > 0)) return 0;
    if (x > 255) x = 255;
    return static_cast<uint64_t>(x);
}

}  // namespace

std::string LuaUtil::transColorStr(const engine::Color& c) {
    // Opaque red gives 255 x 16777216 + 255 x 65536 = 4294901760.
    const uint64_t v = channel(c.a) * 16777216ULL + channel(c.r) * 65536ULL + channel(c.g) * 256ULL + channel(c.b);
    return std::to_string(v);
}

engine::Color LuaUtil::transColor(const std::string& str) {
    // Ten digits fit 4294967295, and no ten-digit value can overflow the 64-bit sum before the
    // range check.
    if (str.empty() || str.size() > 10) throw std::invalid_argument("not a colour number: \"" + str + "\"");
    uint64_t v = 0;
    for (char ch : str) {
        if (ch < '0' || ch > '9') throw std::invalid_argument("not a colour number: \"" + str + "\"");
        v = v * 10 + static_cast<uint64_t>(ch - '0');
    }
    if (v > 0xFFFFFFFFULL) throw std::invalid_argument("colour number out of range: \"" + str + "\"");
    const auto u = static_cast<uint32_t>(v);
    return {((u >> 16) & 0xFF) / 255.0f, ((u >> 8) & 0xFF) / 255.0f, (u & 0xFF) / 255.0f, ((u >> 24) & 0xFF) / 255.0f};
}
