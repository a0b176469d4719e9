#pragma once
// Fixed-decimal texts as the displays write them: halves round away from zero.
#include <cmath>
#include <cstdio>
#include <string>

class DecimalText {
public:
    /// `v` with exactly `digits` decimals (0..6); "Infinity", "-Infinity" and "NaN" for
    /// values that are not finite.
    static std::string fixed(double v, int digits = 2) {
        if (std::isnan(v)) return "NaN";
        if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
        const double scale = std::pow(10.0, digits);
        double r = std::round(v * scale) / scale;
        if (r == 0) r = 0;  // no "-0.00"
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.*f", digits, r);
        return buf;
    }
};
