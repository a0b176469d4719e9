/*
 * Pins down LanUtil's text helpers with tables of input and expected result: joining, widths,
 * character classes, patterns, replacing, hex and word filtering. Many cases turn on how null,
 * empty and non-ASCII texts are treated, because the helpers differ: some return a default and
 * others throw. The last tests cover the clipboard, the stack trace log and the collector calls.
 * Word lists, clipboard and counters live in shared objects, so the fixture destroys the
 * singletons around each test.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "core/OutLog.h"
#include "engine/Resources.h"
#include "engine/Singletons.h"
#include "script/LanUtil.h"
#include "script/ConfigManager.h"
#include "script/LuaManager.h"
#include "script/RoleConfigData.h"
#include "ui/filters/FilterText.h"

namespace {

using Text = std::optional<std::string>;

/// Puts a decoded word list under the configuration name, before the filter is made.
void setWordList(const std::string& name, std::vector<std::string> words) {
    auto cfg = std::make_shared<RoleConfigData>();
    cfg->list = std::move(words);
    // Replaces whatever is stored under this name, and the fixture's destroyAll() drops it again
    // after the test.
    ConfigManager::getInstance()->configs[name] = cfg;
}

class LanUtilTextTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Singletons::destroyAll(); }
    void TearDown() override { engine::Singletons::destroyAll(); }
};

// An empty item keeps its place, so "a", "", "b" gives "a,,b", where StringProfile would leave it
// out. A null separator works like an empty one.
TEST_F(LanUtilTextTest, StringAppendJoinsTextFormsWithTheSeparator) {
    struct Case {
        Text sep;
        std::vector<TextValue> items;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {",", {"a", "b", "c"}, "a,b,c"},
        {",", {"x"}, "x"},
        {",", {"a", "", "b"}, "a,,b"},
        {std::nullopt, {"a", "b"}, "ab"},
        {"", {"a", "b"}, "ab"},
        {", ", {1, true, 1.5}, "1, True, 1.5"},
    };
    for (const auto& c : cases) EXPECT_EQ(LanUtil::stringAppend(c.sep, c.items), c.expected) << c.expected;
}

// An empty array is an error here and not an empty text, and one null among good items fails the
// whole call.
TEST_F(LanUtilTextTest, StringAppendThrowsForEmptyArrayOrNullElement) {
    EXPECT_THROW(LanUtil::stringAppend(",", {}), std::invalid_argument);
    EXPECT_THROW(LanUtil::stringAppend(",", {"a", TextValue(), "b"}), std::invalid_argument);
}

TEST_F(LanUtilTextTest, StrLenCountsUtf16UnitsFrom255AsTwo) {
    // Widths are summed per UTF-16 unit: 1 below U+00FF and 2 from there on. The emoji is two
    // surrogates, so 2 + 2 = 4, and the damaged text is 1 + 2 + 1 = 4. Its literal is split in two
    // because a hex escape would otherwise take the following "b" as another digit.
    const std::vector<std::pair<Text, int>> cases = {
        {std::nullopt, 0},
        {"", 0},
        {"xyz", 3},
        {"中文", 4},
        {"\u00FF", 2},
        {"\u00FE", 1},
        {"\U0001F600", 4},   // a surrogate pair
        {"a\xFF" "b", 4},    // a damaged byte reads as U+FFFD
    };
    for (const auto& [text, width] : cases) {
        EXPECT_EQ(LanUtil::getStrLen(text), width) << text.value_or("<null>");
        // Both width functions have to agree on every case.
        EXPECT_EQ(LanUtil::getStrLen1(text), width) << text.value_or("<null>");
    }
}

TEST_F(LanUtilTextTest, IsNumberAcceptsEveryUnicodeNumberCategory) {
    // The empty text passes since it has no character that fails. The test goes unit by unit, so a
    // digit outside the basic plane is seen as two surrogates and refused, although Unicode
    // classes it as a number.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"", true},
        {"0123456789", true},
        {"１２３", true},        // fullwidth digits, Nd
        {"Ⅻ", true},            // Roman numeral, Nl
        {"½²", true},           // No
        {"٣", true},            // Arabic-Indic digit, Nd
        {"12a", false},
        {"一二", false},         // Chinese numerals are letters (Lo)
        {"1 2", false},
        {"-1", false},
        {"\U0001D7CE", false},  // outside the basic plane: two surrogate units, not numbers
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(LanUtil::isNumber(text), expected) << text;
}

TEST_F(LanUtilTextTest, IsNumberThrowsForNull) {
    // Null is not treated like the empty text, which returns true.
    EXPECT_THROW(LanUtil::isNumber(std::nullopt), std::invalid_argument);
}

// Narrower than isNumber: "Ⅻ½" is accepted there but counts 0 here, because neither character is a
// decimal digit. Fullwidth and Arabic-Indic digits do count.
TEST_F(LanUtilTextTest, NumberCountCountsDecimalDigitsOnly) {
    const std::vector<std::pair<Text, int>> cases = {
        {std::nullopt, 0}, {"", 0}, {"a1b2", 2}, {"１２3", 3}, {"Ⅻ½", 0}, {"一二三", 0}, {"٣x9", 2},
    };
    for (const auto& [text, count] : cases) EXPECT_EQ(LanUtil::checkStrNumberCount(text), count) << text.value_or("<null>");
}

// Upper and lower case letters count in any script. Chinese characters have no case, and the title
// case letter is neither upper nor lower, so both give 0.
TEST_F(LanUtilTextTest, AlphabetCountCountsCasedLettersOfAnyScript) {
    const std::vector<std::pair<Text, int>> cases = {
        {std::nullopt, 0}, {"", 0}, {"aB1", 2}, {"αβΓ", 3}, {"Жж", 2}, {"中文", 0}, {"ǅ", 0} /* title case */,
        {"é_Z", 2},
    };
    for (const auto& [text, count] : cases)
        EXPECT_EQ(LanUtil::checkStrEngAlphabetCount(text), count) << text.value_or("<null>");
}

