#pragma once
// The repeating-key XOR scrambler of script packs. Its built-in key is the setting
// "MyEncDec.key" of the app package (it must equal the key of the pack tool).
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

class MyEncDec {
public:
    /// Byte i of the result is byte i of data XOR key byte (i mod key length); the key is the
    /// UTF-8 bytes of `pass`, or the built-in key when none. None when the key is empty
    /// (logged). Scrambling and unscrambling are the same pass.
    static std::optional<std::vector<uint8_t>> EncEx(std::span<const uint8_t> data, std::optional<std::string_view> pass);
    static std::optional<std::vector<uint8_t>> DecEx(std::span<const uint8_t> data, std::optional<std::string_view> pass);
    /// The bytes of the built-in key (empty when the setting is missing).
    static const std::vector<uint8_t>& passByte();
};
