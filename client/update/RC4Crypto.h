#pragma once
// RC4 over bytes, and the hex conversions of texts used by the resource text cipher.
//
// RC4 runs on OpenSSL's legacy provider, loaded once into a library context of its own so
// the rest of the process keeps the default providers. When that provider cannot be
// loaded, the failure is logged once and the same cipher runs on a small built-in RC4,
// so resource decryption never stops on a machine without the legacy module.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "update/CryptoBase.h"

class RC4Crypto : public CryptoBase {
public:
    /// The one shared instance.
    static RC4Crypto& RC4();

    /// RC4 of `data` keyed by the UTF-8 bytes of `pass`, one new array of the same length;
    /// none for a null or empty key. Encryption and decryption are the same operation.
    std::optional<std::vector<uint8_t>> EncryptEx(std::span<const uint8_t> data,
                                                  std::optional<std::string_view> pass) override;
    std::optional<std::vector<uint8_t>> DecryptEx(std::span<const uint8_t> data,
                                                  std::optional<std::string_view> pass) override;

    /// The RC4 key schedule: a state table of `kLen` bytes (256 for RC4) mixed with the key.
    static std::vector<uint8_t> GetKey(std::span<const uint8_t> pass, int kLen);
    /// RC4 by the built-in generator (the fallback of EncryptEx).
    static std::vector<uint8_t> builtinRc4(std::span<const uint8_t> data, std::span<const uint8_t> key);
    /// OpenSSL's RC4 is in use (the legacy provider loaded).
    static bool providerAvailable();

    /// Each UTF-16 code unit of the text as at least two upper-case hex digits, each followed
    /// by `separator` (nothing when none).
    static std::string ConvertStringToHex(std::string_view strASCII, std::optional<std::string_view> separator);
    /// Removes every non-empty `separator`, then turns each pair of hex digits into the
    /// character of that code. Throws std::invalid_argument for an odd length or a non-digit.
    static std::string ConvertHexToString(std::string_view HexValue, std::optional<std::string_view> separator);

    /// Base64 text of the bytes, and the bytes of a Base64 text (none when malformed); no cipher.
    static std::string Encrypt(std::span<const uint8_t> bytes);
    static std::optional<std::vector<uint8_t>> Decrypt(std::string_view rbytes);
};
