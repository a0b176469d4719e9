/*
 * Puts text forms around the byte ciphers: Encrypt runs EncryptEx and then encodes the result, and
 * Decrypt decodes the text and then runs DecryptEx. Both byte ciphers are virtual and answer none
 * here, so the text forms work only in a subclass that overrides them. A none from either stage
 * goes straight to the caller.
 */
#include "update/CryptoBase.h"

#include "update/Base64.h"

namespace {
// Borrows the text's memory without copying, so the span must not outlive it.
std::span<const uint8_t> bytesOf(std::string_view s) {
    return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}
}  // namespace

std::optional<std::vector<uint8_t>> CryptoBase::EncryptEx(std::span<const uint8_t>, std::optional<std::string_view>) {
    return std::nullopt;
}

std::optional<std::vector<uint8_t>> CryptoBase::DecryptEx(std::span<const uint8_t>, std::optional<std::string_view>) {
    return std::nullopt;
}

std::optional<std::string> CryptoBase::Encrypt(std::string_view data, std::string_view pass, EncoderMode em) {
    auto out = EncryptEx(bytesOf(data), pass);
    if (!out) return std::nullopt;
    return em == EncoderMode::HexEncoder ? ByteToHex(*out) : Base64::encode(*out);
}

std::optional<std::string> CryptoBase::Decrypt(std::string_view data, std::string_view pass, EncoderMode em) {
    // The mode must be the one used to encrypt. Empty text differs by carrier: hex gives none,
    // while Base64 gives zero bytes that still reach DecryptEx.
    auto in = em == EncoderMode::HexEncoder ? HexToByte(data) : Base64::decode(data);
    if (!in) return std::nullopt;
    auto out = DecryptEx(*in, pass);
    if (!out) return std::nullopt;
    return std::string(out->begin(), out->end());
}

std::string CryptoBase::ByteToHex(std::span<const uint8_t> bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string s;
    s.reserve(bytes.size() * 2);
    for (uint8_t b : bytes) {
        s += kDigits[b >> 4];
        s += kDigits[b & 15];
    }
    return s;
}

std::optional<std::vector<uint8_t>> CryptoBase::HexToByte(std::string_view hex) {
    if (hex.empty() || hex.size() % 2 != 0) return std::nullopt;
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        // Lower-case digits are refused, so "3f" gives none; ByteToHex writes upper case.
        return -1;
    };
    std::vector<uint8_t> out;
    out.reserve(hex.size() / 2);
    for (size_t i = 0; i < hex.size(); i += 2) {
        int hi = digit(hex[i]), lo = digit(hex[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        // "3F" becomes 3 * 16 + 15 = 63.
        out.push_back(static_cast<uint8_t>(hi * 16 + lo));
    }
    return out;
}
