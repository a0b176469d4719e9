/*
 * Checks that a Looper component turns engine frames into calls of the Lua globals Update,
 * LateUpdate and FixedUpdate. SetUp attaches the component to a scene object, hands it the
 * fixture's Lua state and defines script functions that count their calls in the table beats.
 * Tests then mark the scripts ready, run frames through the player and read the counters back,
 * while a log sink collects errors.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LuaTestFixture.h"
#include "engine/Clock.h"
#include "engine/Debug.h"
#include "engine/Player.h"
#include "engine/SceneObject.h"
#include "luabind/Looper.h"

using luabind::Looper;

class LooperTest : public LuaTestFixture {
protected:
    void SetUp() override {
        // The base setup has to come first because the looper and the script below use st.
        LuaTestFixture::SetUp();
        // The sink captures this fixture, so TearDown has to remove it before the fixture goes
        // away.
        engine::Debug::setSink([this](engine::LogType t, const std::string& text) {
            if (t == engine::LogType::Error) errors.push_back(text);
        });
        camera = engine::SceneObject::create("Main Camera");
        looper = camera->addComponent<Looper>();
        looper->setState(st.get());
        // The counters start at 0 and the time values at -1, which a real beat wouldn't pass, so a
        // beat that never ran can be told from one with a zero step.
        run(R"(
            beats = { update = 0, late = 0, fixed = 0, dt = -1, fixedDt = -1 }
            function Update(dt) beats.update = beats.update + 1 beats.dt = dt end
            function LateUpdate() beats.late = beats.late + 1 end
            function FixedUpdate(dt) beats.fixed = beats.fixed + 1 beats.fixedDt = dt end
        )");
        player = std::make_unique<engine::Player>(clock);
        player->setAdvanceClockPerFrame(true);
    }
    void TearDown() override {
        // Player and scene objects go before the base teardown, since the looper was given only a
        // raw pointer to the Lua state.
        player.reset();
        engine::SceneObject::destroyAllRoots();
        engine::Debug::setSink(nullptr);
        LuaTestFixture::TearDown();
    }

    engine::ManualClock clock;
    std::unique_ptr<engine::Player> player;
    std::shared_ptr<engine::SceneObject> camera;
    std::shared_ptr<Looper> looper;
    std::vector<std::string> errors;
};

TEST_F(LooperTest, BeatsWaitUntilTheScriptsAreReady) {
    player->runFrames(5);
    // setReady was not called here, and as the counters only grow, a zero sum shows that none of
    // the three functions ran.
    EXPECT_EQ(eval<int>("beats.update + beats.late + beats.fixed"), 0);
}

TEST_F(LooperTest, ReadyScriptsGetFrameAfterFrameAndFixedBeats) {
    looper->setReady(true);
    player->runFrames(31);  // 30 frames of 1/60 s after the first: 0.5 s
    EXPECT_EQ(eval<int>("beats.update"), 31);
    EXPECT_EQ(eval<int>("beats.late"), 31);
    // Fixed beats follow elapsed time, not frames: 0.5 s at 0.02 s per beat gives 25.
    EXPECT_EQ(eval<int>("beats.fixed"), 25);
    EXPECT_NEAR(eval<double>("beats.dt"), 1.0 / 60, 1e-6);
    EXPECT_NEAR(eval<double>("beats.fixedDt"), 0.02, 1e-6);
}

TEST_F(LooperTest, ScriptErrorsAreLoggedWithTracebackAndTheBeatsGoOn) {
    looper->setReady(true);
    // The counter goes up before the error is raised, so a count of 3 proves that LateUpdate is
    // called again after failing.
    run("function LateUpdate() beats.late = beats.late + 1 error('late failed') end");
    player->runFrames(3);
    EXPECT_EQ(eval<int>("beats.late"), 3);
    EXPECT_EQ(eval<int>("beats.update"), 3);
    // Each failing frame logs one error. The assert stops the test on a wrong count, before
    // errors[0] is read.
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_NE(errors[0].find("LateUpdate: test:1: late failed"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("stack traceback:"), std::string::npos);
}

TEST_F(LooperTest, MissingEntryPointsAndAClosedStateAreSkipped) {
    looper->setReady(true);
    run("Update = nil FixedUpdate = nil");
    player->runFrames(2);
    EXPECT_EQ(eval<int>("beats.late"), 2);
    // Once the state is closed the counters can't be read any more, so the empty error list is
    // what shows that the later frames passed quietly.
    st->close();
    player->runFrames(2);
    EXPECT_TRUE(errors.empty());
}
