#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Utf16.h"
#include "engine/Singletons.h"
#include "script/ConfigManager.h"
#include "script/RoleConfigData.h"
#include "support/BoundLua.h"
#include "ui/filters/FilterText.h"
#include "ui/filters/FilterTreeNode.h"
#include "ui/filters/FiltersBindings.h"
#include "ui/filters/TrieIgnoreFilterText.h"

namespace {

class FilterTextTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Singletons::destroyAll(); }
    void TearDown() override { engine::Singletons::destroyAll(); }

    /// Puts a decoded word list under the configuration name (before the filter is made).
    static void words(const std::string& name, std::vector<std::string> list) {
        auto cfg = std::make_shared<RoleConfigData>();
        cfg->list = std::move(list);
        ConfigManager::getInstance()->configs[name] = cfg;
    }
    static std::string masked(const std::string& text, int type = 0) {
        return FilterText::GetInstance()->GetFilterStr(text, type).value_or("<null>");
    }
};

TEST_F(FilterTextTest, EnglishWordsMatchWholeAcrossCaseSkipCharactersAndRepeats) {
    words("role", {"bad"});
    struct Case {
        std::string text, expected;
    } cases[] = {
        {"Bad", "***"},      {"b.a.d", "*****"},  {"baaad", "*****"}, {"badly", "badly"},
        {"abad", "abad"},    {"bad1", "***1"},    {"1bad", "1***"},   {"bad!", "***!"},
        {"so BAD.", "so ***."}, {"so bad guy", "so *** guy"}, {"bad, bad", "***, ***"},
    };
    for (const auto& c : cases) EXPECT_EQ(masked(c.text), c.expected) << c.text;
    EXPECT_TRUE(FilterText::GetInstance()->IsInvalid("so Bad", false, 0));
    EXPECT_FALSE(FilterText::GetInstance()->IsInvalid("badly", false, 0));
}

TEST_F(FilterTextTest, ChineseWordsMatchAnywhere) {
    words("role", {"坏人", "坏"});
    words("roleName", {"x"});
    struct Case {
        std::string text, expected;
    } cases[] = {
        {"a坏人b", "a**b"},  // surrounded by letters
        {"好坏人们", "好**们"},
        {"坏", "*"},          // a one-character word alone
        {"坏蛋", "*蛋"},      // followed by another character
        {"坏!", "坏!"},       // a skip character at the very end
        {"坏!蛋", "**蛋"},    // a skip character and then another character
    };
    for (const auto& c : cases) EXPECT_EQ(masked(c.text), c.expected) << c.text;
}

TEST_F(FilterTextTest, OneLetterWordsOnlyAsWholeWords) {
    words("role", {"q"});
    EXPECT_EQ(masked("qa"), "qa");
    EXPECT_EQ(masked("q1"), "*1");
}

TEST_F(FilterTextTest, ListedCapitalsAreLowerCasedLikeTheText) {
    words("role", {"BaD", "ÄRGER"});
    EXPECT_EQ(masked("bad"), "***");
    EXPECT_EQ(masked("BAD"), "***");
    EXPECT_EQ(masked("Ärger"), "*****");
}

TEST_F(FilterTextTest, WhitelistedStretchesAreKeptAndNotTested) {
    words("role", {"bad"});
    words("ignoreRoleName", {"badge", "x"});
    EXPECT_EQ(masked("badge"), "badge");
    EXPECT_EQ(masked("my badge is bad"), "my badge is ***");
    EXPECT_FALSE(FilterText::GetInstance()->IsInvalid("Badge", false, 0));
    EXPECT_TRUE(FilterText::GetInstance()->IsInvalid("badge bad", false, 0));
    // A one-character whitelist word never matches; a whitelisted word matches inside others.
    auto info = TrieIgnoreFilterText::getInstance()->spltIgnoreTextInfo(u"axbadges");
    EXPECT_EQ(info.splitOrginTextList, (std::vector<std::u16string>{u"ax", u"s"}));
    EXPECT_EQ(info.splitIgnoreTextList, (std::vector<std::u16string>{u"badge"}));
}

TEST_F(FilterTextTest, SeveralWhitelistedStretchesSplitTheTextInOrder) {
    words("role", {"bad", "坏"});
    words("ignoreRoleName", {"badge", "好人"});
    struct Case {
        std::string text, expected;
        bool invalid;
    } cases[] = {
        {"bad badge坏好人bad", "*** badge*好人***", true},
        {"Badge好人", "Badge好人", false},
        {"好人badge", "好人badge", false},
        {"badge 坏", "badge *", true},
        {"好人bad好人", "好人***好人", true},
    };
    FilterText* f = FilterText::GetInstance();
    for (const auto& c : cases) {
        EXPECT_EQ(masked(c.text), c.expected) << c.text;
        EXPECT_EQ(f->IsInvalid(c.text, false, 0), c.invalid) << c.text;
    }
}

