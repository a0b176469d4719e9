// Day and night: the state from the server's flags or clock, the switch's start and end
// events, the pre-loading of the shown scene's lightmap for the new state through the real
// loader, and switches abandoned by a scene change or refused by the loader.
#include "LightingFixture.h"

namespace {

using LightingState = LightingFixture;

// Each row starts undecided, sets flags and clock, and expects 1 for day or 2 for night. Without
// flags the clock alone decides: 8:00:00 to 17:59:59 is day, so 7:59:59 and 18:00:00 both give 2.
// One flag that is set beats the clock, but with both set the clock decides again: 10:00 gives 1
// and 3:00 gives 2. The text "1" and the number 0.6 count as set, while "x" does not.
TEST_F(LightingState, TheStateComesFromTheFlagsOrTheClock) {
    struct Case {
        const char* flags;
        int h, m, s;
        int32_t state;
    } cases[] = {
        {"{}", 7, 59, 59, 2},
        {"{}", 8, 0, 0, 1},
        {"{}", 17, 59, 59, 1},
        {"{}", 18, 0, 0, 2},
        {R"({"LightingMapDayTimeShow":1})", 22, 0, 0, 1},
        {R"({"LightingMapNightShow":"1"})", 10, 0, 0, 2},
        {R"({"LightingMapDayTimeShow":1,"LightingMapNightShow":1})", 10, 0, 0, 1},
        {R"({"LightingMapDayTimeShow":1,"LightingMapNightShow":1})", 3, 0, 0, 2},
        {R"({"LightingMapDayTimeShow":0.6,"LightingMapNightShow":"x"})", 3, 0, 0, 1},
        // Flags beyond the int range are not 1: they never wrap onto it.
        {R"({"LightingMapDayTimeShow":4294967297})", 3, 0, 0, 2},
        {R"({"LightingMapNightShow":-4294967295})", 10, 0, 0, 1},
        {R"({"LightingMapDayTimeShow":1e300})", 3, 0, 0, 2},
    };
    for (auto& c : cases) {
        auto* m = LightingMapManager::getInstance();
        // The manager is a singleton, so the state left by the previous row is wiped before the
        // next one is decided.
        m->lightMapIdx = -1;
        setFlags(c.flags);
        setClock(c.h, c.m, c.s);
        m->init();
        EXPECT_EQ(m->lightMapIdx, c.state) << c.flags << " " << c.h << ":" << c.m << ":" << c.s;
        EXPECT_EQ(m->isDayTime(), c.state == 1);
    }
}

// The flip goes by isDayTime(), which is false while the state is undecided, so the first flip
// lands on 1 and not on 2.
TEST_F(LightingState, ASwitchPostsOneStartAndOneEndAndInitTwiceNothing) {
    auto* m = LightingMapManager::getInstance();
    EXPECT_FALSE(m->isDayTime()) << "undecided counts as night";
    MsgUtil::callFunc("changeDayOrNightHandler", std::any());
    EXPECT_EQ(m->lightMapIdx, 1) << "the first flip gives day";
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0], (std::pair<std::string, int32_t>{START, 1}));
    EXPECT_EQ(events[1], (std::pair<std::string, int32_t>{END, 1})) << "no shown scene: the switch ends at once";
    events.clear();
    setFlags("{}");
    setClock(12, 0, 0);
    m->init();
    EXPECT_TRUE(events.empty()) << "already day";
    // 20:00 differs from the day state, so the first init() switches to 2. The second finds 2
    // already in place and posts nothing, which keeps both counts at one.
    setClock(20, 0, 0);
    m->init();
    m->init();
    EXPECT_EQ(count(START), 1);
    EXPECT_EQ(count(END), 1);
    EXPECT_EQ(m->lightMapIdx, 2);
}

// Shows scene 1020 by day, with one bundle for each state, so that a single flip has to fetch the
// night bundle.
class LightingSwitch : public LightingFixture {
protected:
    void SetUp() override {
        LightingFixture::SetUp();
        lua(R"(local s = require("tb_scene"); s[1020] = { sceneResId = "duo" }
               local r = require("tb_scene_res")
               r.duo = { srcName = "town", sceneModel = "Town01", daytimeLightMapSrc = "lmd", nightLightMapSrc = "lmn" })");
        const std::string desc = R"({"LightMaps":{}})";
        lightmapBundle("/maps/lmd.ab", {"d_daytime"}, desc);
        lightmapBundle("/maps/lmn.ab", {"d_night"}, desc);
        // Day is set before the scene opens, because the scene picks its lightmap by the current
        // state. The wait below lasts until the day bundle is really in place, and events up to
        // then are dropped so the tests count only their own switch.
        LightingMapManager::getInstance()->lightMapIdx = 1;
        loader = openLoaded(1020);
        ASSERT_TRUE(loader);
        ASSERT_TRUE(run([&] { return loader->lightMapSrc() == "/maps/lmd.ab"; }));
        events.clear();
    }
    std::shared_ptr<SceneBaseCreater> loader;
};

