#pragma once
// Two-key Triple-DES (ECB, PKCS#7) over bytes and texts, keyed by the MD5 digest of the key.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class StringEncrypt {
public:
    /// Base64 of the cipher of the text's UTF-8 bytes under the key text.
    static std::string Encrypt(std::string_view original, std::string_view key);
    /// The UTF-8 text of the decrypted Base64 text. Throws std::invalid_argument for
    /// malformed Base64 and std::runtime_error for a failed decryption.
    static std::string Decrypt(std::string_view original, std::string_view key);

    /// Triple-DES K1, K2, K1 with K1K2 = MakeMD5(key). Throws std::runtime_error on failure
    /// (a cipher text whose length or padding is wrong).
    static std::vector<uint8_t> Encrypt(std::span<const uint8_t> original, std::span<const uint8_t> key);
    static std::vector<uint8_t> Decrypt(std::span<const uint8_t> encrypted, std::span<const uint8_t> key);

    /// The 16-byte MD5 digest of the bytes.
    static std::vector<uint8_t> MakeMD5(std::span<const uint8_t> original);
};
