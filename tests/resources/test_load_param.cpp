// Load results on their own: holder counts, the disposal test, zip entries, the font
// registry, pivot codes and the render-pipeline settings.
#include <gtest/gtest.h>

#include <zip.h>

#include <cmath>

#include "engine/Font.h"
#include "engine/Player.h"
#include "engine/QualitySettings.h"
#include "engine/RenderPipelineAsset.h"
#include "engine/Singletons.h"
#include "resources/KRPResManager.h"
#include "resources/LoadParam.h"
#include "resources/ZipLoadParam.h"
#include "ui/widgets/MyUISettings.h"
#include "ui/widgets/UIUtils.h"

namespace {

// Gives each test new singletons and a player driven by a manual clock. Singletons are destroyed
// before and after, so fonts or settings registered by one test cannot reach the next. The player
// goes before the singletons in TearDown.
class LoadParamTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Singletons::destroyAll();
        player = std::make_unique<engine::Player>(clock);
    }
    void TearDown() override {
        player.reset();
        engine::Singletons::destroyAll();
    }
    // Declared before the player, which is constructed from it, so it also outlives the player.
    engine::ManualClock clock;
    std::unique_ptr<engine::Player> player;
};

TEST_F(LoadParamTest, TakingTwiceAndGivingBackOnceKeepsOneReferenceAndTheLastUseTime) {
    LoadParam lp;
    // A mark that differs from the clock, which starts at 0 and reaches 3 below. If a give-back
    // stored the time too early, the 5 would be lost.
    lp.lastUseTime = 5;
    lp.getOut("a");
    lp.getOut("a");
    clock.advance(3);
    lp.returnTo("a");
    EXPECT_EQ(lp.getReferenceNum(), 1);
    EXPECT_FLOAT_EQ(lp.lastUseTime, 5);
    // A holder that took nothing changes neither the count nor the time.
    lp.returnTo("nobody");
    EXPECT_FLOAT_EQ(lp.lastUseTime, 5);
    lp.returnTo("a");
    EXPECT_FALSE(lp.haveEle());
    // Giving back the last reference stores the current clock time, 3.
    EXPECT_FLOAT_EQ(lp.lastUseTime, 3);
}

TEST_F(LoadParamTest, DisposalTestHonoursKeepTimeHoldersAndRemoveAll) {
    struct Case {
        float keep;
        bool held;
        bool checkNoUse, removeAll;
        double elapsed;
        bool expected;
    };
    // A negative keep time blocks disposal even with removeAll. A holder blocks it too, unless
    // removeAll is set. With checkNoUse an unheld result goes at once, without waiting for its
    // keep time. Otherwise the elapsed time decides and the limit is inclusive: with 20 s to keep,
    // 19.9 stays and 20 goes.
    const Case cases[] = {
        {-1, false, true, true, 999, false}, {-5, false, false, false, 999, false}, {20, true, true, false, 999, false},
        {20, true, false, true, 999, true},  {20, false, true, false, 0, true},     {20, false, false, false, 19.9, false},
        {20, false, false, false, 20, true}, {0, false, false, false, 0, true},
    };
    for (const Case& c : cases) {
        LoadParam lp;
        lp.setKeepTime(c.keep);
        // The clock runs on from row to row, so the last use is set to now and the elapsed time
        // counts from there.
        lp.lastUseTime = static_cast<float>(clock.now());
        if (c.held) lp.getOut("h");
        clock.advance(c.elapsed);
        EXPECT_EQ(lp.checkDispose(c.checkNoUse, c.removeAll), c.expected) << c.keep << " " << c.elapsed;
    }
}

TEST_F(LoadParamTest, DestroyedResultHasNoReferenceMap) {
    LoadParam lp;
    lp.getOut("a");
    lp.Destroy(false);
    // Taking a destroyed result must have no effect; the count below stays 0 instead of a new map
    // being started.
    lp.getOut("a");
    EXPECT_FALSE(lp.haveEle());
    EXPECT_EQ(lp.getReferenceNum(), 0);
    EXPECT_FALSE(lp.checkRes());
}

// Builds an archive in memory and returns its bytes. Entry data must be text without zero bytes,
// because it is copied with strdup while the full string size is passed on.
std::vector<uint8_t> makeZip(const std::vector<std::pair<std::string, std::string>>& entries) {
    zip_error_t ze;
    zip_error_init(&ze);
    zip_source_t* src = zip_source_buffer_create(nullptr, 0, 0, &ze);
    zip_t* za = zip_open_from_source(src, ZIP_TRUNCATE, &ze);
    // zip_close gives up the archive's reference to the source. This extra one keeps the buffer
    // alive so that it can be read back, and zip_source_free below releases it.
    zip_source_keep(src);
    for (const auto& [name, data] : entries) {
        // libzip frees only a buffer with bytes in it: an empty entry gets none.
        auto* s = data.empty() ? zip_source_buffer(za, nullptr, 0, 0)
                               : zip_source_buffer(za, strdup(data.c_str()), data.size(), 1);
        // On success the archive owns the entry's source. The overwrite flag concerns equal full
        // names, so a/b/x.bin and c/x.bin both stay in the archive.
        zip_file_add(za, name.c_str(), s, ZIP_FL_OVERWRITE);
    }
    // libzip writes the archive into the source at this point, so reading has to come after it.
    zip_close(za);
    zip_source_open(src);
    // The position at the end is the size; the second seek goes back to the start for the read.
    zip_source_seek(src, 0, SEEK_END);
    auto size = zip_source_tell(src);
    zip_source_seek(src, 0, SEEK_SET);
    std::vector<uint8_t> out(static_cast<size_t>(size));
    zip_source_read(src, out.data(), out.size());
    zip_source_close(src);
    zip_source_free(src);
    zip_error_fini(&ze);
    return out;
}

