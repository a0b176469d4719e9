#pragma once
// AES over bytes and texts, and the key-in-message wrap of web payloads.
//
// The wrap puts its key into the message: 8 random characters, the Base64 of the AES-128
// (ECB, PKCS#7) cipher text keyed by those 8 characters and 8 more, then the 8 more.
// Wrap keys are fresh for every message, so their contexts are made per call and never
// cached; the contexts of the fixed keys (the resource key) are kept in a small cache of
// at most TRANSFORM_CACHE_MAX entries per direction, the oldest going first.
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

enum class CipherMode : int32_t { CBC = 1, ECB = 2, OFB = 3, CFB = 4, CTS = 5 };
enum class PaddingMode : int32_t { None = 1, PKCS7 = 2, Zeros = 3, ANSIX923 = 4, ISO10126 = 5 };

class AESClass {
public:
    /// The wrap alphabet: digits, upper-case and lower-case ASCII letters (62 characters).
    static constexpr std::string_view randomStr =
        "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    static constexpr size_t TRANSFORM_CACHE_MAX = 16;

    /// The wrap of a text; the empty text for a null or empty one.
    static std::string randomKeyAndEncryContent(const std::optional<std::string>& content);
    /// The unwrap; the empty text for null or empty, the input itself for 16 characters or
    /// fewer and whenever it is not a wrapped text.
    static std::string getDecryptPhpContent(const std::optional<std::string>& content);
    /// `num` characters, each drawn uniformly from the whole of `priStr` (the wrap alphabet
    /// when null or empty); the empty text for `num` < 1. Throws std::invalid_argument for
    /// a count past engine::safe::kMaxMadeCount.
    static std::string getRandomChats(int num, const std::optional<std::string>& priStr);

    /// Base64 of the AES cipher of the text's UTF-8 bytes; none for an empty text. The key
    /// text is 16, 24 or 32 bytes. ECB and CBC pad to whole blocks by `pad` (None needs
    /// whole blocks); OFB, CFB (128-bit feedback) and CTS (ciphertext stealing over CBC, at
    /// least one block) take any length and no padding; the chaining modes start from a
    /// zero iv. Throws std::invalid_argument for another key size, an unknown mode or
    /// padding, or input that the mode cannot take.
    static std::optional<std::string> AesEncrypt(std::string_view str, std::string_view key, CipherMode mode,
                                                 PaddingMode pad);
    /// The cipher of the bytes; none for empty input; throws as the text form.
    static std::optional<std::vector<uint8_t>> AesEncrypt(std::span<const uint8_t> toEncryptArray, std::string_view key,
                                                          CipherMode mode, PaddingMode pad);
    /// The UTF-8 text of the decrypted Base64 text; none for an empty text. Throws
    /// std::invalid_argument for malformed Base64 and std::runtime_error for a failed
    /// decryption (after the failure line is logged).
    static std::optional<std::string> AesDecrypt(std::string_view str, std::string_view key, CipherMode mode,
                                                 PaddingMode pad);
    /// The decrypted bytes; none for empty input, and none after a failure line in the
    /// visible log when the decryption fails.
    static std::optional<std::vector<uint8_t>> AesDecrypt(std::span<const uint8_t> toEncryptArray,
                                                          std::string_view key, CipherMode mode, PaddingMode pad);

    /// The JSON object text of "k=v&k=v": one escaped member per piece, in order (a repeated
    /// key stays repeated); throws std::invalid_argument for a piece without "=".
    static std::string decodeSdkStrToJson(std::string_view str);
    /// The JSON object text of the map; the empty text for an empty map or on any failure.
    static std::string decodeSdkStrToJson(const std::map<std::string, std::string>& dic);

    /// Number of cached transforms (encryptors plus decryptors).
    static size_t cachedTransformCount();
};