TEST_F(LightingSwitch, TheNightBundleIsLoadedBeforeTheSwitchEndsAndTheSceneThenTakesIt) {
    auto* m = LightingMapManager::getInstance();
    MsgUtil::callFunc("changeDayOrNightHandler", std::any());
    EXPECT_EQ(m->lightMapIdx, 2);
    // The state flips at once, but the path stays in the list until the loader answers, and that
    // holds back the end event.
    EXPECT_EQ(m->loadLightmapList(), std::vector<std::string>{"/maps/lmn.ab"});
    EXPECT_EQ(count(END), 0) << "waits for the bundle";
    ASSERT_TRUE(run([&] { return count(END) > 0; }));
    EXPECT_TRUE(m->loadLightmapList().empty());
    ASSERT_TRUE(run([&] { return loader->lightMapSrc() == "/maps/lmn.ab"; })) << "the scene refreshed to night";
    // Further frames would reveal a second start or end posted after the scene has taken the night
    // bundle.
    for (int i = 0; i < 20; ++i) sceneFrame();
    EXPECT_EQ(count(START), 1);
    EXPECT_EQ(count(END), 1);
    EXPECT_EQ(events.back().second, 2);
}

TEST_F(LightingSwitch, ACachedBundleEndsTheSwitchInsideTheCall) {
    // The bundle is loaded beforehand and lp is kept for the whole test, so the checks can follow
    // the call without running a frame.
    auto lp = loadLp("/maps/lmn.ab");
    ASSERT_TRUE(lp);
    MsgUtil::callFunc("changeDayOrNightHandler", std::any());
    EXPECT_EQ(count(END), 1) << "answered from the cache at once";
    EXPECT_TRUE(LightingMapManager::getInstance()->loadLightmapList().empty());
}

TEST_F(LightingSwitch, ASceneShownMeanwhileEndsTheSwitchAndTheLateLoadPostsNothing) {
    auto* m = LightingMapManager::getInstance();
    MsgUtil::callFunc("changeDayOrNightHandler", std::any());
    ASSERT_EQ(m->loadLightmapList().size(), 1u);
    MsgUtil::callFunc("SCENE_SHOW", std::any(int32_t{1020}));
    EXPECT_TRUE(m->loadLightmapList().empty());
    EXPECT_EQ(count(END), 1) << "abandoned: the switch is closed";
    EXPECT_FALSE(m->bChangeLightState());
    // The load started by the flip may still answer during these frames. Its path has already left
    // the list, so the end count must stay at one.
    for (int i = 0; i < 60; ++i) sceneFrame();
    EXPECT_EQ(count(END), 1);
}

TEST_F(LightingState, APathTheLoaderRefusesLeavesTheQueueAtOnce) {
    lua(R"(local s = require("tb_scene"); s[1021] = { sceneResId = "gone" }
           require("tb_scene_res").gone = { srcName = "town", sceneModel = "Town01", nightLightMapSrc = "gone" })");
    auto* lm = LoadManager::getInstance();
    // No bundle is made for this path, so every request fails. Each failure is awaited before the
    // next request, which gives three separate failures, and the delegate writes to a local of
    // this iteration.
    for (int i = 0; i < 3; ++i) {
        bool failed = false;
        lm->LoadLightMap("/maps/gone.ab", nullptr, std::any(),
                         ErrorDelegate([&](LoadRequest*, const std::any&) { failed = true; }), nullptr, 1, 60, false,
                         false);
        ASSERT_TRUE(run([&] { return failed; }));
    }
    // Starting from day makes the flip ask for the night source, the refused path.
    LightingMapManager::getInstance()->lightMapIdx = 1;
    ASSERT_TRUE(openLoaded(1021));
    events.clear();
    MsgUtil::callFunc("changeDayOrNightHandler", std::any());
    EXPECT_TRUE(LightingMapManager::getInstance()->loadLightmapList().empty()) << "refused after three failures";
    EXPECT_EQ(count(END), 1);
}

}  // namespace
