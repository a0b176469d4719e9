#pragma once
// Stands for the engine's colours: Color with float components in 0..1 and Color32 with
// 8-bit components. Colours travel as 32-bit 0xAARRGGBB values (4294967295 is opaque white).
#include <cstdint>

#include "Mathf.h"

namespace engine {

struct Color32;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
    Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    /// Component-wise product (tinting).
    Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }

    static Color lerp(const Color& x, const Color& y, float t) { return x + (y - x) * Mathf::clamp01(t); }
    /// The colour of a 0xAARRGGBB value.
    static Color fromARGB(uint32_t argb);
    /// Components clamped into 0..1 and rounded to 8 bits, as 0xAARRGGBB.
    uint32_t toARGB() const;
    bool approximately(const Color& o) const {
        return Mathf::approximately(r, o.r) && Mathf::approximately(g, o.g) && Mathf::approximately(b, o.b) &&
               Mathf::approximately(a, o.a);
    }

    static Color red() { return {1, 0, 0, 1}; }
    static Color green() { return {0, 1, 0, 1}; }
    static Color blue() { return {0, 0, 1, 1}; }
    static Color white() { return {1, 1, 1, 1}; }
    static Color black() { return {0, 0, 0, 1}; }
    static Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }
    static Color yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }
    static Color cyan() { return {0, 1, 1, 1}; }
    static Color magenta() { return {1, 0, 1, 1}; }
    static Color clear() { return {0, 0, 0, 0}; }
};

struct Color32 {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    bool operator==(const Color32&) const = default;

    Color32() = default;
    Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
    /// Each component clamped into 0..1 and rounded to the nearest of 0..255.
    explicit Color32(const Color& c);
    operator Color() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

    static Color32 fromARGB(uint32_t argb) {
        return {uint8_t(argb >> 16), uint8_t(argb >> 8), uint8_t(argb), uint8_t(argb >> 24)};
    }
    uint32_t toARGB() const { return uint32_t(a) << 24 | uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b); }
    static Color32 lerp(const Color32& x, const Color32& y, float t);
};

}  // namespace engine
