#pragma once
// Absolute values, the money form with group separators and a percent-encoding of texts.
#include <cstdint>
#include <string>

class DataUtils {
public:
    static float absFloat(float value) { return value > 0 ? value : -value; }
    static int32_t absInt(int32_t value) { return value < 0 ? -value : value; }
    /// Group separators every three digits and at least two digits: 5 "05", 1234567 "1,234,567".
    static std::string ToMoneyForm(int64_t money);
    /// Every UTF-8 byte as "%" and its value in lower-case hexadecimal without a leading
    /// zero (0x0A "%a"), letters and digits too.
    static std::string UrlEncode(const std::string& str);
};
