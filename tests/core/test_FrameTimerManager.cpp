/*
 * Checks the frame timer list one tick at a time, on a clock that moves just when a test moves it.
 * Timers are identified by their callback, not their name, and a tick visits them from the newest
 * to the oldest, running those whose interval has been exceeded. Timers that are removed or reach
 * their count can stay listed for a while without being found, and many of the tests pin down what
 * adding, removing or clearing does in that state or from inside a running callback. Runs are
 * logged with their time and the seconds passed to the callback. The singletons are destroyed
 * around each test to start from an empty list.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/FrameTimerManager.h"
#include "engine/Clock.h"
#include "engine/Debug.h"
#include "engine/Player.h"
#include "engine/Singletons.h"
#include "engine/Time.h"
#include "luabind/LuaError.h"

namespace {

struct TimerRun {
    std::string name;
    float at;  // real time of the run
    float dt;  // what the callback received
};

// Its callbacks compare equal whenever they are bound to the same object, so a, b and c each stand
// for one timer however often fn() is called.
struct Ticker : engine::LifetimeOwner {
    std::string name;
    std::vector<TimerRun>* runs;
    void onTick(float dt) { runs->push_back({name, engine::Time::realtimeSinceStartup(), dt}); }
    OnTick0 fn() { return OnTick0::bind<&Ticker::onTick>(this); }
};

class FrameTimerTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Singletons::destroyAll(); }
    void TearDown() override { engine::Singletons::destroyAll(); }

    FrameTimerManager& timers() { return *FrameTimerManager::getInstance(); }
    // Advances the clock and runs one tick (seconds chosen to be exact in binary).
    void tick(double dt) {
        // Steps such as 0.25 and 0.125 add up without rounding, which lets the tests tell an
        // interval exactly reached from one exceeded.
        clock.advance(dt);
        timers().frameHandle();
    }
    std::vector<float> runTimes(const std::string& name) const {
        std::vector<float> out;
        for (auto& r : runs)
            if (r.name == name) out.push_back(r.at);
        return out;
    }

    engine::ManualClock clock;
    engine::Player player{clock};
    std::vector<TimerRun> runs;
    Ticker a{{}, "A", &runs}, b{{}, "B", &runs}, c{{}, "C", &runs};
};

// At 0.5 s the interval is reached but not exceeded, so nothing runs. The next tick runs the timer
// with 0.625, the whole time since it was added rather than the 0.125 of the last tick.
TEST_F(FrameTimerTest, RunsOnlyWhenStrictlyMoreThanTheIntervalPassed) {
    timers().add("t", 0.5f, a.fn(), -1);
    tick(0.5);
    EXPECT_TRUE(runs.empty());
    tick(0.125);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_FLOAT_EQ(runs[0].dt, 0.625f);
}

TEST_F(FrameTimerTest, NewestTimerRunsFirst) {
    timers().add("a", 0, a.fn(), 1);
    timers().add("b", 0, b.fn(), 1);
    timers().add("c", 0, c.fn(), 1);
    tick(0.25);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].name + runs[1].name + runs[2].name, "CBA");
}

// A count of 0 never runs, and -1 runs on every one of the ten ticks and stays listed. Counted
// timers have left the list by then, as ten ticks are more than three runs and the tick that drops
// the timer.
TEST_F(FrameTimerTest, RepeatCountLimitsRunsAndEndedTimerLeavesOnNextTick) {
    struct Case {
        int32_t repeat;
        size_t expectedRuns;
    };
    for (const Case tc : {Case{0, 0}, Case{1, 1}, Case{3, 3}, Case{-1, 10}}) {
        SCOPED_TRACE(tc.repeat);
        // Each case needs a fresh list, since the timer of the previous one would otherwise be
        // found and reused.
        engine::Singletons::destroyAll();
        runs.clear();
        timers().add("t", 0, a.fn(), tc.repeat);
        for (int i = 0; i < 10; ++i) tick(0.25);
        EXPECT_EQ(runs.size(), tc.expectedRuns);
        EXPECT_EQ(timers().list.empty(), tc.repeat >= 0);
    }
}

TEST_F(FrameTimerTest, ReAddReplacesIntervalAndCountAndKeepsLastRun) {
    timers().add("t", 1.0f, a.fn(), 5);
    while (runs.size() < 3) tick(0.25);
    // With ticks of 0.25 s, an interval of 1.0 s is first exceeded after 1.25 s, so the runs are
    // 1.25 s apart.
    EXPECT_EQ(runTimes("A"), (std::vector<float>{1.25f, 2.5f, 3.75f}));

    // An equal callback updates the listed timer instead of adding one, and the first name stays.
    // From the run at 3.75 the new interval of 1.5 is exceeded after 1.75, giving 5.5 and 7.25,
    // and the new count of 2 then ends the timer.
    timers().add("other name", 1.5f, a.fn(), 2, b.fn(), 99);
    ASSERT_EQ(timers().list.size(), 1u);
    EXPECT_EQ(timers().list[0]->name, "t");
    for (int i = 0; i < 40; ++i) tick(0.25);
    EXPECT_EQ(runTimes("A"), (std::vector<float>{1.25f, 2.5f, 3.75f, 5.5f, 7.25f}));
    EXPECT_TRUE(timers().list.empty());
}

// After its one run the timer is still listed but no longer found. Adding it again brings it back
// to life in place, at index 0, with a new count.
TEST_F(FrameTimerTest, ReAddClearsTheEndedFlagOfACountEndedTimer) {
    timers().add("t", 0, a.fn(), 1);
    tick(0.25);
    EXPECT_EQ(timers().hasFunction(a.fn()), -1);
    timers().add("t", 0, a.fn(), 1);
    EXPECT_EQ(timers().hasFunction(a.fn()), 0);
    tick(0.25);
    EXPECT_EQ(runs.size(), 2u);
}

// The callback asks for another run during its last permitted one, so the bookkeeping after the
// call must not end the timer it has just renewed. It renews at 0.25 and 0.5, and at 0.75 the
// counter reaches 0.
TEST_F(FrameTimerTest, CallbackReAddingItselfKeepsItsTimer) {
    int left = 3;
    OnTick0 self;
    // The lambda captures self by reference because self receives its value only from this
    // assignment.
    self = OnTick0([&](float) {
        runs.push_back({"self", engine::Time::realtimeSinceStartup(), 0});
        if (--left > 0) timers().delayCall(0, self);
    });
    timers().delayCall(0, self);
    for (int i = 0; i < 6; ++i) tick(0.25);
    EXPECT_EQ(runTimes("self"), (std::vector<float>{0.25f, 0.5f, 0.75f}));
    EXPECT_TRUE(timers().list.empty());
}

// The call is made at 0.5, so the callback receives 0.125, the time since then and not since the
// start. The two further ticks show that it runs once.
TEST_F(FrameTimerTest, DelayCallZeroRunsOnNextStepOnceWithSecondsSinceTheCall) {
    tick(0.5);
    timers().delayCall(0, a.fn());
    tick(0.125);
    tick(0.125);
    tick(0.125);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_FLOAT_EQ(runs[0].at, 0.625f);
    EXPECT_FLOAT_EQ(runs[0].dt, 0.125f);
}

TEST_F(FrameTimerTest, IntervalOfExactlyOneStepRunsEverySecondStep) {
    // A step exact in binary, so that "exactly one step" survives the float time arithmetic.
    const float step = 1.0f / 32;
    timers().add("t", step, a.fn(), -1);
    for (int i = 1; i <= 10; ++i) {
        // Setting the time as a product avoids a sum of steps. One step after a run the interval
        // is just reached, two steps after it is exceeded, so the runs fall on steps 2, 4, 6, 8
        // and 10.
        clock.set(i * static_cast<double>(step));
        timers().frameHandle();
    }
    ASSERT_EQ(runs.size(), 5u);
    for (size_t i = 0; i < runs.size(); ++i) EXPECT_FLOAT_EQ(runs[i].at, static_cast<float>((2 * i + 2) * step));
}

TEST_F(FrameTimerTest, RemoveInsideOwnCallbackEndsTheTimer) {
    OnTick0 self;
    self = OnTick0([&](float) {
        runs.push_back({"self", 0, 0});
        timers().removeCallback(self);
    });
    timers().add("t", 0, self, -1);
    tick(0.25);
    EXPECT_EQ(timers().hasFunction(self), -1);
    // The removed timer keeps its place until the next tick, which drops it without running it.
    EXPECT_EQ(timers().list.size(), 1u);
    tick(0.25);
    tick(0.25);
    EXPECT_EQ(runs.size(), 1u);
    EXPECT_TRUE(timers().list.empty());
}

// Unlike a timer ended by its count, a removed one is not revived. The marked entry stays at index
// 0 and the new timer is appended at index 2. The tick drops the marked one, which moves the new
// timer to index 1, and runs b and the new timer once each.
TEST_F(FrameTimerTest, RemoveThenAddInOneStepAppendsANewTimer) {
    timers().add("t", 0, a.fn(), -1);
    timers().add("t", 0, b.fn(), -1);
    timers().removeCallback(a.fn());
    timers().add("t", 0, a.fn(), -1);
    ASSERT_EQ(timers().list.size(), 3u);
    EXPECT_EQ(timers().hasFunction(a.fn()), 2);
    tick(0.25);
    EXPECT_EQ(timers().hasFunction(a.fn()), 1);
    EXPECT_EQ(runs.size(), 2u);
}

TEST_F(FrameTimerTest, EndedButListedTimerIsNotFound) {
    timers().add("t", 0, a.fn(), 1);
    tick(0.25);
    ASSERT_EQ(timers().list.size(), 1u);
    EXPECT_EQ(timers().hasFunction(a.fn()), -1);
    EXPECT_EQ(timers().getFrameItem(a.fn()), nullptr);
    timers().removeCallback(a.fn());  // no live timer: nothing happens
    // The entry still holds its callback, so the removal did not touch it.
    EXPECT_TRUE(timers().list[0]->callback == a.fn());
}

// Even with an interval of 0, a timer added from a callback is not visited in the same tick. It
// first runs at 0.5.
TEST_F(FrameTimerTest, TimersAddedDuringATickWaitForTheNext) {
    timers().add("adder", 0, OnTick0([&](float) { timers().add("late", 0, b.fn(), 1); }), 1);
    tick(0.25);
    EXPECT_TRUE(runs.empty());
    tick(0.25);
    EXPECT_EQ(runTimes("B"), std::vector<float>{0.5f});
}

// The remover was added last and is visited first, so a is already marked when its turn comes and
// is dropped in the same tick. The remover itself, ended after its visit, stays listed until the
// next one.
TEST_F(FrameTimerTest, TimerRemovedDuringTickBeforeItsVisitNeverRuns) {
    timers().add("a", 0, a.fn(), -1);
    timers().add("remover", 0, OnTick0([&](float) { timers().removeCallback(a.fn()); }), 1);
    tick(0.25);
    EXPECT_TRUE(runs.empty());
    ASSERT_EQ(timers().list.size(), 1u);  // only the remover, ended by its count
    EXPECT_EQ(timers().list[0]->name, "remover");
}

TEST_F(FrameTimerTest, SameMethodOnTwoObjectsIsTwoTimers) {
    timers().add("a", 0, a.fn(), 1);
    timers().add("a again", 0, OnTick0::bind<&Ticker::onTick>(&a), 1);
    timers().add("b", 0, b.fn(), 1);
    // The first two calls bind the same method to the same object and share one timer despite
    // their different names.
    EXPECT_EQ(timers().list.size(), 2u);
}

// A callback that raises is logged with its timer's name and the tick goes on; the raise
// counts as a run of the timer.
TEST_F(FrameTimerTest, ACallbackThatRaisesIsLoggedAndTheTickGoesOn) {
    std::vector<std::string> errors;
    engine::Debug::setSink([&](engine::LogType t, const std::string& s) {
        if (t == engine::LogType::Error) errors.push_back(s);
    });
    timers().add("a", 0, a.fn(), 1);
    timers().add("thrower", 0, OnTick0([](float) { throw std::runtime_error("tick failed"); }), 2);
    timers().add("script", 0, OnTick0([](float) { throw luabind::LuaError("t.lua:3: boom", ""); }), 1);
    timers().add("c", 0, c.fn(), 1);
    tick(0.25);
    EXPECT_EQ(runTimes("C"), std::vector<float>{0.25f});
    EXPECT_EQ(runTimes("A"), std::vector<float>{0.25f});
    EXPECT_EQ(errors, (std::vector<std::string>{"timer \"script\": t.lua:3: boom", "timer \"thrower\": tick failed"}));
    tick(0.25);
    tick(0.25);
    EXPECT_EQ(errors.size(), 3u) << "the thrower ran twice, then ended by its count";
    EXPECT_TRUE(timers().list.empty());
    // The sink refers to the local error list and must not outlive it.
    engine::Debug::setSink(nullptr);
}

// Clearing removes the very timer whose callback is running. The captured string is read after the
// clear, so the callback's captures have to stay alive until it returns. Timer a, due after the
// clearer in this tick, must no longer run.
TEST_F(FrameTimerTest, ClearFromACallbackEndsTheTickSafely) {
    timers().add("a", 0, a.fn(), -1);
    timers().add("clearer", 0, OnTick0([&, pad = std::string(64, 'x')](float) {
                     timers().clear();
                     runs.push_back({pad.substr(0, 1), 0, 0});
                 }),
                 -1);
    tick(0.25);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].name, "x");
    EXPECT_TRUE(timers().list.empty());
}

TEST_F(FrameTimerTest, NullCallbackAddsNothing) {
    timers().add("t", 0, nullptr, -1);
    timers().delayCall(0, nullptr);
    EXPECT_TRUE(timers().list.empty());
}

}  // namespace