TEST_F(LanUtilTextTest, IsMatchRegexFindsTheFirstMatchAnywhere) {
    struct Case {
        Text pattern;
        Text text;
        bool expected;
    };
    // A null or empty argument and a pattern that does not compile all give false, so a caller
    // cannot tell them from a plain mismatch. The last cases need Unicode matching: \d takes
    // fullwidth digits, \w takes Greek letters, and a dot takes a surrogate pair as one character.
    const std::vector<Case> cases = {
        {"b+", "abbc", true},
        {"^b", "abc", false},
        {"(", "abc", false},   // does not compile
        {std::nullopt, "a", false},
        {"a", std::nullopt, false},
        {"", "a", false},
        {"a", "", false},
        {"^\\d+$", "１２", true},
        {"^[\\u4e00-\\u9fa5]+$", "中文", true},
        {"^[\\u4e00-\\u9fa5]+$", "中a", false},
        {"^.$", "\U0001F600", true},
        {"^\\w+$", "αβ", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LanUtil::isMatchRegex(c.pattern, c.text), c.expected)
            << c.pattern.value_or("<null>") << " on " << c.text.value_or("<null>");
}

TEST_F(LanUtilTextTest, IsMatchRegexGivesFalseWhenTheMatchLimitIsReached) {
    // The text holds "x", but the first alternative backtracks past the limit at offset 0.
    const std::string text = std::string(40, 'a') + "!x";
    // With three letters the first alternative soon fails at the "!", and the search moves on to
    // find the "x".
    EXPECT_TRUE(LanUtil::isMatchRegex("(a|aa)+$|x", "aaa!x"));
    // Forty letters can be split into "a" and "aa" in more than 165 million ways, and each one
    // fails at the "!". The limit stops the search at offset 0, before the "x" is reached, and the
    // result is false instead of an exception.
    EXPECT_FALSE(LanUtil::isMatchRegex("(a|aa)+$|x", text));
}

TEST_F(LanUtilTextTest, NullEmptyAndWhiteSpaceChecks) {
    struct Case {
        Text text;
        bool nullOrEmpty;
        bool nullOrWhiteSpace;
    };
    // White space includes characters outside ASCII, such as the ideographic space U+3000, so a
    // byte-wise check would miss them. One visible character makes the text count as not blank.
    const std::vector<Case> cases = {
        {std::nullopt, true, true},
        {"", true, true},
        {" \t\r\n\v\f", false, true},
        {"\u3000\u00A0\u2028\u0085", false, true},
        {" a ", false, false},
        {"\u200B", false, false},  // zero-width space is not white space
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LanUtil::IsNullOrEmpty(c.text), c.nullOrEmpty) << c.text.value_or("<null>");
        EXPECT_EQ(LanUtil::IsNullOrWhiteSpace(c.text), c.nullOrWhiteSpace) << c.text.value_or("<null>");
    }
}

