#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <random>
#include <set>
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

/// `count` distinct Chinese characters from several 256-character pages, in a shuffled order;
/// none of them is a skip character or one of `avoid`.
std::vector<char16_t> scatteredChars(size_t count, std::mt19937& rng, std::u16string_view avoid = {}) {
    std::vector<char16_t> pool;
    for (char16_t c = 0x4E00; c < 0x5400; ++c)
        if (c != u'\u4E36' && avoid.find(c) == std::u16string_view::npos) pool.push_back(c);
    std::shuffle(pool.begin(), pool.end(), rng);
    pool.resize(count);
    return pool;
}

TEST(FilterTreeNodeTest, EveryChildIsFoundAtEveryChildCount) {
    // Against a plain map, at each count of children from 1 up past every size where the
    // look-up changes its way (the in-order read, the halving, the direct index): children
    // added in shuffled order, each added twice, probed with every added character, its
    // neighbours and random ones.
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> anyChar(0, 0xFFFF);
    std::vector<size_t> counts;
    for (size_t n = 1; n <= 300; ++n) counts.push_back(n);
    for (size_t n : {511, 512, 513, 2000, 20000}) counts.push_back(n);
    for (size_t n : counts) {
        std::set<char16_t> distinct;
        while (distinct.size() < n) {
            // Half of the sizes in one 256-character page, the rest across the whole range.
            const bool onePage = n % 2 == 0 && n <= 256;
            distinct.insert(static_cast<char16_t>(onePage ? 0x4E00 + anyChar(rng) % 256 : anyChar(rng)));
        }
        std::vector<char16_t> order(distinct.begin(), distinct.end());
        std::shuffle(order.begin(), order.end(), rng);
        std::vector<char16_t> again = order;
        std::shuffle(again.begin(), again.end(), rng);

        FilterTreeNode root(u' ');
        std::map<char16_t, FilterTreeNode*> made;
        for (char16_t c : order) made[c] = root.AddNode(c);
        for (char16_t c : again) ASSERT_EQ(root.AddNode(c), made[c]) << n << " " << int(c);
        std::vector<char16_t> probes(order);
        for (char16_t c : order) {
            probes.push_back(static_cast<char16_t>(c + 1));
            probes.push_back(static_cast<char16_t>(c - 1));
        }
        for (int k = 0; k < 200; ++k) probes.push_back(static_cast<char16_t>(anyChar(rng)));
        for (char16_t c : {char16_t(0), char16_t(0xFFFF)}) probes.push_back(c);
        for (char16_t c : probes) {
            const auto it = made.find(c);
            ASSERT_EQ(root.GetChild(c), it == made.end() ? nullptr : it->second) << n << " " << int(c);
        }
    }
}

TEST_F(FilterTextTest, ListedAndWhitelistedWordsAreFoundAtEveryChildCount) {
    // n words under the root and n under one child, the same for the whitelist, each forbidden
    // word listed twice, all in shuffled order, for n from 1 past every size where the
    // look-up of a child changes its way.
    std::mt19937 rng(11);
    for (size_t n = 1; n <= 300; ++n) {
        engine::Singletons::destroyAll();
        const std::vector<char16_t> chars = scatteredChars(n + 1, rng, u"头尾好");
        const char16_t missing = chars.back();
        std::vector<std::string> role{"好"}, ignore;
        for (size_t k = 0; k < n; ++k) {
            const std::u16string c(1, chars[k]);
            for (int twice = 0; twice < 2; ++twice) {
                role.push_back(Utf16::toUtf8(c + u"尾"));
                role.push_back(Utf16::toUtf8(u"头" + c));
            }
            ignore.push_back(Utf16::toUtf8(u"好" + c));
            ignore.push_back(Utf16::toUtf8(c + u"好"));
        }
        std::shuffle(role.begin(), role.end(), rng);
        std::shuffle(ignore.begin(), ignore.end(), rng);
        words("role", role);
        words("ignoreRoleName", ignore);
        FilterText* f = FilterText::GetInstance();
        for (size_t k = 0; k < n; ++k) {
            const std::u16string c(1, chars[k]);
            for (const std::u16string& w : {c + u"尾", u"头" + c}) {
                ASSERT_EQ(masked(Utf16::toUtf8(w)), "**") << n << " " << Utf16::toUtf8(w);
                ASSERT_TRUE(f->IsInvalid(Utf16::toUtf8(w), false, 0)) << n;
            }
            for (const std::u16string& w : {u"好" + c, c + u"好"}) {  // whitelisted: kept, not tested
                ASSERT_EQ(masked(Utf16::toUtf8(w)), Utf16::toUtf8(w)) << n;
                ASSERT_FALSE(f->IsInvalid(Utf16::toUtf8(w), false, 0)) << n;
            }
        }
        const std::u16string m(1, missing);
        for (const std::u16string& w : {m + u"尾", u"头" + m})
            ASSERT_EQ(masked(Utf16::toUtf8(w)), Utf16::toUtf8(w)) << n;
        ASSERT_EQ(masked(Utf16::toUtf8(m + u"好")), Utf16::toUtf8(m + u"*")) << n;
    }
}

