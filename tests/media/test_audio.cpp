/*
 * Drives audio items natively and through Lua on a clock that tests move by hand, and compares
 * volume, position, timer state, log lines and script callbacks with worked values. The fixture
 * serves a sound bundle, owns the parent object of the items and creates the Lua state on first
 * use. A test usually builds an item around a silent clip, issues a call, moves time with step or
 * stepFor, and then reads the state. Load tests pump frames until the bundle has arrived. The
 * order inside a frame matters: clock, player, loader, then the timer list.
 */
#include <cmath>
#include <functional>

#include "core/FrameTimerManager.h"
#include "core/LogManager.h"
#include "engine/AudioSource.h"
#include "media/AudioDefine.h"
#include "media/AudioItem.h"
#include "media/MediaBindings.h"
#include "resources/BundleFixture.h"
#include "script/engine/EngineBindings.h"
#include "luabind/Stack.h"
#include "support/BoundLua.h"

namespace {

// Shared ground for the audio tests. Items receive the holder as a raw pointer, so the fixture
// keeps it alive for the whole test, while the sink gathers engine log lines for logged() to
// search.
class AudioTest : public BundleFixture {
protected:
    void SetUp() override {
        BundleFixture::SetUp();
        // The sink captures this and appends to logs, so the text of engine messages can be
        // checked after the call that caused them.
        engine::Debug::setSink([this](engine::LogType, const std::string& text) { logs.push_back(text); });
        serve("/audio/sound.ab", "sound");
        player->runFrame();
    }
    void TearDown() override {
        // The Lua state goes first, so items still held by script globals are let go before the
        // base fixture takes down what they were running on.
        lua.reset();
        BundleFixture::TearDown();
    }
    /// One frame of dt seconds with the loader's step and the timer list, as the start-up runs them.
    void step(double dt) {
        // Automatic clock movement is switched off so that a frame is worth exactly dt; otherwise
        // the player would add time of its own and the worked times below would not hold.
        player->setAdvanceClockPerFrame(false);
        clock.advance(dt);
        player->runFrame();
        loader->OnFrame(0);
        // The timer list runs last, after the clock has moved and the player has had its frame, so
        // timed work such as fades sees the new time within the same step.
        FrameTimerManager::getInstance()->frameHandle();
    }
    // Runs enough frames of dt to cover the given seconds, rounding up: 0.07 at 0.01 gives 7
    // frames. The margin of 1e-9 absorbs the rounding error of repeated addition, which could
    // leave t just under the limit and add one frame too many.
    void stepFor(double seconds, double dt = 0.01) {
        for (double t = 0; t < seconds - 1e-9; t += dt) step(dt);
    }
    /// Frames without moving the clock until the item has loaded.
    bool waitLoaded(AudioItem& a) {
        // The timer list is deliberately left out of this loop and the clock stands still, so the
        // time spent waiting for the network does not show up in positions or fades.
        player->setAdvanceClockPerFrame(false);
        // The bound of 400 rounds turns a load that never finishes into a false result instead of
        // a hanging test.
        for (int i = 0; i < 400 && a.isLoading(); ++i) {
            engine::WebRequests::waitForActivity(5);
            player->runFrame();
            loader->OnFrame(0);
        }
        return !a.isLoading();
    }
    // Builds an item that needs no loading. Clips have 100 samples per second, so a length of 0.5
    // becomes 50 samples; fractions of a sample are cut off by the cast.
    std::shared_ptr<AudioItem> itemWithClip(float length) {
        auto a = std::make_shared<AudioItem>(holder.get());
        auto c = engine::AudioClip::create("c", static_cast<int>(length * 100), 1, 100, false);
        a->setClip(c);
        return a;
    }
    // The Lua state is made on the first call, so tests without scripts never pay for it. Later
    // calls return the same state, which is why globals set in one run are visible in the next.
    BoundLua& L() {
        if (!lua)
            lua = std::make_unique<BoundLua>(std::vector<BoundLua::Queue>{EngineBindings::queue, MediaBindings::queue});
        return *lua;
    }
    // Publishes the item under a global name. lua_setglobal pops the pushed value, so the stack
    // ends as it began, and a second call with the same name replaces the earlier item.
    void setGlobal(const char* name, const std::shared_ptr<AudioItem>& a) {
        lua_State* s = L().st->L();
        luabind::push(s, a);
        lua_setglobal(s, name);
    }
    bool logged(const std::string& part) const {
        for (auto& l : logs)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }

