// Native callbacks end with their owner: a listener, timer, queued call or signal handler
// whose object is destroyed (or freed) first is never called and leaves its registry.
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <memory>
#include <string>

#include "core/DelayManager.h"
#include "core/FrameTimerManager.h"
#include "core/MsgUtil.h"
#include "engine/Application.h"
#include "engine/Behaviour.h"
#include "engine/Clock.h"
#include "engine/Player.h"
#include "engine/SceneObject.h"
#include "engine/Singletons.h"
#include "engine/Time.h"
#include "script/CommonConfig.h"

namespace {

constexpr const char* kEvent = "UI_SHOW_STATE";

// The callbacks of one owner, ready to register.
struct Callbacks {
    funcDelegate event;
    OnTick0 tick;
    VoidCallback queued;
    engine::Delegate<void()> signal;
};

// Counts every call into a counter that outlives the owner.
template <class Base>
struct Counting : Base {
    int* calls = nullptr;
    void onEvent(const std::any&) { ++*calls; }
    void onTick(float) { ++*calls; }
    void onCall() { ++*calls; }
    // Binds four callback types to the same object. onCall serves both the queued call and the
    // signal, as they share a signature, so any registry can pick the member it needs.
    Callbacks callbacks() {
        return {funcDelegate::bind<&Counting::onEvent>(this), OnTick0::bind<&Counting::onTick>(this),
                VoidCallback::bind<&Counting::onCall>(this), engine::Delegate<void()>::bind<&Counting::onCall>(this)};
    }
};

struct PlainOwner : Counting<engine::LifetimeOwner> {};

class Subscriber : public Counting<engine::Behaviour> {
    ENGINE_COMPONENT(Subscriber)
};

class OwnerLifetimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Singletons::destroyAll();
        engine::Debug::silence();
        CommonConfig::commonFloatDic()["monster_show"] = 0.1f;
        player = std::make_unique<engine::Player>(clock);
    }
    void TearDown() override {
        // Goes before the singletons, the reverse of the order in SetUp.
        player.reset();
        engine::Singletons::destroyAll();
    }

public:
    // Fixed steps of the timer list over `seconds` of real time.
    void tickFor(double seconds) {
        const double end = clock.now() + seconds;
        // The 1e-9 absorbs rounding from repeated additions, which could leave the clock a hair
        // short of end and add a step. With a fixed step of 0.02, tickFor(0.2) makes ten steps.
        while (clock.now() + 1e-9 < end) {
            // The clock moves first, so frameHandle already works with the new time.
            clock.advance(engine::Time::fixedDeltaTime());
            FrameTimerManager::getInstance()->frameHandle();
        }
    }

    // Declared before player, which is built on it, so the clock is destroyed after the player.
    engine::ManualClock clock;
    std::unique_ptr<engine::Player> player;
};

// Describes one place where callbacks can be registered, so a single test body covers them all.
// join registers a callback, fire brings about what would call it, and a null listed skips the
// count of remaining entries, as for the bus.
struct Registry {
    const char* name;
    std::function<void(const Callbacks&)> join;
    std::function<void(OwnerLifetimeTest&)> fire;
    std::function<size_t()> listed;  // entries left once fired
};

const Registry kRegistries[] = {
    {"bus listener", [](const Callbacks& c) { MsgUtil::addEventListener(kEvent, c.event); },
     [](OwnerLifetimeTest&) {
         // Posts on both sides of a compaction, so a dead owner's entry must stay silent before
         // checkDispose as well as after it.
         MsgUtil::callFunc(kEvent, std::any(2));
         MsgUtil::checkDispose();
         MsgUtil::callFunc(kEvent, std::any(3));
     },
     nullptr},
    {"timer", [](const Callbacks& c) { FrameTimerManager::getInstance()->add("t", 0.05f, c.tick, -1); },
     [](OwnerLifetimeTest& t) { t.tickFor(0.2); }, [] { return FrameTimerManager::getInstance()->list.size(); }},
    {"delayed call", [](const Callbacks& c) { DelayManager::getInstance()->addDelayCall(1, c.queued); },
     [](OwnerLifetimeTest& t) { t.tickFor(0.5); }, [] { return DelayManager::getInstance()->objList.size(); }},
    {"engine signal", [](const Callbacks& c) { engine::Application::lowMemory().add(c.signal); },
     [](OwnerLifetimeTest&) { engine::Application::lowMemory().emit(); },
     [] { return engine::Application::lowMemory().size(); }},
};