TEST_F(LanUtilTextTest, EndsWithNeedsTwoNonEmptyTexts) {
    struct Case {
        Text str;
        Text match;
        bool expected;
    };
    // An empty ending gives false, even against an empty text, unlike the usual rule that every
    // text ends with the empty one. An ending longer than the text gives false too.
    const std::vector<Case> cases = {
        {"abc", "bc", true}, {"abc", "abc", true}, {"abc", "", false},   {"", "", false},
        {std::nullopt, "a", false}, {"abc", std::nullopt, false}, {"abc", "abcd", false}, {"abc", "ab", false},
        {"背包.ab", ".ab", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LanUtil::EndsWith(c.str, c.match), c.expected)
            << c.str.value_or("<null>") << " / " << c.match.value_or("<null>");
}

TEST_F(LanUtilTextTest, ReplaceStrReplacesEveryOccurrence) {
    EXPECT_EQ(LanUtil::replaceStr("a-b-c", "-", "+"), "a+b+c");
    // A null replacement deletes the matches.
    EXPECT_EQ(LanUtil::replaceStr("a-b-c", "-", std::nullopt), "abc");
    // Matches are taken from the left without overlap: the first two letters become "b" and the
    // single "a" left over stays.
    EXPECT_EQ(LanUtil::replaceStr("aaa", "aa", "b"), "ba");
    // The inserted text is not searched again; otherwise replacing "x" by "xx" would never end.
    EXPECT_EQ(LanUtil::replaceStr("x", "x", "xx"), "xx");
    EXPECT_EQ(LanUtil::replaceStr("", "x", "y"), "");
}

TEST_F(LanUtilTextTest, ReplaceStrThrowsForNullOrEmptySource) {
    EXPECT_THROW(LanUtil::replaceStr("abc", std::nullopt, "x"), std::invalid_argument);
    // An empty search text has no definite place to match, so it is refused like null.
    EXPECT_THROW(LanUtil::replaceStr("abc", "", "x"), std::invalid_argument);
}

TEST_F(LanUtilTextTest, ToHexStringWritesTwoUpperCaseDigitsPerByte) {
    EXPECT_EQ(LanUtil::toHexString(std::vector<uint8_t>{0x0A, 0xFF}), "0AFF");
    EXPECT_EQ(LanUtil::toHexString(std::vector<uint8_t>{}), "");
    // The length is given because the first byte is zero, and a view made from the bare literal
    // would end there. The byte 0xAB must be read as unsigned to give exactly two digits.
    EXPECT_EQ(LanUtil::toHexString(std::string_view("\x00\x7f\xab", 3)), "007FAB");
}

TEST_F(LanUtilTextTest, ClipboardHoldsTheLastCopiedTextUntilReset) {
    EXPECT_EQ(LanUtil::clipboard(), "");
    LanUtil::copyToClipboard("first");
    LanUtil::copyToClipboard("邀请码 42");
    EXPECT_EQ(LanUtil::clipboard(), "邀请码 42");
    // The copied text goes away with the singletons, so it does not outlive a reset.
    engine::Singletons::destroyAll();
    EXPECT_EQ(LanUtil::clipboard(), "");
}

TEST_F(LanUtilTextTest, InvalidWordUsesListZeroAndInvalidNameBothLists) {
    // Both lists are filled before the first check, because the filter reads them when it is made.
    setWordList("role", {"bad"});
    setWordList("roleName", {"GM"});
    struct Case {
        Text text;
        bool word;
        bool name;
    };
    // "GM01" is on the name list alone, so it passes as a word but not as a name. "so bad" fails
    // both checks, since names are tested against the word list as well, and a hit anywhere in the
    // text is enough.
    const std::vector<Case> cases = {
        {"so bad", true, true},
        {"GM01", false, true},
        {"fine", false, false},
        {"", false, false},
        {std::nullopt, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LanUtil::isIncludeInvalidWord(c.text), c.word) << c.text.value_or("<null>");
        EXPECT_EQ(LanUtil::isIncludeInvalidName(c.text), c.name) << c.text.value_or("<null>");
    }
}

TEST_F(LanUtilTextTest, FilterShieldsSpacesOnlyWhenAsked) {
    setWordList("role", {"坏"});
    FilterText* filter = FilterText::GetInstance();
    // No listed word is in "a b"; the space alone makes it invalid when the second argument is
    // true.
    EXPECT_TRUE(filter->IsInvalid("a b", true, 0));
    EXPECT_FALSE(filter->IsInvalid("a b", false, 0));
    EXPECT_FALSE(filter->IsInvalid("", true, 0));
    EXPECT_TRUE(filter->IsInvalid("a坏", false, 2));   // list 2 is list 0
    EXPECT_FALSE(filter->IsInvalid("a坏", false, 3));  // no such list
}

TEST_F(LanUtilTextTest, StackTraceIsOneErrorLineOfFramesInnermostFirst) {
    LanUtil::printStackTrace();
    // The whole trace is one log entry, although it contains a line break before each frame.
    ASSERT_EQ(OutLog::mLines().size(), 1u);
    const std::string& line = OutLog::mLines().front();
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The prefix ends inside the second frame, which proves that more than the innermost one was
    // written.
    EXPECT_EQ(line.rfind("\r\n FileName= fullname=LanUtil function=printStackTrace FileLineNumber=\r\n FileName=", 0), 0u)
        << line;
    // The frame of main has to be present by name, so the trace reaches the outer end of the call
    // stack.
    const size_t mainAt = line.find(" function=main FileLineNumber=");
    EXPECT_NE(mainAt, std::string::npos) << line;
}

TEST_F(LanUtilTextTest, CollectorRequestsReachTheHostAndTheScripts) {
    // Compared as a difference, because collections may have been counted before this test began.
    const int before = engine::GC::collections();
    LanUtil::systemGcCollect();
    LanUtil::systemGcCollect(-1, 0);
    LanUtil::systemGcCollect(0, 1, true);
    LanUtil::systemGcCollect(0, 2, false, true);
    // Each of the four call forms adds exactly one collection, including the one with generation
    // -1.
    EXPECT_EQ(engine::GC::collections(), before + 4);
    EXPECT_EQ(LanUtil::gcMaxGeneration(), 0);

    LanUtil::luaGcCollect();
    // The script side keeps its own count: it is 1, so the four host collections above did not add
    // to it.
    EXPECT_EQ(LuaManager::getInstance()->gcCount, 1);
}

}  // namespace
