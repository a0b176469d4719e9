#pragma once
// Rich-text tag wrappers and colour constants for interface texts; the templates are filled
// through LanUtil::formateStr ({1} the first value, {2} the second).
#include <cstdint>
#include <string>

#include "engine/Math.h"

class HtmlUtil {
public:
    /// Red 4, green 77, blue 131.
    static inline const engine::Color fontBule{0.015686275f, 0.3019608f, 0.5137255f, 1.0f};
    /// The same as 8-bit components red, green, blue, alpha.
    static constexpr uint8_t fontDefaultBlack[4] = {4, 77, 131, 255};
    static constexpr const char* tipProNameColor = "00ff00";
    static constexpr const char* tipProValueColor = "609bfd";
    static inline std::string black = "044d83";
    static inline std::string blue = "044dff";
    static inline std::string gray = "7D7D7D";
    static inline std::string colorStr = "<color=#{1}>{2}</color>";
    static inline std::string blodStr = "<b>{1}</b>";
    static inline std::string sizeStr = "<size={1}>{2}</size>";
    static inline std::string italicStr = "<i>{1}</i>";

    /// The text in the colour (six hexadecimal digits, no "#").
    static std::string Color(const std::string& str, const std::string& color);
    static std::string blod(const std::string& str);
    static std::string italic(const std::string& str);
    static std::string textSize(const std::string& str, int32_t size);
};