// In the last case a shared_ptr still holds the destroyed behaviour. Its memory is intact, so its
// callbacks must end through the destruction and not through the freeing.
enum class Death { PlainOwnerFreed, BehaviourDestroyedAndFreed, BehaviourDestroyedButHeld };

TEST_F(OwnerLifetimeTest, CallbackWhoseOwnerIsGoneIsNeverCalledAndLeavesItsRegistry) {
    for (const Registry& r : kRegistries) {
        for (Death death : {Death::PlainOwnerFreed, Death::BehaviourDestroyedAndFreed, Death::BehaviourDestroyedButHeld}) {
            SCOPED_TRACE(testing::Message() << r.name << ", death " << static_cast<int>(death));
            // Each of the 4 * 3 rounds needs empty registries. TearDown comes first so that the
            // old player is gone before SetUp destroys the singletons again.
            TearDown();
            SetUp();
            int deadCalls = 0;
            int liveCalls = 0;
            PlainOwner witness;  // registered after the victim, still alive: still called
            witness.calls = &liveCalls;

            std::weak_ptr<Subscriber> weak;
            std::shared_ptr<Subscriber> held;
            if (death == Death::PlainOwnerFreed) {
                // Ends with this block, so the owner is freed after both registrations and before
                // anything is fired.
                auto owner = std::make_unique<PlainOwner>();
                owner->calls = &deadCalls;
                r.join(owner->callbacks());
                r.join(witness.callbacks());
            } else {
                auto obj = engine::SceneObject::create("owner");
                auto sub = obj->addComponent<Subscriber>();
                sub->calls = &deadCalls;
                weak = sub;
                r.join(sub->callbacks());
                r.join(witness.callbacks());
                engine::SceneObject::destroy(obj.get());
                player->runFrame();  // deferred destruction
                // obj and sub end with this block too; without this copy the case would be the
                // same as the previous one.
                if (death == Death::BehaviourDestroyedButHeld) held = sub;
            }
            if (death == Death::BehaviourDestroyedAndFreed) {
                // Checks the premise of this case: nothing, a registry included, may keep the
                // subscriber alive through a shared_ptr of its own.
                EXPECT_TRUE(weak.expired());
            }

            r.fire(*this);
            EXPECT_EQ(deadCalls, 0);
            // Only a lower bound, because the number of calls depends on the registry; the bus,
            // for one, posts twice.
            EXPECT_GE(liveCalls, 1);
            // Only the witness is left (its delayed call ran and left the queue).
            if (r.listed) {
                EXPECT_EQ(r.listed(), std::string(r.name) == "delayed call" ? 0u : 1u);
            }
        }
    }
}

TEST_F(OwnerLifetimeTest, RemovingByEqualityStillWorksAfterTheOwnerIsGone) {
    auto obj = engine::SceneObject::create("owner");
    auto sub = obj->addComponent<Subscriber>();
    int calls = 0;
    sub->calls = &calls;
    // Taken while the object is alive, to be compared with delegates bound after its destruction.
    const Callbacks c = sub->callbacks();
    MsgUtil::addEventListener(kEvent, c.event);
    engine::Application::lowMemory().add(c.signal);
    FrameTimerManager::getInstance()->add("t", 1e6f, c.tick, -1);  // not due for a long time
    // sub still holds the object, so sub.get() stays a valid address for the bindings below.
    engine::SceneObject::destroyImmediate(obj.get());

    // The same method on the same (destroyed) object is still the same callback.
    EXPECT_TRUE(funcDelegate::bind<&Subscriber::onEvent>(sub.get()) == c.event);
    // Equality and liveness are separate: this delegate equals c.event, yet it tests false because
    // its owner is destroyed.
    EXPECT_FALSE(funcDelegate::bind<&Subscriber::onEvent>(sub.get()));
    engine::Application::lowMemory().remove(engine::Delegate<void()>::bind<&Subscriber::onCall>(sub.get()));
    EXPECT_EQ(engine::Application::lowMemory().size(), 0u);
    MsgUtil::removeEventListener(kEvent, funcDelegate::bind<&Subscriber::onEvent>(sub.get()));
    MsgUtil::callFunc(kEvent);
    FrameTimerManager::getInstance()->removeCallback(OnTick0::bind<&Subscriber::onTick>(sub.get()));
    // Lets the timer list run for a moment before it is checked; the timer's 1e6 interval rules
    // out that it left by coming due.
    tickFor(0.02);
    EXPECT_TRUE(FrameTimerManager::getInstance()->list.empty());
    EXPECT_EQ(calls, 0);
}

}  // namespace
