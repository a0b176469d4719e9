#pragma once
// The base of the byte ciphers, and the text carriers (Base64 or hex) of its text forms.
// Texts are UTF-8; key and text bytes are their UTF-8 bytes.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

enum class EncoderMode : int32_t { Base64Encoder = 0, HexEncoder = 1 };

class CryptoBase {
public:
    virtual ~CryptoBase() = default;

    /// The cipher of `data` keyed by the UTF-8 bytes of `pass`; the base answers none.
    virtual std::optional<std::vector<uint8_t>> EncryptEx(std::span<const uint8_t> data,
                                                          std::optional<std::string_view> pass);
    virtual std::optional<std::vector<uint8_t>> DecryptEx(std::span<const uint8_t> data,
                                                          std::optional<std::string_view> pass);

    /// The text's bytes through EncryptEx, carried as Base64 or upper-case hex.
    std::optional<std::string> Encrypt(std::string_view data, std::string_view pass, EncoderMode em);
    std::optional<std::string> Encrypt(std::string_view data, std::string_view pass) { return Encrypt(data, pass, Mode); }
    /// The inverse of Encrypt; none when the carrier text is malformed.
    std::optional<std::string> Decrypt(std::string_view data, std::string_view pass, EncoderMode em);
    std::optional<std::string> Decrypt(std::string_view data, std::string_view pass) { return Decrypt(data, pass, Mode); }

    /// Two upper-case hex digits per byte.
    static std::string ByteToHex(std::span<const uint8_t> bytes);
    /// Bytes of an even, non-empty text of digits 0-9 and A-F; none otherwise.
    static std::optional<std::vector<uint8_t>> HexToByte(std::string_view hex);

    EncoderMode Mode = EncoderMode::Base64Encoder;
};