TEST_F(FilterTextTest, NineWordsUnderOneCharacterAreEachFound) {
    // Nine children: one past the length read in order, the first the look-up halves.
    std::vector<std::string> role{"坏"}, ignore;
    for (char c = 'a'; c <= 'i'; ++c) role.push_back(std::string("x") + c);
    for (char d = '1'; d <= '9'; ++d) ignore.push_back(std::string("好坏") + d);
    words("role", role);
    words("ignoreRoleName", ignore);
    FilterText* f = FilterText::GetInstance();
    for (char c = 'a'; c <= 'i'; ++c) {
        const std::string w = std::string("x") + c;
        EXPECT_EQ(masked(w), "**") << w;
        EXPECT_TRUE(f->IsInvalid(w, false, 0)) << w;
        EXPECT_EQ(masked("so " + w + "!"), "so **!") << w;
    }
    for (char d = '1'; d <= '9'; ++d) {
        const std::string w = std::string("好坏") + d;
        EXPECT_EQ(masked(w), w);
        EXPECT_FALSE(f->IsInvalid(w, false, 0)) << w;
    }
    EXPECT_EQ(masked("好坏0"), "好*0");
}

/// The filter's rules on texts without skip characters, ASCII letters or a character repeated
/// at once, matched against the word lists themselves: no trie.
class PlainFilter {
public:
    PlainFilter(const std::vector<std::u16string>& forbidden, const std::vector<std::u16string>& whitelist)
        : forbidden(forbidden.begin(), forbidden.end()), whitelist(whitelist.begin(), whitelist.end()) {
        for (const auto& w : forbidden)
            for (size_t l = 1; l <= w.size(); ++l) forbiddenPrefixes.insert(w.substr(0, l));
        for (const auto& w : whitelist)
            for (size_t l = 1; l <= w.size(); ++l) whitelistPrefixes.insert(w.substr(0, l));
    }

    /// The text masked (`invalid` says whether any stretch held a match).
    std::u16string mask(const std::u16string& text, bool& invalid) const {
        std::u16string out;
        invalid = false;
        size_t s = 0;
        for (size_t i = 0; i < text.size(); ++i) {
            // The longest whitelisted word of two or more characters starting here.
            size_t len = 0;
            for (size_t l = 1; i + l <= text.size() && whitelistPrefixes.count(text.substr(i, l)); ++l)
                if (l >= 2 && whitelist.count(text.substr(i, l))) len = l;
            if (!len) continue;
            out += maskStretch(text.substr(s, i - s), invalid);
            out += text.substr(i, len);
            i += len - 1;
            s = i + 1;
        }
        return out + maskStretch(text.substr(s), invalid);
    }

private:
    std::u16string maskStretch(std::u16string t, bool& invalid) const {
        for (size_t i = 0; i < t.size();) {
            // The walk goes as far as the text follows a listed word; it answers the word it
            // stopped on, else the longest word of two or more characters it passed.
            size_t walk = 0;
            while (i + walk < t.size() && forbiddenPrefixes.count(t.substr(i, walk + 1))) ++walk;
            size_t len = walk && forbidden.count(t.substr(i, walk)) ? walk : 0;
            for (size_t l = walk; !len && l >= 2; --l)
                if (forbidden.count(t.substr(i, l))) len = l;
            if (!len) {
                ++i;
                continue;
            }
            invalid = true;
            std::fill_n(t.begin() + static_cast<std::ptrdiff_t>(i), len, u'*');
            i += len;
        }
        return t;
    }

    std::set<std::u16string> forbidden, whitelist, forbiddenPrefixes, whitelistPrefixes;
};

TEST_F(FilterTextTest, RandomListsAndTextsMatchThePlainReading) {
    std::mt19937 rng(5);
    for (size_t alphabet : {3, 8, 9, 20, 64, 65, 150, 400}) {
        for (int list = 0; list < 12; ++list) {
            engine::Singletons::destroyAll();
            const std::vector<char16_t> chars = scatteredChars(alphabet, rng);
            auto word = [&](size_t maxLen) {
                std::u16string w;
                const size_t len = 1 + rng() % maxLen;
                while (w.size() < len) w += chars[rng() % chars.size()];
                return w;
            };
            std::vector<std::u16string> forbidden, whitelist;
            for (size_t k = 0, count = 1 + rng() % (2 * alphabet + 20); k < count; ++k) forbidden.push_back(word(4));
            for (size_t k = 0, count = rng() % (alphabet + 5); k < count; ++k) whitelist.push_back(word(4));
            std::vector<std::string> role, ignore;
            for (const auto& w : forbidden) role.push_back(Utf16::toUtf8(w));
            for (const auto& w : whitelist) ignore.push_back(Utf16::toUtf8(w));
            words("role", role);
            words("ignoreRoleName", ignore);
            const PlainFilter plain(forbidden, whitelist);
            FilterText* f = FilterText::GetInstance();
            for (int t = 0; t < 40; ++t) {
                // Listed words and single characters, then no character repeated at once.
                std::u16string pieces;
                for (int p = 0, count = 1 + static_cast<int>(rng() % 8); p < count; ++p) {
                    const int kind = static_cast<int>(rng() % 3);
                    if (kind == 0) pieces += forbidden[rng() % forbidden.size()];
                    else if (kind == 1 && !whitelist.empty()) pieces += whitelist[rng() % whitelist.size()];
                    else pieces += chars[rng() % chars.size()];
                }
                std::u16string text;
                for (char16_t c : pieces)
                    if (text.empty() || text.back() != c) text += c;
                bool invalid = false;
                const std::u16string expected = plain.mask(text, invalid);
                const std::string utf8 = Utf16::toUtf8(text);
                ASSERT_EQ(masked(utf8), Utf16::toUtf8(expected)) << alphabet << " " << utf8;
                ASSERT_EQ(f->IsInvalid(utf8, false, 0), invalid) << alphabet << " " << utf8;
            }
        }
    }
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
