/*
 * Converts between bytes and Base64 text through a single alphabet: encoding indexes it, and
 * decoding uses a reverse table computed from it at compile time, so both directions agree.
 * Decoding strips white space first, then checks length and padding, then unpacks groups of four
 * characters, and gives up with none instead of returning part of the bytes.
 */
#include "update/Base64.h"

#include <array>

namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<int8_t, 256> makeTable() {
    std::array<int8_t, 256> t{};
    // -1 marks a byte outside the alphabet. "=" is one of these, so decode must handle it before
    // the lookup.
    for (auto& v : t) v = -1;
    for (int i = 0; i < 64; ++i) t[static_cast<uint8_t>(kAlphabet[i])] = static_cast<int8_t>(i);
    return t;
}
constexpr auto kTable = makeTable();

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
}  // namespace

std::string Base64::encode(std::span<const uint8_t> b) {
    std::string out;
    // Rounds up to whole groups: 4 bytes need (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((b.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= b.size(); i += 3) {
        uint32_t v = (uint32_t(b[i]) << 16) | (uint32_t(b[i + 1]) << 8) | b[i + 2];
        out += kAlphabet[v >> 18];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    size_t rest = b.size() - i;
    // One byte left over fills two characters, the second padded with zero bits: 0x4D gives
    // "TQ==".
    if (rest == 1) {
        uint32_t v = uint32_t(b[i]) << 16;
        out += kAlphabet[v >> 18];
        out += kAlphabet[(v >> 12) & 63];
        out += "==";
    } else if (rest == 2) {
        uint32_t v = (uint32_t(b[i]) << 16) | (uint32_t(b[i + 1]) << 8);
        out += kAlphabet[v >> 18];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += '=';
    }
    return out;
}

std::string Base64::encode(std::string_view bytes) {
    return encode(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

std::optional<std::vector<uint8_t>> Base64::decode(std::string_view text) {
    std::string clean;
    clean.reserve(text.size());
    for (char c : text)
        if (!isSpace(c)) clean += c;
    if (clean.size() % 4 != 0) return std::nullopt;
    size_t pad = 0;
    if (!clean.empty() && clean.back() == '=') ++pad;
    if (clean.size() >= 2 && clean[clean.size() - 2] == '=') ++pad;
    std::vector<uint8_t> out;
    out.reserve(clean.size() / 4 * 3);
    for (size_t i = 0; i < clean.size(); i += 4) {
        bool last = i + 4 == clean.size();
        uint32_t v = 0;
        for (size_t k = 0; k < 4; ++k) {
            char c = clean[i + k];
            int d;
            if (c == '=') {
                // Padding may stand only at the very end. "AB=C" counts pad = 1, and its "=" at k
                // = 2 lies below 4 - 1, so it is rejected.
                if (!last || k < 4 - pad) return std::nullopt;
                d = 0;
            } else {
                d = kTable[static_cast<uint8_t>(c)];
                if (d < 0) return std::nullopt;
            }
            v = (v << 6) | static_cast<uint32_t>(d);
        }
        out.push_back(static_cast<uint8_t>(v >> 16));
        // Padding characters carry no bytes: "TQ==" has pad = 2 and yields just 0x4D.
        if (!last || pad < 2) out.push_back(static_cast<uint8_t>((v >> 8) & 0xff));
        if (!last || pad < 1) out.push_back(static_cast<uint8_t>(v & 0xff));
    }
    return out;
}
