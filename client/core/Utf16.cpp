/*
 * Converts text between UTF-8 and UTF-16, replacing malformed input instead of reporting it.
 * toUtf16 decodes bytes into code points and writes one or two units for each; toUtf8 joins
 * surrogate pairs and has appendUtf8 write the bytes. Because bad input becomes REPLACEMENT, only
 * well-formed text survives a round trip unchanged.
 */
#include "core/Utf16.h"

namespace {

bool isCont(unsigned char c) { return (c & 0xC0) == 0x80; }

}  // namespace

std::u16string Utf16::toUtf16(std::string_view s) {
    std::u16string out;
    toUtf16(s, out);
    return out;
}

void Utf16::toUtf16(std::string_view s, std::u16string& out) {
    // No sequence gives more code units than it has bytes, so the text's length bounds the
    // result; it is written in place and cut to size at the end.
    out.resize(s.size());
    // Points into the buffer of `out`, which must not be resized until the final cut.
    char16_t* o = out.data();
    const size_t n = s.size();
    size_t i = 0;
    while (i < n) {
        const auto c0 = static_cast<unsigned char>(s[i]);
        if (c0 < 0x80) {
            *o++ = c0;
            ++i;
            continue;
        }
        size_t len;
        char32_t cp;
        // Bounds of the second byte exclude overlong forms, surrogates and values above U+10FFFF.
        unsigned char lo = 0x80, hi = 0xBF;
        // C0 and C1 could only start overlong forms, so they fall to the last branch with stray
        // continuation bytes and F5 to FF.
        if (c0 >= 0xC2 && c0 <= 0xDF) {
            len = 2;
            cp = c0 & 0x1F;
        } else if (c0 >= 0xE0 && c0 <= 0xEF) {
            len = 3;
            cp = c0 & 0x0F;
            if (c0 == 0xE0) lo = 0xA0;
            if (c0 == 0xED) hi = 0x9F;
        } else if (c0 >= 0xF0 && c0 <= 0xF4) {
            len = 4;
            cp = c0 & 0x07;
            if (c0 == 0xF0) lo = 0x90;
            if (c0 == 0xF4) hi = 0x8F;
        } else {
            *o++ = REPLACEMENT;
            ++i;
            continue;
        }
        size_t j = 1;
        bool ok = true;
        for (; j < len; ++j) {
            if (i + j >= n) {
                ok = false;
                break;
            }
            const auto c = static_cast<unsigned char>(s[i + j]);
            const bool inRange = j == 1 ? (c >= lo && c <= hi) : isCont(c);
            if (!inRange) {
                ok = false;
                break;
            }
            // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
            cp = (cp << 6) | (c & 0x3F);
        }
        if (ok) {
            if (cp < 0x10000) {
                *o++ = static_cast<char16_t>(cp);
            } else {
                // U+1F600 leaves 0xF600, whose upper bits 0x3D and lower bits 0x200 give D83D
                // DE00.
                cp -= 0x10000;
                *o++ = static_cast<char16_t>(0xD800 + (cp >> 10));
                *o++ = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
            }
            i += len;
        } else {
            // The valid prefix read so far is one maximal subpart.
            *o++ = REPLACEMENT;
            // The byte that broke the sequence is not skipped but read again as a new start: E2 82
            // 41 gives one replacement, then "A". j is at least 1, so the loop always advances.
            i += j;
        }
    }
    out.resize(static_cast<size_t>(o - out.data()));
}

void Utf16::appendUtf8(std::string& out, char32_t cp) {
    if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) cp = REPLACEMENT;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::string Utf16::toUtf8(std::u16string_view s) {
    std::string out;
    // Three bytes per unit is the most needed, as a surrogate pair takes four bytes for two units.
    out.reserve(s.size() * 3);
    const size_t n = s.size();
    for (size_t i = 0; i < n; ++i) {
        const char16_t u = s[i];
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < n && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
            appendUtf8(out, 0x10000 + ((static_cast<char32_t>(u - 0xD800) << 10) | (s[i + 1] - 0xDC00)));
            // Skips the low half, which the pair has already used.
            ++i;
        } else {
            appendUtf8(out, u);  // an unpaired surrogate becomes U+FFFD
        }
    }
    return out;
}
