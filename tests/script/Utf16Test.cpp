/*
 * Converts text between UTF-8 and UTF-16 and compares both directions. Well-formed text must
 * survive the round trip unchanged, while damaged input in either encoding is turned into U+FFFD
 * and neither throws nor loses the good characters around it.
 */
#include <gtest/gtest.h>

#include "core/Utf16.h"

namespace {

TEST(Utf16Test, WellFormedTextRoundTrips) {
    // The cases sit on the length limits: U+07FF is the last two-byte character, U+FFFF the last
    // three-byte one and U+10FFFF the last code point, which needs a surrogate pair.
    const std::vector<std::pair<std::string, std::u16string>> cases = {
        {"", u""},
        {"abc", u"abc"},
        {"\u00FF\u07FF", u"\u00FF\u07FF"},
        {"中文……", u"中文……"},
        {"\uFFFF", u"\uFFFF"},
        {"\U0001F600x", u"\U0001F600x"},
        {"\U0010FFFF", u"\U0010FFFF"},
    };
    for (const auto& [utf8, utf16] : cases) {
        EXPECT_EQ(Utf16::toUtf16(utf8), utf16) << utf8;
        EXPECT_EQ(Utf16::toUtf8(utf16), utf8) << utf8;
    }
}

TEST(Utf16Test, EachIllFormedUtf8SubpartBecomesOneReplacement) {
    // Bytes that begin a valid sequence are replaced together: E4 B8 before "a" gives one U+FFFD,
    // and "a" is kept. Bytes that cannot continue one are replaced singly, so the encoded
    // surrogate ED A0 80 gives three. In the last case three bytes of a cut-off emoji give one
    // replacement, and the character after it is still decoded.
    const std::vector<std::pair<std::string, std::u16string>> cases = {
        {"a\xFF" "b", u"a\uFFFDb"},
        {"\xC3", u"\uFFFD"},                           // truncated at the end
        {"\xE4\xB8" "a", u"\uFFFDa"},                  // truncated before an ASCII byte
        {"\x80\xBF", u"\uFFFD\uFFFD"},                 // stray continuation bytes
        {"\xC0\xAF", u"\uFFFD\uFFFD"},                 // overlong
        {"\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},       // overlong
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},       // an encoded surrogate
        {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // above U+10FFFF
        {"\xF0\x9F\x98" "\xE4\xB8\xAD", u"\uFFFD中"},
    };
    for (const auto& [utf8, utf16] : cases) EXPECT_EQ(Utf16::toUtf16(utf8), utf16);
}

TEST(Utf16Test, UnpairedSurrogatesBecomeReplacements) {
    EXPECT_EQ(Utf16::toUtf8(std::u16string{0xD800, u'a'}), "\uFFFDa");
    EXPECT_EQ(Utf16::toUtf8(std::u16string{u'a', 0xDC00}), "a\uFFFD");
    // Both halves are present but in the wrong order, so they do not form a pair and each is
    // replaced.
    EXPECT_EQ(Utf16::toUtf8(std::u16string{0xDC00, 0xD800}), "\uFFFD\uFFFD");
}

}  // namespace