    std::shared_ptr<engine::SceneObject> holder = engine::SceneObject::create("AudioSound");
    std::unique_ptr<BoundLua> lua;
    std::vector<std::string> logs;
};

// The curve is 1.05 to the power of t, minus 1. After 5 s that is about 0.276; it reaches 1 where
// 1.05^t is 2, at about 14.2 s. So the check at 14.1 s still finds a volume just under 1 (about
// 0.99), and the one at 14.3 s finds it held at 1 with the fade and its timer ended.
TEST_F(AudioTest, FadeInFollowsTheExponentialCurveAndReachesOneAfterAbout14Seconds) {
    auto a = itemWithClip(100);
    a->setVolume(0);
    a->fadeIn(1);
    stepFor(5);
    EXPECT_NEAR(a->volume(), std::pow(1.05f, 5.0f) - 1, 0.01);
    stepFor(9.1);
    EXPECT_LT(a->volume(), 1.0f);
    stepFor(0.2);
    EXPECT_FLOAT_EQ(a->volume(), 1.0f);
    EXPECT_EQ(a->fadeType(), 0);
    EXPECT_FALSE(a->timerOn());
}

TEST_F(AudioTest, FadeOutTakesTwentyStepsAtLeastATenthApartThenMutes) {
    auto a = itemWithClip(100);
    a->setVolume(1);
    a->fadeOut();
    int steps = 0;
    float last = 1;
    // At most 400 frames of 0.01 s, or 4 s, are run, twice the time the fade needs, so a fade that
    // never ends fails the checks instead of looping for ever.
    for (int i = 0; i < 400 && a->fadeType() != 0; ++i) {
        step(0.01);
        // Steps are counted by changes of the volume, because most frames fall between two steps
        // and leave it alone. Twenty steps at least 0.1 s apart need 2 s.
        if (a->volume() != last) ++steps;
        last = a->volume();
    }
    EXPECT_EQ(steps, 20);
    EXPECT_GE(clock.now(), 2.0);
    EXPECT_FLOAT_EQ(a->volume(), 0);
    EXPECT_TRUE(a->mute());
}

TEST_F(AudioTest, FadeComparesWithTheLastTargetAndZeroOnSilenceOnlyMutes) {
    auto a = itemWithClip(100);
    a->setVolume(1);
    a->fade(0.5f);  // last target 0: a fade up whose first step overshoots to 0.5
    // The fade type is 1 while the volume goes up, 2 while it goes down and 0 when no fade runs.
    // The direction comes from comparing 0.5 with the previous target, not with the present volume
    // of 1.
    EXPECT_EQ(a->fadeType(), 1);
    step(0.011);
    EXPECT_FLOAT_EQ(a->volume(), 0.5f);
    auto b = itemWithClip(100);
    b->setVolume(0);
    b->play();
    // The volume is already 0, so there is nothing to step through: the item is muted at once, no
    // fade starts, and playback goes on silently.
    b->fade(0, true);
    EXPECT_TRUE(b->mute());
    EXPECT_EQ(b->fadeType(), 0);
    EXPECT_TRUE(b->isPlaying());
}

// Numbers from native callers, or written into the public fade settings, that a fade could
// never arrive at: each fade ends (or never starts), the timer goes off and the volume stays
// a volume.
TEST_F(AudioTest, AFadeOrStartThatCouldNeverEndEndsAndTheVolumeStaysAVolume) {
    const float nan = std::nanf("");
    // One disturbance and its result: act is applied to an item playing at volume 0.6, and volume
    // is what must be left when time has passed.
    struct Case {
        const char* name;
        std::function<void(AudioItem&)> act;
        float volume;
    };
    // The zero interval and zero rate are written before the fade starts, the extreme targets
    // after it has started, so both the start of a fade and its running steps have to cope. A NaN
    // leaves the 0.6 untouched.
    const Case cases[] = {
        {"setVolume NaN", [&](AudioItem& a) { a.setVolume(nan); }, 0.6f},
        {"stopFade NaN", [&](AudioItem& a) { a.stopFade(nan); }, 0.6f},
        {"fade NaN", [&](AudioItem& a) { a.fade(nan, true); }, 0.6f},
        {"fade down, step interval 0", [](AudioItem& a) { a.delay = 0; a.fadeOut(); }, 0},
        {"fade down, step rate 0", [](AudioItem& a) { a.rate = 0; a.fadeOut(); }, 0},
        {"fade down, target below 0", [](AudioItem& a) { a.fadeOut(); a.endVolume = -1e30f; }, 0},
        {"fade up, target above 1", [](AudioItem& a) { a.fadeIn(1); a.endVolume = 1e30f; }, 1},
        {"start delay infinite", [](AudioItem& a) { a.play(0, INFINITY); }, 0.6f},
    };
    for (const auto& c : cases) {
        auto a = itemWithClip(100);
        a->setVolume(0.6f);
        a->play();
        c.act(*a);
        // 160 frames of 0.05 s give 8 s, well beyond the 2 s of an ordinary fade down.
        stepFor(8, 0.05);
        EXPECT_EQ(a->fadeType(), 0) << c.name;
        EXPECT_FALSE(a->timerOn()) << c.name;
        EXPECT_FLOAT_EQ(a->volume(), c.volume) << c.name;
        // Playing must be true in the infinite delay case too: the item may not be left waiting
        // for a start that never comes.
        EXPECT_TRUE(a->isPlaying()) << c.name;
        a->dispose();
    }
}

// A script's volume and fade targets are clamped to 0..1, so the infinities (a ratio with a
// divisor of 0) reach an end; NaN, which no clamp answers, is refused at the call.
TEST_F(AudioTest, ScriptVolumesAndFadeTargetsTakeTheInfinitiesAtTheirEnds) {
    // The three numbers are read straight after the script call, with no frame in between, so a
    // fade case still shows the old volume of 0.6 beside its new target.
    struct Case {
        const char* code;
        float volume;     // the source volume after the call
        float endVolume;  // the fade's target after the call
        int fadeType;
    };
    // Writing the volume or stopping a fade leaves the target at 0 and starts no fade. For
    // fade(1/0) the target is clamped to 1, which lies above the last target 0, so the type is 1.
    const Case cases[] = {
        {"a.volume = 1/0", 1, 0, 0},
        {"a.volume = -1/0", 0, 0, 0},
        {"a.volume = 1e300", 1, 0, 0},
        {"a:stopFade(-1/0)", 0, 0, 0},
        {"a:fade(1/0)", 0.6f, 1, 1},
        {"a:fade(-1/0, true)", 0.6f, 0, 2},
        {"a:fadeIn(1/0)", 0.6f, 1, 1},
    };
    for (const auto& c : cases) {
        auto a = itemWithClip(100);
        a->setVolume(0.6f);
        setGlobal("a", a);
        L().run(c.code);
        EXPECT_FLOAT_EQ(a->volume(), c.volume) << c.code;
        EXPECT_FLOAT_EQ(a->endVolume, c.endVolume) << c.code;
        EXPECT_EQ(a->fadeType(), c.fadeType) << c.code;
        a->dispose();
    }
    auto a = itemWithClip(100);
    a->setVolume(0.6f);
    setGlobal("a", a);
    // Argument numbers count the object before the colon as the first, so the first value in the
    // parentheses is argument 2.
    L().checkErrors({{"a.volume = 0/0", "number other than nan expected, got nan"},
                     {"a:fade(0/0)", "bad argument #2 to 'fade' (number other than nan expected, got nan)"},
                     {"a:fade(0/0, false)", "bad argument #2 to 'fade' (number other than nan expected, got nan)"},
                     {"a:fadeIn(0/0)", "number other than nan expected, got nan"},
                     {"a:stopFade(0/0)", "number other than nan expected, got nan"}});
    // A refused call must leave no trace: the volume is unchanged and no fade has begun after the
    // five errors.
    EXPECT_FLOAT_EQ(a->volume(), 0.6f);
    EXPECT_EQ(a->fadeType(), 0);
}

// A start position or delay below 0 is 0, so a script's -inf (and numbers below float's range)
// starts at once from the beginning; +inf, past every clip and every wait, and NaN raise.
TEST_F(AudioTest, ScriptStartTimesAndDelaysTakeMinusInfinityAsZero) {
    struct Case {
        const char* code;
        float position;
    };
    // The last case is below what a float can hold (about -3.4e38), so it has to be treated like
    // minus infinity and not as a conversion error.
    const Case cases[] = {
        {"a:play(-1/0)", 0},
        {"a:play(2, -1/0)", 2},
        {"a:play(-1/0, -1/0)", 0},
        {"a:play(-1e39, 0)", 0},
    };
    for (const auto& c : cases) {
        auto a = itemWithClip(100);
        // Starting from a waiting item shows that the script call replaces the pending start: it
        // plays at once, and from its own position instead of 5.
        a->play(5, 3);  // waiting: paused at 5 for 3 s
        setGlobal("a", a);
        L().run(c.code);
        EXPECT_TRUE(a->isPlaying()) << c.code;
        EXPECT_FLOAT_EQ(a->time(), c.position) << c.code;
        a->dispose();
    }
    auto a = itemWithClip(100);
    a->play(5, 3);
    setGlobal("a", a);
    L().checkErrors({{"a:play(1/0)", "bad argument #2 to 'play' (finite number or -inf expected, got inf)"},
                     {"a:play(0, 1/0)", "bad argument #3 to 'play' (finite number or -inf expected, got inf)"},
                     {"a:play(0/0, 0)", "bad argument #2 to 'play' (finite number or -inf expected, got nan)"}});
    // The errors are raised before the item is touched, so the earlier start is still pending,
    // paused at 5.
    EXPECT_FALSE(a->isPlaying());
    EXPECT_FLOAT_EQ(a->time(), 5);
}

TEST_F(AudioTest, AStartRequestedBeforeTheBundleCountsTheWaitingTime) {
    struct Case {
        float at;
        float expected;
    };
    // With a start at 3 and 2 s of waiting the sound begins at 5, as if it had been playing since
    // the call. A start at 0 is the exception and begins at 0 however long the load took.
    for (const Case c : {Case{3, 5}, Case{0, 0}}) {
        auto a = std::make_shared<AudioItem>(holder.get());
        a->setFilePath("sound");
        a->play(c.at);
        // The whole waiting time is spent in this one step; waitLoaded then leaves the clock
        // alone, so the expected position is exact to a thousandth.
        step(2);
        ASSERT_TRUE(waitLoaded(*a));
        EXPECT_TRUE(a->isPlaying()) << c.at;
        EXPECT_NEAR(a->time(), c.expected, 1e-3) << c.at;
        // No clip name was given, and the clip chosen from the bundle is the one called "a".
        EXPECT_EQ(a->clip()->name(), "a");
        a->dispose();
    }
}

TEST_F(AudioTest, ADelayedStartRunsDownAtThePlaybackRate) {
    auto a = itemWithClip(100);
    a->setPlaySpeed(1, 2);
    // The delay of 1.5 runs down at rate 2 and so lasts 0.75 s on the clock. It is still pending
    // after 0.70 s and over after 0.77 s.
    a->play(0, 1.5f);
    EXPECT_FALSE(a->isPlaying());
    // A pending start does not count as an ended one, although nothing is playing in either state.
    EXPECT_FALSE(a->isPlayEnd());
    stepFor(0.7);
    EXPECT_FALSE(a->isPlaying());
    stepFor(0.07);
    EXPECT_TRUE(a->isPlaying());
    EXPECT_FLOAT_EQ(a->audioSource()->pitch, 2);
}

TEST_F(AudioTest, AStartPastTheEndLoopsFromZeroOrEndsWithoutCallback) {
    L().run("ends = 0; t = {}; function t.e() ends = ends + 1 end");
    auto looping = itemWithClip(4);
    looping->setLoop(true);
    // Position 5 lies beyond the 4 s clip. The looping item restarts at 0; it does not wrap to 1.
    looping->play(5);
    EXPECT_TRUE(looping->isPlaying());
    EXPECT_FLOAT_EQ(looping->time(), 0);
    auto once = itemWithClip(4);
    setGlobal("once", once);
    L().run("once:addLuaCallBackFun(t, nil, t.e)");
    // A start exactly at the length already counts as past the end. The item is ended at once, and
    // the end callback stays silent because nothing was played.
    once->play(4);
    EXPECT_FALSE(once->isPlaying());
    EXPECT_TRUE(once->isPlayEnd());
    stepFor(0.1);
    EXPECT_EQ(L().text("ends"), "0");
}

TEST_F(AudioTest, TheEndOfAClipIsReportedOnceAndANewClipWatchesAgain) {
    // The clip lasts 0.5 s, so 0.6 s of frames carry it over its end.
    auto a = itemWithClip(0.5f);
    setGlobal("a", a);
    L().run("ends = 0; t = {}; function t.e(self) ends = ends + 1 end; a:addLuaCallBackFun(t, nil, t.e); a:play()");
    stepFor(0.6);
    EXPECT_EQ(L().text("ends"), "1");
    EXPECT_FALSE(a->timerOn());
    // Playing the same clip again does not arm the end report a second time, so the count stays at
    // 1.
    a->play();
    stepFor(0.6);
    EXPECT_EQ(L().text("ends"), "1");
    // A new clip of 30 samples lasts 0.3 s. Setting it arms the report again, and the count goes
    // to 2.
    a->setClip(engine::AudioClip::create("d", 30, 1, 100, false));
    a->play();
    stepFor(0.4);
    EXPECT_EQ(L().text("ends"), "2");
}

TEST_F(AudioTest, LoadingCallsBackWithItsCodeAndStartsWithoutAPlayCall) {
    L().run(R"(
        codes = {}
        t = {}
        function t.loaded(self, code) codes[#codes + 1] = code end
        ok = AudioItem(SceneObject.new("p"))
        ok:addLuaCallBackFun(t, t.loaded, nil)
        ok:setFilePath("sound", "b")
        bad = AudioItem()
        bad:setParent(SceneObject.new("q"))
        bad:addLuaCallBackFun(t, t.loaded, nil)
        bad:setUrl("/audio/missing.ab")
    )");
    cdn.fault("/audio/missing.ab", LoopbackCdn::Fault::NotFound);
    // Both callbacks have to arrive, one from the load that succeeds and one from the load that
    // fails, before the results are read.
    ASSERT_TRUE(pump([&] { return L().text("#codes") == "2"; }));
    EXPECT_EQ(L().text("ok.isPlaying"), "true");
    EXPECT_EQ(L().text("ok.clip.name"), "b");
    // The two loads may finish in either order, so the codes are sorted before comparing: -1 for
    // the failure, 1 for the success.
    L().run("table.sort(codes)");
    EXPECT_EQ(L().text("table.concat(codes, ',')"), "-1,1");
    EXPECT_EQ(L().text("bad.isEmpty"), "true");
    EXPECT_TRUE(logged("audio loadErr:/audio/missing.ab"));
}

TEST_F(AudioTest, TheSameUrlChangesNothingAndAnotherClipNameSwitchesClips) {
    auto a = std::make_shared<AudioItem>(holder.get());
    a->setFilePath("sound");
    ASSERT_TRUE(waitLoaded(*a));
    stepFor(0.5);
    // Asking for what is already there must not restart anything: the timer stays off and the clip
    // stays.
    a->setFilePath("sound");
    EXPECT_FALSE(a->timerOn());
    EXPECT_EQ(a->clip()->name(), "a");
    // Only the clip name differs and the bundle is already loaded, so the new clip is in place on
    // return, playing from 0, without frames in between.
    a->setFilePath("sound", "b");
    EXPECT_EQ(a->clip()->name(), "b");
    EXPECT_FLOAT_EQ(a->time(), 0);
    EXPECT_TRUE(a->isPlaying());
    // Unsafe paths never reach the loader.
    a->setUrl("../../etc/passwd");
    // The clip that was playing before is gone as well; a refused path leaves an empty item, not
    // the old sound.
    EXPECT_TRUE(a->isEmpty());
    EXPECT_FALSE(a->isLoading());
}

TEST_F(AudioTest, RollOffTakesOnlyDefinedModesAndAPlayFailureIsShownInTheLog) {
    auto a = itemWithClip(10);
    a->setDopplerLevel(0.7f);
    // Mode 3 is not defined, so the call is ignored as a whole and the Doppler level keeps its
    // 0.7. An accepted mode such as 1 sets the Doppler level to 0.
    a->setRollOffVal(3);
    EXPECT_EQ(a->rollOffVal(), 0);
    EXPECT_FLOAT_EQ(a->dopplerLevel(), 0.7f);
    a->setRollOffVal(1);
    EXPECT_EQ(a->rollOffVal(), 1);
    EXPECT_FLOAT_EQ(a->dopplerLevel(), 0);
    // The next start on the source is made to fail. The item catches this, so play returns
    // normally and the failure shows up as a log entry with the position, 2, and the reason.
    a->audioSource()->failNextPlay("device lost");
    a->play(2);
    ASSERT_FALSE(LogManager::list().empty());
    EXPECT_NE(LogManager::list().back().find("audio play err: 2"), std::string::npos);
    EXPECT_NE(LogManager::list().back().find("device lost"), std::string::npos);
}

TEST_F(AudioTest, CleanKeepsTheObjectForReuseAndDisposeEndsTheItemOnce) {
    auto a = itemWithClip(10);
    a->setPosition(1, 2, 3);
    a->fadeIn(1);
    // Cleaning in the middle of a fade stops the timer, hides the object and detaches it from its
    // parent, but the object itself survives for the next use.
    a->clean();
    EXPECT_TRUE(a->isEmpty());
    EXPECT_FALSE(a->timerOn());
    ASSERT_TRUE(a->root());
    EXPECT_FALSE(a->root()->activeSelf());
    EXPECT_EQ(a->root()->parent(), nullptr);
    // Holding a shared pointer keeps the memory valid after dispose, so the destroyed flag can
    // still be asked for.
    auto root = a->root()->shared_from_this();
    a->dispose();
    player->runFrame();
    EXPECT_TRUE(root->isDestroyed());
    // A second dispose does nothing, and a fade asked of a disposed item does not start.
    a->dispose();
    a->fadeIn(1);
    EXPECT_EQ(a->fadeType(), 0);
}

TEST_F(AudioTest, EveryScriptMemberIsReachable) {
    L().run(R"(
        p = SceneObject.new("p")
        a = AudioItem(p.transform)
        a:setTfParent(p.transform)
        a:setParent(p)
        a:setPosition(1, 2, 3)
        a:setActive(false)
        a.name = "snd"
        a.volume = 0.4
        a.mute = true; a.loop = true
        a.dopplerLevel = 0.5; a.maxDistance = 50; a.minDistance = 2
        a.rollOffVal = 2
        a.endVolume = 0.3; a.delay = 0.2; a.rate = 0.1
        a:setPlaySpeed(1.5, 1.25)
        a:play(); a:play(1); a:play(1, 2); a:pause(); a:stop()
        a:fade(0.2); a:fade(0.1, true); a:fadeIn(0.9); a:fadeOut(); a:stopFade(0.6)
        a:setChatClip(5)
        a:setUrl(""); a:setUrl("", "x"); a:setFilePath("")
        a.clip = nil
        a:addLuaCallBackFun({}, nil, nil); a:removeLuaCallBackFun()
        a:clearRes(); a:clean()
    )");
    // These are the values left at the end of the whole script, after clean. The volume is the 0.6
    // given to stopFade, printed as a float widened to double, and the Doppler level is 0 although
    // the script set it to 0.5 earlier.
    L().check({{"a.posX .. a.posY .. a.posZ", "0.00.00.0"},
               {"a.isActive", "false"},
               {"a.name", "snd"},
               {"a.root.name", "snd"},
               {"a.volume", "0.60000002384186"},
               {"a.loop", "true"},
               {"a.mute", "false"},
               {"a.dopplerLevel", "0.0"},
               {"a.maxDistance", "50.0"},
               {"a.minDistance", "2.0"},
               {"a.rollOffVal", "2"},
               {"a.playSpeed .. ',' .. a.playSpdRate", "1.0,1.0"},
               {"a.isPlaying", "false"},
               {"a.time", "0.0"},
               {"a.isLoading", "false"},
               {"a.isEmpty", "true"},
               {"a.isPlayEnd", "true"},
               {"a.endVolume", "0.0"},
               {"a.isDispose", "false"},
               {"AudioDefine.LOGIN_WIN_BG", "LOGIN_WIN_BG"},
               {"AudioDefine.LOGIN_CLICK", "LOGIN_CLICK"},
               {"AudioDefine.LOGIN_WIN_BG_FILENAME", "bgm_denglu"},
               {"AudioDefine.LOGIN_WIN_BG_FILEPATH", "/audio/bgm_denglu.ab"}});
    L().run("a:dispose()");
    EXPECT_EQ(L().text("a.isDispose"), "true");
}

}  // namespace
