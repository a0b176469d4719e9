/*
 * Drives the delay queues on a hand-advanced clock and checks when, and in which order, queued
 * callbacks are released. Callbacks go into one of two queues chosen by a type number, and the
 * manager's own frame timer releases them one per interval, so time moves just when a test
 * advances the clock and runs the timer list. The callbacks write name and time into a log shared
 * by the fixture, which the tests then compare with the intervals set up beforehand. Singletons
 * are destroyed before and after each fixture test, because the queues and the timer list would
 * otherwise carry over. A last test covers the cleaning of a move target.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/DelayManager.h"
#include "core/DelayMoveTarget.h"
#include "core/FrameTimerManager.h"
#include "engine/Clock.h"
#include "engine/Debug.h"
#include "engine/Player.h"
#include "engine/Singletons.h"
#include "engine/Time.h"
#include "luabind/LuaError.h"
#include "script/CommonConfig.h"

namespace {

struct Release {
    std::string name;
    float at;
};

// A named object whose callback logs its release. Each call of fn() binds afresh, yet callbacks
// bound to the same method and object compare equal, which is what duplicate detection and removal
// rely on.
struct Appearance : engine::LifetimeOwner {
    std::string name;
    std::vector<Release>* log;
    void show() { log->push_back({name, engine::Time::realtimeSinceStartup()}); }
    VoidCallback fn() { return VoidCallback::bind<&Appearance::show>(this); }
};

class DelayManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Singletons::destroyAll();
        // The two queues get different intervals, 0.5 s for type 1 and 0.3 s for the others, so a
        // mix-up between them shows in the release times.
        CommonConfig::commonFloatDic()["monster_show"] = 0.5f;
        CommonConfig::commonFloatDic()["effect_show"] = 0.3f;
    }
    // This runs before the fixture's members are destroyed, so the singletons go while the clock,
    // the player and the bound objects still exist.
    void TearDown() override { engine::Singletons::destroyAll(); }

    DelayManager& delays() { return *DelayManager::getInstance(); }
    // Runs fixed steps of the timer list until `seconds` of real time have passed.
    void runFor(double seconds) {
        // The small tolerance in the loop absorbs the rounding of many added steps, which could
        // otherwise cause one step too many.
        const double end = clock.now() + seconds;
        while (clock.now() + 1e-9 < end) {
            // The clock moves first, so the timers see the time of the new step.
            clock.advance(engine::Time::fixedDeltaTime());
            FrameTimerManager::getInstance()->frameHandle();
        }
    }
    std::vector<Release> of(char prefix) const {
        std::vector<Release> out;
        for (auto& r : log)
            if (r.name[0] == prefix) out.push_back(r);
        return out;
    }

    // The player is built on the clock and must be declared after it. The empty braces in the
    // Appearance initialisers stand for the LifetimeOwner base.
    engine::ManualClock clock;
    engine::Player player{clock};
    std::vector<Release> log;
    Appearance m1{{}, "m1", &log}, m2{{}, "m2", &log}, m3{{}, "m3", &log}, e1{{}, "e1", &log}, e2{{}, "e2", &log};
};

TEST_F(DelayManagerTest, EachQueueReleasesOneCallPerIntervalInQueuedOrder) {
    for (auto* m : {&m1, &m2, &m3}) delays().addDelayCall(1, m->fn());
    for (auto* e : {&e1, &e2}) delays().addDelayCall(2, e->fn());
    // Three waits of slightly more than 0.5 s take a little over 1.5 s, so 2.5 s empties both
    // queues. They run side by side, each on its own interval.
    runFor(2.5);

    struct Case {
        char queue;
        std::vector<std::string> order;
        float interval;
    };
    for (const Case& tc : {Case{'m', {"m1", "m2", "m3"}, 0.5f}, Case{'e', {"e1", "e2"}, 0.3f}}) {
        SCOPED_TRACE(tc.queue);
        const auto released = of(tc.queue);
        ASSERT_EQ(released.size(), tc.order.size());
        for (size_t i = 0; i < released.size(); ++i) {
            EXPECT_EQ(released[i].name, tc.order[i]);
            // The first call waits a full interval too, counted from time 0, when it was queued.
            const float since = i == 0 ? 0.0f : released[i - 1].at;
            // Strictly more than the interval, by at most two fixed steps (release tick granularity).
            EXPECT_GT(released[i].at - since, tc.interval);
            EXPECT_LE(released[i].at - since, tc.interval + 2 * engine::Time::fixedDeltaTime() + 1e-4f);
        }
    }
    EXPECT_TRUE(delays().objList.empty());
    EXPECT_TRUE(delays().effectList.empty());
}

// A queued call that raises is logged, counts as released, and the queue goes on one
// call per interval.
TEST_F(DelayManagerTest, ACallThatRaisesIsLoggedAndTheQueueGoesOn) {
    std::vector<std::string> errors;
    engine::Debug::setSink([&](engine::LogType t, const std::string& s) {
        if (t == engine::LogType::Error) errors.push_back(s);
    });
    delays().addDelayCall(1, m1.fn());
    delays().addDelayCall(1, VoidCallback([] { throw luabind::LuaError("t.lua:2: boom", ""); }));
    delays().addDelayCall(1, m2.fn());
    runFor(2.0);
    const auto released = of('m');
    ASSERT_EQ(released.size(), 2u);
    EXPECT_EQ(released[1].name, "m2");
    // Two intervals of 0.5 s lie between m1 and m2, one of them used up by the call that raised.
    EXPECT_GT(released[1].at - released[0].at, 1.0f) << "the raising call took its interval";
    EXPECT_EQ(errors, std::vector<std::string>{"DelayManager delay call: t.lua:2: boom"});
    EXPECT_TRUE(delays().objList.empty());
    // The sink refers to the local error list, so it has to be taken out before that list goes
    // away.
    engine::Debug::setSink(nullptr);
}

TEST_F(DelayManagerTest, QueuingAnEqualCallbackTwiceKeepsOneEntry) {
    delays().addDelayCall(1, m1.fn());
    delays().addDelayCall(1, VoidCallback::bind<&Appearance::show>(&m1));
    EXPECT_EQ(delays().getCallList(1).size(), 1u);
    runFor(2.0);
    EXPECT_EQ(log.size(), 1u);
}

// Removal just marks the entry, which stays in the list until the next tick. Queuing an equal
// callback meanwhile finds the marked entry at index 0 and neither clears the mark nor appends
// another, so m1 is never released.
TEST_F(DelayManagerTest, RemoveThenQueueAgainBeforeTheTickLeavesItMarked) {
    delays().addDelayCall(1, m1.fn());
    delays().addDelayCall(1, m2.fn());
    delays().removeDelayCall(1, m1.fn());
    delays().addDelayCall(1, m1.fn());
    EXPECT_EQ(delays().hasDelayCall(1, m1.fn()), 0);
    EXPECT_TRUE(delays().objList[0].isDispose);

    // The 0.02 s exceed the 0.01 s delay of the manager's timer but stay far below the 0.5 s
    // release interval, so the sweep happens without a release.
    runFor(0.02);  // the sweep drops the marked entry
    EXPECT_EQ(delays().hasDelayCall(1, m1.fn()), -1);
    runFor(2.0);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].name, "m2");
}

TEST_F(DelayManagerTest, TypeOneIsTheMonsterQueueAndEveryOtherTypeTheEffectQueue) {
    EXPECT_EQ(&delays().getCallList(1), &delays().objList);
    for (int32_t type : {0, 2, 7, -1}) EXPECT_EQ(&delays().getCallList(type), &delays().effectList);
}

TEST_F(DelayManagerTest, FirstQueuedCallStartsTheTimerAndDisposeStopsIt) {
    // Equal to the callback the manager registers for itself, which allows its timer to be looked
    // up. Obtaining the manager alone does not start that timer.
    const OnTick0 tick = OnTick0::bind<&DelayManager::onFrame>(&delays());
    EXPECT_EQ(FrameTimerManager::getInstance()->hasFunction(tick), -1);
    delays().addDelayCall(2, e1.fn());
    EXPECT_TRUE(delays().isRunning);
    const TimeFrameItem* item = FrameTimerManager::getInstance()->getFrameItem(tick);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->name, "DelayManager");
    EXPECT_FLOAT_EQ(item->delay, 0.01f);
    // A repeat of -1 puts no limit on the number of runs.
    EXPECT_EQ(item->repeat, -1);

    delays().dispose();
    EXPECT_FALSE(delays().isRunning);
    EXPECT_TRUE(delays().effectList.empty());
    EXPECT_EQ(FrameTimerManager::getInstance()->hasFunction(tick), -1);
    runFor(1.0);
    EXPECT_TRUE(log.empty());
}

// The callback empties the queues while it is being released from one of them, then queues a new
// call. Whatever the manager does after the callback returns must not hit the new entry, which is
// due one interval later: two waits of just over 0.5 s fit into 1.5 s.
TEST_F(DelayManagerTest, CallbackDisposingTheQueuesLeavesNewEntriesUnmarked) {
    Appearance late{{}, "m-late", &log};
    Appearance disposer{{}, "m-disposer", &log};
    VoidCallback run = VoidCallback([&] {
        disposer.show();
        delays().dispose();
        delays().addDelayCall(1, late.fn());
    });
    delays().addDelayCall(1, run);
    runFor(1.5);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[1].name, "m-late");
}

/// An arrive action that notes its clean.
struct NotedAction : ArriveActionVo {
    bool cleaned = false;
    void clean() override { cleaned = true; }
};

TEST(DelayMoveTargetTest, CleanReleasesTheArrivalActionAndThePath) {
    DelayMoveTarget target;
    // The test keeps its own share of the action, so the flag can still be read after the target
    // has let go of its pointer.
    auto action = std::make_shared<NotedAction>();
    target.aav = action;
    target.paths = {{1, 2, 3}, {4, 5, 6}};
    target.clean();
    EXPECT_TRUE(action->cleaned);
    EXPECT_EQ(target.aav, nullptr);
    EXPECT_TRUE(target.paths.empty());
    target.clean();  // already empty: nothing to do
}

}  // namespace