TEST_F(LoadParamTest, ZipEntriesAreKeptByFileNameAndALaterOneWins) {
    std::map<std::string, std::vector<uint8_t>> out;
    std::string error;
    // Both x.bin entries share one key once the folders are dropped, and the folder entry d/ adds
    // nothing, so one result is left.
    ASSERT_TRUE(ZipLoadParam::unpack(makeZip({{"a/b/x.bin", "first"}, {"c/x.bin", "second"}, {"d/", ""}}), out, error))
        << error;
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(std::string(out["x.bin"].begin(), out["x.bin"].end()), "second");
    // Has the right signature but ends in the middle of the header, so unpacking must report
    // failure.
    std::vector<uint8_t> junk{'P', 'K', 3, 4, 1, 2, 3};
    std::map<std::string, std::vector<uint8_t>> none;
    EXPECT_FALSE(ZipLoadParam::unpack(junk, none, error));
}

std::shared_ptr<engine::Font> font(const std::string& name) {
    auto f = std::make_shared<engine::Font>();
    f->setName(name);
    return f;
}

TEST_F(LoadParamTest, FontsAreFoundByNameWithTheDefaultFontAsFallBack) {
    auto* s = MyUISettings::instance();
    // Without a default font an unknown name gives null.
    EXPECT_FALSE(s->getFontByName("none"));
    auto yahei = font("yahei_font");
    s->setFontStyle("", yahei);
    auto a = font("a");
    s->setFontStyle("a", a);
    // A second font under a name already in use does not replace the first, as the lookup below
    // shows.
    s->setFontStyle("a", font("a2"));
    s->setFontStyle("b", font("b"));
    EXPECT_EQ(s->getFontByName("a"), a);
    EXPECT_EQ(s->getFontByName("never"), yahei);
    EXPECT_EQ(s->getFontByName(""), yahei);
    std::vector<std::string> gone{"a", "b"};
    // Destroys the fonts of the listed names and removes them, after which "a" falls back to the
    // default font, which is not in the list and stays alive.
    s->dispose(&gone);
    EXPECT_TRUE(a->isDestroyed());
    EXPECT_EQ(s->getFontByName("a"), yahei);
    EXPECT_FALSE(yahei->isDestroyed());
}

TEST_F(LoadParamTest, PivotCodesGiveTheirPointsAndUnknownOnesTheCentre) {
    struct Case {
        int32_t code;
        engine::Vector2 p;
    };
    // The known rows fit a grid of three columns counted from the top left: x is code % 3 halves
    // and y is 1 minus code / 3 halves. Code 8 gives column 2 and row 2, so (1, 0). The codes 9,
    // 12 and -1 lie outside it.
    for (const Case& c : {Case{0, {0, 1}}, Case{4, {0.5f, 0.5f}}, Case{6, {0, 0}}, Case{8, {1, 0}}, Case{9, {0.5f, 0.5f}},
                          Case{12, {0.5f, 0.5f}}, Case{-1, {0.5f, 0.5f}}})
        EXPECT_EQ(UIUtils::pointOf(c.code), c.p) << c.code;
}

TEST_F(LoadParamTest, PipelineSettingsSwitchOnlyOnOneAndCountsTruncate) {
    auto asset = std::make_shared<engine::RenderPipelineAsset>("universal");
    asset->setName("high");
    engine::QualitySettings::setRenderPipeline(asset);
    auto* krp = KRPResManager::instance();
    // The count is cut to 4, not rounded to 5.
    krp->updateKRPSetting("msaaSampleCount", 4.7f);
    // A switch goes on for 1 alone, so 0.5 leaves it off; renderScale below keeps its fraction.
    krp->updateKRPSetting("supportsHDR", 0.5f);
    krp->updateKRPSetting("renderScale", 0.75f);
    krp->updateKRPSetting("unknownKey", 1);
    EXPECT_EQ(asset->number("msaaSampleCount"), 4);
    EXPECT_FALSE(asset->setting("supportsHDR"));
    EXPECT_FLOAT_EQ(static_cast<float>(asset->number("renderScale")), 0.75f);
    EXPECT_FALSE(asset->hasNumber("unknownKey"));
    EXPECT_EQ(krp->getRenderPipelineNameByQualityLv(-1).value_or(""), "high");
    auto other = std::make_shared<engine::RenderPipelineAsset>("other");
    engine::QualitySettings::setRenderPipeline(other);
    // The value 1 would turn the switch on, but this asset was constructed as "other" and not
    // "universal", so nothing is stored.
    krp->updateKRPSetting("supportsHDR", 1);
    EXPECT_FALSE(other->hasSetting("supportsHDR"));
}

}  // namespace
