/*
 * Checks how queued binding steps run in time slices against a Lua state. Tests put steps on the
 * shared registry, call slice() and read its result: true means the queue emptied with budget
 * left, false means the budget was used up. Time comes from a manual clock that the steps move
 * themselves, so the outcome doesn't depend on machine speed.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "LuaTestFixture.h"
#include "engine/Clock.h"
#include "luabind/BindingRegistry.h"
#include "luabind/ModuleBinder.h"

using luabind::BindingRegistry;
using luabind::BindingStep;
using luabind::LuaState;
using luabind::ModuleBinder;

namespace {
std::vector<std::string> g_declaredRuns;
// The step named "test.b" is registered before "test.a" on purpose, so a run in registration order
// would give b, a and fail the name-order test.
luabind::BindingRegistration g_regB("test.b", {"declared"}, [](LuaState&) { g_declaredRuns.push_back("b"); });
luabind::BindingRegistration g_regA("test.a", {"declared"}, [](LuaState&) { g_declaredRuns.push_back("a"); });
}  // namespace

class BindingRegistryTest : public LuaTestFixture {
protected:
    static constexpr double kBudget = 0.005;

    /// A step that takes `ms` of clock time and records its name.
    BindingStep step(const std::string& name, double ms) {
        // The step captures the fixture by pointer, so it has to leave the queue before the test
        // ends. A 3.0 ms step moves the clock by 0.003 s against the 0.005 s budget.
        return BindingStep{name, {}, [this, name, ms](LuaState&) {
                               ran.push_back(name);
                               clock.advance(ms / 1000.0);
                           }};
    }
    bool slice() { return BindingRegistry::getInstance()->runSlice(*st, kBudget, clock); }

    engine::ManualClock clock;
    std::vector<std::string> ran;
};

TEST_F(BindingRegistryTest, QueueThatEmptiesWithinTheBudgetFinishesInTheSameRun) {
    auto* reg = BindingRegistry::getInstance();
    for (int i = 0; i < 4; ++i) reg->enqueue(step(std::string("s").append(std::to_string(i)), 1.0));
    // Four steps of 1 ms use 4 ms of the 5 ms budget, so one run is enough.
    EXPECT_TRUE(slice());
    EXPECT_EQ(ran.size(), 4u);
    EXPECT_EQ(reg->pending(), 0u);
}

TEST_F(BindingRegistryTest, StepCrossingTheBudgetEndsTheRunAndTheNextRunFinishes) {
    auto* reg = BindingRegistry::getInstance();
    reg->enqueue(step("a", 3.0));
    reg->enqueue(step("b", 3.0));
    // After "a" the clock stands at 3 ms, still under 5, so "b" starts and ends at 6 ms. The
    // following run finds nothing to do and reports completion.
    EXPECT_FALSE(slice()) << "the queue is empty but the budget is spent";
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(reg->pending(), 0u);
    EXPECT_TRUE(slice());
    EXPECT_EQ(ran.size(), 2u);
}

TEST_F(BindingRegistryTest, SlowStepIsNeverCutAndEndsTheRun) {
    auto* reg = BindingRegistry::getInstance();
    reg->enqueue(step("fast", 1.0));
    reg->enqueue(step("slow", 20.0));
    reg->enqueue(step("after", 1.0));
    // The budget is looked at between steps: "slow" starts at 1 ms and runs through to 21 ms,
    // which leaves "after" for the next run.
    EXPECT_FALSE(slice());
    EXPECT_EQ(ran, (std::vector<std::string>{"fast", "slow"}));
    EXPECT_EQ(reg->pending(), 1u);
    EXPECT_TRUE(slice());
    EXPECT_EQ(ran.back(), "after");
}

TEST_F(BindingRegistryTest, FailingStepLeavesTheQueueAndTheNextRunGoesOn) {
    auto* reg = BindingRegistry::getInstance();
    reg->enqueue(BindingStep{"broken", {"game", "ui"}, [](LuaState&) { throw std::runtime_error("bad step"); }});
    reg->enqueue(step("next", 1.0));
    // The exception passes through runSlice to the caller, with the failed step already off the
    // queue; otherwise the next run would throw again.
    EXPECT_THROW(slice(), std::runtime_error);
    EXPECT_EQ(st->moduleDepth(), 0u) << "modules entered by the failed step are left";
    EXPECT_EQ(reg->pending(), 1u);
    EXPECT_TRUE(slice());
    EXPECT_EQ(ran, std::vector<std::string>{"next"});
}

TEST_F(BindingRegistryTest, StepBindsInsideItsModulePath) {
    auto* reg = BindingRegistry::getInstance();
    reg->enqueue(BindingStep{"ui", {"game", "ui"}, [](LuaState& s) {
                                 ModuleBinder(s).function("answer", [] { return 42; });
                             }});
    EXPECT_TRUE(slice());
    EXPECT_EQ(st->callGlobal<int>("game.ui.answer"), 42);
    EXPECT_EQ(st->moduleDepth(), 0u);
}

TEST_F(BindingRegistryTest, DeclaredStepsAreQueuedInNameOrder) {
    // The list is a global that outlives a single test, so it is emptied before the order is
    // compared.
    g_declaredRuns.clear();
    auto* reg = BindingRegistry::getInstance();
    reg->queueDeclared();
    // Comparing with the declared count rather than 2 keeps the test valid if other registrations
    // are linked into the same program.
    EXPECT_EQ(reg->pending(), BindingRegistry::declaredSteps().size());
    EXPECT_TRUE(slice());
    EXPECT_EQ(g_declaredRuns, (std::vector<std::string>{"a", "b"}));
    // The two steps bind nothing themselves, so the table comes from entering their module path.
    EXPECT_TRUE(eval<bool>("type(declared) == 'table'"));
}
