#pragma once
// Base64 with the standard alphabet and "=" padding.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class Base64 {
public:
    static std::string encode(std::span<const uint8_t> bytes);
    static std::string encode(std::string_view bytes);
    /// The bytes of a Base64 text; white space is skipped. None for a malformed text (a
    /// character outside the alphabet, a length that is no multiple of 4, misplaced "=").
    static std::optional<std::vector<uint8_t>> decode(std::string_view text);
};