TEST_F(FilterTextTest, NodesWithManyChildrenFindEveryChild) {
    // First characters from several 256-character pages, added in a scattered order, so the
    // root passes the size from which it keeps a direct index and gains children after it.
    std::vector<std::u16string> firsts;
    for (char16_t c = u'0'; c <= u'9'; ++c) firsts.push_back(std::u16string(1, c));
    for (char16_t c = 0x00E0; c < 0x00F0; ++c) firsts.push_back(std::u16string(1, c));
    for (char16_t c = 0x0430; c < 0x0450; ++c) firsts.push_back(std::u16string(1, c));
    for (char16_t c = 0x4E00; c < 0x4F00; c += 5) firsts.push_back(std::u16string(1, c));
    for (size_t k = 0; k < firsts.size(); k += 3) std::swap(firsts[k], firsts[firsts.size() - 1 - k]);
    ASSERT_GT(firsts.size(), FilterTreeNode::INDEX_FROM);

    FilterTreeNode root(u' ');
    std::vector<FilterTreeNode*> made;
    for (const auto& w : firsts) made.push_back(root.AddNode(w[0]));
    for (size_t k = 0; k < firsts.size(); ++k) {
        EXPECT_EQ(root.GetChild(firsts[k][0]), made[k]) << k;
        EXPECT_EQ(root.AddNode(firsts[k][0]), made[k]) << k;  // an existing child is reused
    }
    for (char16_t c : {u'a', u'/', u'\u00DF', u'\u0450', u'\u4E01', u'\u4F00', u'\uFFFF'})
        EXPECT_EQ(root.GetChild(c), nullptr) << static_cast<int>(c);

    // The same through the filter: each listed two-character word is masked, a near miss is not.
    std::vector<std::string> list;
    for (const auto& w : firsts) list.push_back(Utf16::toUtf8(w + u"x"));
    words("role", list);
    for (const auto& w : list) EXPECT_EQ(masked(w + "!"), "**!") << w;
    EXPECT_EQ(masked("\u4E01x"), "\u4E01x");
}

TEST_F(FilterTextTest, ListNumbersEmptyTextsAndSpaceShielding) {
    words("role", {"bad"});
    words("roleName", {"gm"});
    FilterText* f = FilterText::GetInstance();
    EXPECT_EQ(masked("bad gm", 2), "*** gm");  // list 2 is list 0
    EXPECT_EQ(masked("bad gm", 1), "bad **");
    for (int type : {3, -1}) {
        EXPECT_FALSE(f->GetFilterStr(std::string("bad"), type)) << type;
        EXPECT_FALSE(f->IsInvalid(std::string("bad"), false, type)) << type;
    }
    EXPECT_FALSE(f->GetFilterStr(std::string(), 0));
    EXPECT_FALSE(f->GetFilterStr(std::nullopt, 0));
    EXPECT_TRUE(f->IsInvalid("a b", true, 0));
    EXPECT_FALSE(f->IsInvalid("a b", false, 0));
    EXPECT_FALSE(f->IsInvalid(std::nullopt, true, 0));
    EXPECT_EQ(f->GetWeightt("anything"), 0.0f);
}

TEST_F(FilterTextTest, MissingListsForbidNothingAndTheTriesAreBuiltOnce) {
    EXPECT_EQ(masked("bad"), "bad");
    words("role", {"bad"});  // too late: the filter has been made
    EXPECT_EQ(masked("bad"), "bad");
}

TEST_F(FilterTextTest, LongRepeatsAndLargeTextsScanInOnePass) {
    words("role", {"坏人", "bad"});
    std::string run;
    for (int i = 0; i < 50000; ++i) run += "坏";
    EXPECT_FALSE(FilterText::GetInstance()->IsInvalid(run, false, 0));
    EXPECT_EQ(masked(run + "人"), std::string(50001, '*'));
    EXPECT_FALSE(FilterText::GetInstance()->IsInvalid(std::string(100000, 'b'), false, 0));
}

TEST_F(FilterTextTest, AVeryLongListedWordIsBuiltMatchedAndFreed) {
    // A node per character down one chain: freeing it must not recurse along the chain.
    const std::string longWord(300000, 'z');
    words("role", {longWord});
    EXPECT_TRUE(FilterText::GetInstance()->IsInvalid(longWord, false, 0));
    EXPECT_FALSE(FilterText::GetInstance()->IsInvalid(longWord.substr(1), false, 0));
    engine::Singletons::destroyAll();
}

TEST_F(FilterTextTest, ScriptsUseTheSharedFilterAndTheirOwn) {
    words("role", {"bad"});
    BoundLua lua({FilterTextBinding::queue});
    lua.check({
        {"FilterText.GetInstance():GetFilterStr('so bad', 0)", "so ***"},
        {"FilterText.GetInstance():GetFilterStr('', 0)", "nil"},
        {"FilterText.GetInstance():IsInvalid('bad', false, 0)", "true"},
        {"FilterText.GetInstance():IsInvalid('a b', true, 1)", "true"},
        {"FilterText.GetInstance():GetWeightt('x')", "0.0"},
        {"FilterText.GetInstance() == FilterText.GetInstance()", "true"},
        {"FilterText():GetFilterStr('bad', 0)", "***"},
        {"FilterText.new():IsInvalid('fine', false, 0)", "false"},
    });
    lua.run("local f = FilterText.GetInstance(); f.loadingMsg = {'a', 'b'}");
    EXPECT_EQ(FilterText::GetInstance()->loadingMsg, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(lua.text("#FilterText.GetInstance().loadingMsg"), "2");
}

}  // namespace
