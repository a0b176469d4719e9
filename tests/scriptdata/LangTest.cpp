// The language table (escapes, duplicates), the lookup and the placeholder formats.
#include <gtest/gtest.h>

#include "core/LogManager.h"
#include "net/ByteArray.h"
#include "script/ConfigManager.h"
#include "script/LanUtil.h"
#include "script/LangConfigData.h"
#include "scriptdata/ScriptDataFixture.h"

namespace {

using Records = std::vector<std::pair<int32_t, std::string>>;

// Checks the language table's decoding and the text functions of LanUtil built on it. Records
// written by langFile are decoded into a table, which loadLang puts into the configuration
// manager, where LanUtil looks it up by id and fills in the placeholders. LanUtil keeps the first
// table it finds, so a test has to load its texts before the first look-up that should see them.
class LangTest : public ScriptDataFixture {
protected:
    // Layout: an int32 count, then an int32 id and its text per record. A vector of pairs is used
    // because a map could not hold the duplicate ids some tests need.
    static std::vector<uint8_t> langFile(const Records& records) {
        return file([&](WriteByteArray& w) {
            w.writeInt32(static_cast<int32_t>(records.size()));
            for (const auto& [id, text] : records) {
                w.writeInt32(id);
                w.writeString(text);
            }
        });
    }
    static std::shared_ptr<LangConfigData> decode(const Records& records) {
        auto lang = std::make_shared<LangConfigData>();
        ByteArray by(langFile(records));
        lang->decodeFromByteArray(by);
        return lang;
    }
    // Stores the table under "lang" directly, without running a load phase.
    static void loadLang(const Records& records) { ConfigManager::getInstance()->configs["lang"] = decode(records); }
};

TEST_F(LangTest, DuplicateIdKeepsTheLaterTextAndLogsOnce) {
    auto lang = decode({{5, "first"}, {7, "seven"}, {5, "third"}});
    EXPECT_EQ(lang->lanDic, (std::map<int32_t, std::string>{{5, "third"}, {7, "seven"}}));
    // Id 5 occurs twice, which gives one line for the one replacement.
    EXPECT_EQ(errors, (std::vector<std::string>{"same lang:5"}));
}

TEST_F(LangTest, EscapesAreDecodedAtLoad) {
    struct Case {
        std::string stored;
        std::string loaded;
    };
    // Each double backslash in these literals is a single one in the stored text. A braced escape
    // needs exactly four hex digits, in either case. D83D and DE00 are joined into the one
    // character U+1F600 rather than decoded apart. In the row before "plain", the first backslash
    // stays and only the second forms the line break with n.
    const Case cases[] = {
        {"A\\nB", "A\nB"},
        {"\\u{4E2D}", "中"},
        {"x\\u{4e2d}y\\u{0041}", "x中yA"},
        {"\\u4E2D", "\\u4E2D"},           // without braces: left for decodeUni
        {"\\u{4E2}", "\\u{4E2}"},         // three digits
        {"\\u{4E2D5}", "\\u{4E2D5}"},     // five digits
        {"\\u{D83D}\\u{DE00}", "😀"},      // two code units of one character
        {"\\\\n", "\\\n"},
        {"plain", "plain"},
    };
    for (const auto& c : cases) {
        auto lang = decode({{1, c.stored}});
        EXPECT_EQ(lang->lanDic.at(1), c.loaded) << c.stored;
    }
}

TEST_F(LangTest, TextFormReadsPairsOfIdAndTextAndRejectsABadId) {
    LangConfigData lang;
    // Lines alternate between id and text. The closing 3 has no text line and is dropped without
    // an error.
    lang.decodeFromStr("1\none\\ntwo\n2\nzwei\n3");
    EXPECT_EQ(lang.lanDic, (std::map<int32_t, std::string>{{1, "one\ntwo"}, {2, "zwei"}}));
    EXPECT_THROW(lang.decodeFromStr("x\ny"), std::invalid_argument);
}

TEST_F(LangTest, DecodeUniReplacesUnbracedEscapes) {
    // Handles the form that loading leaves alone; braced escapes and those with fewer than four
    // digits pass through unchanged.
    EXPECT_EQ(LanUtil::decodeUni("a\\u4E2Db"), "a中b");
    EXPECT_EQ(LanUtil::decodeUni("\\u004a\\u004B"), "JK");
    EXPECT_EQ(LanUtil::decodeUni("\\u4E2"), "\\u4E2");
    EXPECT_EQ(LanUtil::decodeUni("\\u{4E2D}"), "\\u{4E2D}");
    EXPECT_EQ(LanUtil::decodeUni("none"), "none");
}

TEST_F(LangTest, LookupIsEmptyBeforeLoadAndShowsTheNumberOfAMissingId) {
    // Without a table the answer is empty; once one is loaded, a missing id answers with its own
    // digits.
    EXPECT_EQ(LanUtil::getValue(777), "");
    loadLang({{1, "one"}});
    EXPECT_EQ(LanUtil::getValue(777), "777");
    EXPECT_EQ(LanUtil::getValue(1), "one");
    EXPECT_EQ(LanUtil::getValue(std::string("1")), "one");
    // The whole string must be a number, so the leading 1 does not count.
    EXPECT_THROW(LanUtil::getValue(std::string("1x")), std::invalid_argument);
    // The first table found stays.
    loadLang({{1, "uno"}});
    EXPECT_EQ(LanUtil::getValue(1), "one");
}

TEST_F(LangTest, NumberedPlaceholdersReplaceInOrderAndAgainInsideValues) {
    EXPECT_EQ(LanUtil::formateStr("{1}+{1}={2}", "a", "b"), "a+a=b");
    EXPECT_EQ(LanUtil::formateStr("{1}{2}", "a"), "a{2}");
    // Placeholders are filled one after the other over the whole text: {1} turns into {2}, which
    // the second step then replaces with x.
    EXPECT_EQ(LanUtil::formateStr("{1}", "{2}", "x"), "x");
    // {10} and {11} are matched with their braces, so filling {1} first does not damage them.
    EXPECT_EQ(LanUtil::formateStr("{1}{10}{11}", "a", "2", "3", "4", "5", "6", "7", "8", "9", "ten", "eleven"),
              "atenel" "even");
    EXPECT_EQ(LanUtil::formateStr("[{1}]", ""), "[]");
    // A null value leaves its placeholder standing, whereas the empty string above removes it.
    EXPECT_EQ(LanUtil::formateStr("{1}{2}", nullptr, "b"), "{1}b");
    EXPECT_EQ(LanUtil::formateStr("{1}:{2}:{3}", 12, 1.5, true), "12:1.5:True");
    // A null template stays null, which callers can tell apart from the empty result below.
    EXPECT_EQ(LanUtil::formateStr(std::optional<std::string>(), "a"), std::nullopt);
    EXPECT_EQ(LanUtil::formateStr(std::string(), "a"), "");
}

TEST_F(LangTest, LanguageIdTemplatesFormatTheText) {
    EXPECT_EQ(LanUtil::formateStr(3, "a"), "");
    loadLang({{3, "{1} and {2}"}});
    EXPECT_EQ(LanUtil::formateStr(3, "a", "b"), "a and b");
    EXPECT_EQ(LanUtil::formateStr(3, std::vector<std::string>{"a", "b"}), "a and b");
    EXPECT_EQ(LanUtil::formateStr(3, std::vector<TextValue>{1, nullptr}), "1 and {2}");
    // Id 4 is missing, so its number becomes the template, and that has no placeholder to fill.
    EXPECT_EQ(LanUtil::formateStr(4, "a"), "4");
}

TEST_F(LangTest, ArrayFormsTakeTheTemplateFromElementZeroOrTheArgument) {
    using Opt = std::vector<std::optional<std::string>>;
    // Element zero is the template, so element one fills {1}. The null in element two leaves {2}
    // as it is.
    EXPECT_EQ(LanUtil::formateStr(Opt{"{1}-{2}", "a", std::nullopt}), "a-{2}");
    // A null template gives an empty text in this form, but a null result when the template is
    // passed as its own argument.
    EXPECT_EQ(LanUtil::formateStr(Opt{std::nullopt, "a"}), "");
    EXPECT_EQ(LanUtil::formateStr(std::optional<std::string>("{1}{2}"), std::vector<TextValue>{"x", 2}), "x2");
    EXPECT_EQ(LanUtil::formateStr(std::optional<std::string>(), std::vector<TextValue>{"x"}), std::nullopt);
}

TEST_F(LangTest, NamedPlaceholdersFromDictionariesAndJson) {
    // Entry a is applied before b: {a}{b} becomes {b}{b} and then xx.
    EXPECT_EQ(LanUtil::formateStr(std::string("{a}{b}"), TextDic{{"a", "{b}"}, {"b", "x"}}), "xx");
    EXPECT_EQ(LanUtil::formateStr(std::string("{a}{b}"), TextDic{{"a", std::nullopt}, {"b", "x"}}), "{a}x");
    EXPECT_EQ(LanUtil::formateStr(std::nullopt, TextDic{{"a", "x"}}), "");
    EXPECT_EQ(LanUtil::formateStr(std::string("{n} {ok}"), ValueDic{{"n", 5}, {"ok", false}}), "5 False");

    struct Case {
        std::optional<std::string> json;
        std::string out;
    };
    // Keys are applied in the order of the JSON text: name first turns {name} into {hp}, and hp
    // then fills both, giving 7 7. A boolean at the top level is written True, but inside an array
    // it keeps its JSON form. Null values, input that is not an object and unreadable input leave
    // the placeholders alone.
    const Case cases[] = {
        {R"({"hp":5})", "hp 5 {name}"},
        {R"({"hp":1.5,"name":"bob"})", "hp 1.5 bob"},
        {R"({"name":"{hp}","hp":7})", "hp 7 7"},
        {R"({"hp":null})", "hp {hp} {name}"},
        {R"({"hp":true,"name":[1,{"a":false}]})", R"(hp True [1,{"a":false}])"},
        {R"([1,2])", "hp {hp} {name}"},
        {"not json", "hp {hp} {name}"},
        {"", "hp {hp} {name}"},
        {std::nullopt, "hp {hp} {name}"},
        // Nested beyond the reader's depth: refused whole, not written out level by level.
        {R"({"hp":5,"name":)" + std::string(100000, '[') + std::string(100000, ']') + "}", "hp {hp} {name}"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LanUtil::formateJsonStr(std::string("hp {hp} {name}"), c.json), c.out) << c.json.value_or("null");
}

TEST_F(LangTest, JsonParseFailureWritesItsDebugLine) {
    // Debug output has to be switched on first, or the parse error would leave no line for the
    // sink to catch.
    LogManager::setOpenDebugLog(true);
    std::vector<std::string> lines;
    engine::Debug::setSink([&](engine::LogType, const std::string& s) { lines.push_back(s); });
    LanUtil::formateJsonStr(std::string("t"), std::string("{bad"));
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("LanUtil.formateJsonStr parse error"), std::string::npos);
}

}  // namespace
