#pragma once
// The one conversion between the UTF-8 texts kept at rest and the UTF-16 code units that
// character counts and indexes are measured in.
//
// Damaged input never fails: each ill-formed UTF-8 sequence (a maximal subpart, as Unicode
// recommends: stray continuation bytes, truncated or overlong forms, encoded surrogates,
// values above U+10FFFF) becomes one U+FFFD, and so does each unpaired surrogate in UTF-16.
#include <string>
#include <string_view>

class Utf16 {
public:
    static constexpr char16_t REPLACEMENT = u'\uFFFD';

    /// UTF-8 to UTF-16 code units; ill-formed sequences become U+FFFD.
    static std::u16string toUtf16(std::string_view utf8);
    /// The same into `out`, replacing its contents (its capacity is reused).
    static void toUtf16(std::string_view utf8, std::u16string& out);
    /// UTF-16 code units to UTF-8; unpaired surrogates become U+FFFD.
    static std::string toUtf8(std::u16string_view utf16);
    /// Appends the UTF-8 form of one code point (U+FFFD for surrogates and values above U+10FFFF).
    static void appendUtf8(std::string& out, char32_t cp);
};
