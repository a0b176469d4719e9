#include "Color.h"

#include <cmath>

#include "SafeMath.h"

namespace engine {

namespace {
// A channel that is not a number reads as 0.
uint8_t to8(float v) { return static_cast<uint8_t>(std::lround(safe::clampOr(v, 0.0f, 1.0f, 0.0f) * 255.0f)); }
uint8_t mix(uint8_t x, uint8_t y, float t) { return static_cast<uint8_t>(std::lround(x + (y - x) * t)); }
}  // namespace

Color32::Color32(const Color& c) : r(to8(c.r)), g(to8(c.g)), b(to8(c.b)), a(to8(c.a)) {}

Color Color::fromARGB(uint32_t argb) { return Color32::fromARGB(argb); }

uint32_t Color::toARGB() const { return Color32(*this).toARGB(); }

Color32 Color32::lerp(const Color32& x, const Color32& y, float t) {
    t = safe::clampOr(t, 0.0f, 1.0f, 0.0f);
    return {mix(x.r, y.r, t), mix(x.g, y.g, t), mix(x.b, y.b, t), mix(x.a, y.a, t)};
}

}  // namespace engine
