/*
 * Checks a cache of texts: a text is built at the first request for its key and handed back
 * afterwards whatever parts the caller passes. Some tests compare addresses as well as contents,
 * because callers get references and may hold them while more entries arrive. linkStr is tested
 * directly, without the cache, and the last test covers the list of event names.
 */
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/EventsDefine.h"
#include "core/StringCache.h"
#include "engine/Singletons.h"
#include "update/UrlManager.h"

namespace {

class StringCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Singletons::destroyAll();
        // Fetched after destroyAll, since a pointer taken earlier would refer to the destroyed
        // instance.
        cache_ = StringCache::getInstance();
    }
    void TearDown() override { engine::Singletons::destroyAll(); }
    StringCache* cache_ = nullptr;
    StringCache& cache() { return *cache_; }
};

TEST_F(StringCacheTest, NumberTextIsMadeOnceAndTheSameObjectAfterwards) {
    const std::string& first = cache().getNumStr(-5);
    EXPECT_EQ(first, "-5");
    cache().getNumStr(12);
    // Further entries go in so that the address check below also covers a cache that has grown.
    cache().getNumStr(1 << 30);
    EXPECT_EQ(&cache().getNumStr(-5), &first);
    // The smallest value has no positive counterpart in 32 bits, so a conversion that negates
    // first would overflow.
    EXPECT_EQ(cache().getNumStr(INT32_MIN), "-2147483648");
}

TEST_F(StringCacheTest, TypeAndSubtypeShareOneKeySpace) {
    const std::string& built = cache().getCacheString(7, 3, StringCache::LINK_STR_NONE, {"first"});
    // Both calls mean key 7003, once as 7 * 1000 + 3 and once as 0 * 1000 + 7003, so the second
    // gets the text of the first.
    const std::string& again = cache().getCacheString(0, 7003, StringCache::LINK_STR_NONE, {"second"});
    EXPECT_EQ(built, "first");
    EXPECT_EQ(&again, &built);
}

TEST_F(StringCacheTest, CachedTextIgnoresLaterParts) {
    EXPECT_EQ(cache().getCacheString("k", StringCache::LINK_STR_Profile, {"a", "b"}), "ab");
    EXPECT_EQ(cache().getCacheString("k", StringCache::LINK_STR_Profile, {"c"}), "ab");
    // The pair is a key of its own and doesn't meet the single key "k", which already holds "ab".
    EXPECT_EQ(cache().getCacheString("k", "s", StringCache::LINK_STR_Profile, {"x"}), "x");
    EXPECT_EQ(cache().getCacheString("k", "s", StringCache::LINK_STR_Profile, {"y"}), "x");
}

TEST_F(StringCacheTest, LinkTypesBuildTheirTexts) {
    struct Case {
        int32_t linkType;
        std::vector<std::string> parts;
        std::string expected;
    };
    // Profile joins its parts, Format puts the later parts into the numbered places of the first,
    // and 99 gives the first part just as NONE does.
    const Case cases[] = {
        {StringCache::LINK_STR_Profile, {"a", "", "b", "c"}, "abc"},
        {StringCache::LINK_STR_Format, {"{1} of {2}", "3", "5"}, "3 of 5"},
        {StringCache::LINK_STR_NONE, {"only", "ignored"}, "only"},
        {StringCache::LINK_AUDIO_URL, {"bgm_denglu"}, UrlManager::GetAudioPath("bgm_denglu")},
        {StringCache::LINK_IMG_URL, {"icon/a.png"}, UrlManager::GetImagesPath("icon/a.png")},
        {99, {"first", "second"}, "first"},
        {StringCache::LINK_STR_Profile, {}, ""},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.linkType);
        EXPECT_EQ(StringCache::linkStr(tc.linkType, tc.parts), tc.expected);
    }
}

TEST_F(StringCacheTest, MissingFirstPartThrowsAndCachesNothing) {
    EXPECT_THROW(cache().getCacheString("k", StringCache::LINK_AUDIO_URL, {}), std::out_of_range);
    // Had the failed call left an empty text under "k", that would come back here instead of
    // "later".
    EXPECT_EQ(cache().getCacheString("k", StringCache::LINK_STR_NONE, {"later"}), "later");
}

TEST_F(StringCacheTest, PairCacheResetAndPresence) {
    EXPECT_FALSE(cache().checkInDstr("k", "s"));
    // Resetting a pair that isn't cached must not create it.
    cache().resetString("k", "s", "ignored");
    EXPECT_FALSE(cache().checkInDstr("k", "s"));

    const std::string& text = cache().getCacheString("k", "s", StringCache::LINK_STR_NONE, {"old"});
    EXPECT_TRUE(cache().checkInDstr("k", "s"));
    EXPECT_FALSE(cache().checkInDstr("k", "other"));
    cache().resetString("k", "s", "new");
    // The reference was taken before the reset, so the text must be replaced in place and not in a
    // new entry.
    EXPECT_EQ(text, "new");
    EXPECT_EQ(cache().getCacheString("k", "s", StringCache::LINK_STR_NONE, {"unused"}), "new");
}

TEST(EventsDefineTest, EveryNameIsItsOwnTextListedOnceInDeclarationOrder) {
    const auto& names = EventsDefine::allNames();
    EXPECT_EQ(names.front(), "UPDATE_END");
    EXPECT_EQ(names.back(), "SCROLLRECT_MOVING");
    EXPECT_EQ(EventsDefine::UPDATE_END, "UPDATE_END");
    EXPECT_EQ(EventsDefine::SOCKET_CONNECTFAIL_TIPS, "SOCKET_CONNECTFAIL_TIPS");
    EXPECT_EQ(EventsDefine::LIGHTMAP_DATTIMEORNIGHT_STARTCHANGE, "LIGHTMAP_DATTIMEORNIGHT_STARTCHANGE");
    // A set drops duplicates, so equal sizes mean that no name is listed twice.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
    const std::vector<std::string> head(names.begin(), names.begin() + 3);
    EXPECT_EQ(head, (std::vector<std::string>{EventsDefine::UPDATE_END, EventsDefine::SINGLESER_UPDATE_END,
                                              EventsDefine::WIN_SHOW_HIDE}));
}

}  // namespace
