/*
 * Turns integers into grouped money text and byte strings into percent-encoded text, keeping no
 * state between calls.
 */
#include "core/DataUtils.h"

std::string DataUtils::ToMoneyForm(int64_t money) {
    const bool negative = money < 0;
    // Negating in uint64_t is defined for INT64_MIN too, where -money would overflow.
    const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(money) : static_cast<uint64_t>(money);
    std::string digits = std::to_string(magnitude);
    if (digits.size() < 2) digits.insert(digits.begin(), '0');
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes where a multiple of three digits remains: 1234567 gets one before index 1
        // and index 4.
        if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(',');
        out.push_back(digits[i]);
    }
    return negative ? "-" + out : out;
}

std::string DataUtils::UrlEncode(const std::string& str) {
    static const char* hex = "0123456789abcdef";
    std::string out;
    out.reserve(str.size() * 3);
    for (unsigned char c : str) {
        out.push_back('%');
        if (c >= 16) out.push_back(hex[c >> 4]);
        out.push_back(hex[c & 15]);
    }
    return out;
}
