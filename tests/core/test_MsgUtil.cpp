/*
 * Exercises an event bus keyed by name: registering, posting, removing and compacting, for native
 * callbacks and for script function references. The fixture destroys all singletons around each
 * test, and listeners write into its two vectors, log for native calls and calls for script calls,
 * from which a test reads back order and arguments. Removal and compaction are separate steps:
 * removeEventListener stops the calls at once, while a removed entry can still be revived under
 * its old key until checkDispose runs. Several tests change the list, or post again, from inside a
 * running listener, because there the order of steps decides who is called.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/MsgUtil.h"
#include "core/OutLog.h"
#include "engine/Debug.h"
#include "engine/Singletons.h"
#include "luabind/LuaError.h"

namespace {

// Every listener appends its name to one shared log.
struct Listener : engine::LifetimeOwner {
    // The struct stays an aggregate, so the fixture can fill it as {{}, "A", &log}, where the
    // leading empty braces initialise the base. The log is borrowed and has to outlive the
    // listener.
    std::string name;
    std::vector<std::string>* log;
    void onEvent(const std::any&) { log->push_back(name); }
    // Two calls on one object give delegates that compare equal, which lets a test remove or
    // re-add a listener without keeping the first delegate.
    funcDelegate fn() { return funcDelegate::bind<&Listener::onEvent>(this); }
};

// A stand-in Lua value reference: equal when the ids are equal; calls are recorded.
struct ScriptCall {
    int fn;
    int self;  // -1 for nil
    std::any arg;
};
class FakeLuaRef : public luabind::LuaRef {
public:
    FakeLuaRef(int id, std::vector<ScriptCall>* calls) : id_(id), calls_(calls) {}
    bool isReleased() const override { return released_; }
    void release() override { released_ = true; }
    // A reference of another class doesn't match, because the cast gives null. released_ takes no
    // part, so releasing a reference doesn't change what it equals here.
    bool sameValue(const LuaRef& o) const override {
        auto* f = dynamic_cast<const FakeLuaRef*>(&o);
        return f && f->id_ == id_;
    }
    // The static_cast relies on each table in these tests being a FakeLuaRef. A missing table is
    // recorded as -1, so -1 must not be used as an id.
    void call(const LuaRef* self, const std::any& arg) override {
        calls_->push_back({id_, self ? static_cast<const FakeLuaRef*>(self)->id_ : -1, arg});
    }

private:
    int id_;
    std::vector<ScriptCall>* calls_;
    bool released_ = false;
};

// A script function whose body raises.
class RaisingLuaRef : public luabind::LuaRef {
public:
    bool isReleased() const override { return false; }
    void release() override {}
    // Compares by identity, so two instances don't match even though they behave alike.
    bool sameValue(const LuaRef& o) const override { return &o == this; }
    void call(const LuaRef*, const std::any&) override {
        throw luabind::LuaError("t.lua:1: attempt to index a nil value", "");
    }
};

class MsgUtilTest : public ::testing::Test {
protected:
    // Cleared before the test as well as after it, so listeners or keys left by earlier code in
    // the same process can't reach this test.
    void SetUp() override { engine::Singletons::destroyAll(); }
    void TearDown() override { engine::Singletons::destroyAll(); }

    // Makes a new object on each call: two references with one id are equal in value but differ in
    // address.
    std::shared_ptr<luabind::LuaRef> ref(int id) { return std::make_shared<FakeLuaRef>(id, &calls); }

    std::vector<std::string> log;
    std::vector<ScriptCall> calls;
    // Declared after log because they hold its address; members are destroyed in reverse order, so
    // the listeners go first.
    Listener a{{}, "A", &log}, b{{}, "B", &log}, c{{}, "C", &log};
};

const std::string kEvent = "TEST_EVENT";

TEST_F(MsgUtilTest, PostCallsListenersInRegistrationOrderWithTheArgument) {
    std::vector<int> seen;
    MsgUtil::addEventListener(kEvent, b.fn());
    MsgUtil::addEventListener(kEvent, a.fn());
    // The captured local dies at the end of the test body, before TearDown destroys the bus, so
    // nothing may post this event in between. The same holds for the other lambdas that capture
    // locals.
    MsgUtil::addEventListener(kEvent, funcDelegate([&](const std::any& v) { seen.push_back(std::any_cast<int>(v)); }));
    MsgUtil::callFunc(kEvent, std::any(42));
    // b was registered before a, so this order can't come from sorting the names or from the order
    // of the fixture's members.
    EXPECT_EQ(log, (std::vector<std::string>{"B", "A"}));
    EXPECT_EQ(seen, std::vector<int>{42});
}

TEST_F(MsgUtilTest, PostWithoutArgumentPassesAnEmptyValue) {
    // Starts as false so that a listener that was not called at all also fails the test.
    bool empty = false;
    MsgUtil::addEventListener(kEvent, funcDelegate([&](const std::any& v) { empty = !v.has_value(); }));
    MsgUtil::callFunc(kEvent);
    EXPECT_TRUE(empty);
}

TEST_F(MsgUtilTest, PostingOrRemovingUnderAnUnknownNameDoesNothing) {
    MsgUtil::addEventListener(kEvent, a.fn());
    MsgUtil::callFunc("NOBODY_LISTENS", std::any(1));
    MsgUtil::removeEventListener("NOBODY_LISTENS", 0);
    MsgUtil::removeEventListener("NOBODY_LISTENS", a.fn());
    MsgUtil::removeEventListener("NOBODY_LISTENS");
    // Here the name is known but the key is not in its list, so a must still be there after the
    // compaction that follows.
    MsgUtil::removeEventListener(kEvent, 12345);
    MsgUtil::checkDispose();
    MsgUtil::callFunc(kEvent);
    EXPECT_EQ(log, std::vector<std::string>{"A"});
}

TEST_F(MsgUtilTest, SameNativeCallbackTwiceGivesOneKeyAndOneCall) {
    const int32_t k1 = MsgUtil::addEventListener(kEvent, a.fn());
    // Bound again by hand rather than through fn(), so the match has to rest on the object and the
    // method.
    const int32_t k2 = MsgUtil::addEventListener(kEvent, funcDelegate::bind<&Listener::onEvent>(&a));
    EXPECT_EQ(k1, k2);
    MsgUtil::callFunc(kEvent);
    EXPECT_EQ(log, std::vector<std::string>{"A"});
}

TEST_F(MsgUtilTest, SameMethodOnTwoObjectsIsTwoListeners) {
    const int32_t keyA = MsgUtil::addEventListener(kEvent, a.fn());
    EXPECT_NE(MsgUtil::addEventListener(kEvent, b.fn()), keyA);
    MsgUtil::callFunc(kEvent);
    EXPECT_EQ(log, (std::vector<std::string>{"A", "B"}));
}

TEST_F(MsgUtilTest, KeysComeFromOneCounterAcrossNamesAndKinds) {
    const int32_t k1 = MsgUtil::addEventListener("E1", a.fn());
    const int32_t k2 = MsgUtil::addEventListener("E2", a.fn());
    // The two-reference overload takes the table first and the function second; a null table means
    // the function has no self.
    const int32_t k3 = MsgUtil::addEventListener("E1", nullptr, ref(1));
    // With k1 = n the keys are n, n + 1 and n + 2, so neither a new name nor the script kind
    // starts a count of its own.
    EXPECT_EQ(k2, k1 + 1);
    EXPECT_EQ(k3, k2 + 1);
}

TEST_F(MsgUtilTest, ReAddBeforeCompactionRevivesOldKeyInOldPlace) {
    const int32_t keyA = MsgUtil::addEventListener(kEvent, a.fn());
    MsgUtil::addEventListener(kEvent, b.fn());
    // No checkDispose follows yet, so the entry stops being called but keeps its place and key for
    // the re-add below.
    MsgUtil::removeEventListener(kEvent, keyA);
    MsgUtil::callFunc(kEvent);
    EXPECT_EQ(log, std::vector<std::string>{"B"});

    EXPECT_EQ(MsgUtil::addEventListener(kEvent, a.fn()), keyA);
    // The earlier removal must not catch up with the revived entry here, or A would be missing
    // from the second post.
    MsgUtil::checkDispose();
    log.clear();
    MsgUtil::callFunc(kEvent);
    EXPECT_EQ(log, (std::vector<std::string>{"A", "B"}));
}

TEST_F(MsgUtilTest, ReAddAfterCompactionGetsNewKeyAtTheEnd) {
    const int32_t keyA = MsgUtil::addEventListener(kEvent, a.fn());
    const int32_t keyB = MsgUtil::addEventListener(kEvent, b.fn());
    MsgUtil::removeEventListener(kEvent, a.fn());
    MsgUtil::checkDispose();
    const int32_t again = MsgUtil::addEventListener(kEvent, a.fn());
    EXPECT_NE(again, keyA);
    // If keyA is n and keyB is n + 1, the new key is beyond n + 1: a key given up by compaction is
    // not handed out again.
    EXPECT_GT(again, keyB);
    MsgUtil::callFunc(kEvent);
    EXPECT_EQ(log, (std::vector<std::string>{"B", "A"}));
}

TEST_F(MsgUtilTest, CompactionOfAnEmptiedListDropsTheName) {
    const int32_t keyA = MsgUtil::addEventListener(kEvent, a.fn());
    MsgUtil::removeEventListener(kEvent, keyA);
    MsgUtil::checkDispose();
    // With the name gone, a revival is impossible: the same callback gets a fresh key.
    EXPECT_NE(MsgUtil::addEventListener(kEvent, a.fn()), keyA);
}

TEST_F(MsgUtilTest, ListenerAddedDuringPostRunsInThatPost) {
    MsgUtil::addEventListener(kEvent, funcDelegate([&](const std::any&) {
        log.push_back("first");
        // Enough new listeners to force the list to grow while it is walked.
        for (auto* l : {&a, &b, &c}) MsgUtil::addEventListener(kEvent, l->fn());
    }));
    MsgUtil::callFunc(kEvent);
    // A, B and C were appended after the post began, so a walk bounded by the length at its start
    // would end after "first".
    EXPECT_EQ(log, (std::vector<std::string>{"first", "A", "B", "C"}));
}

TEST_F(MsgUtilTest, ListenerRemovingTheNextOneSkipsItInThisPost) {
    // Captured by reference and filled in later, because the remover has to be registered ahead of
    // b, when b has no key yet.
    int32_t keyB = -1;
    MsgUtil::addEventListener(kEvent, funcDelegate([&](const std::any&) {
        log.push_back("remover");
        MsgUtil::removeEventListener(kEvent, keyB);
    }));
    keyB = MsgUtil::addEventListener(kEvent, b.fn());
    MsgUtil::addEventListener(kEvent, c.fn());
    MsgUtil::callFunc(kEvent);
    EXPECT_EQ(log, (std::vector<std::string>{"remover", "C"}));
}

TEST_F(MsgUtilTest, ListenerRevivedDuringPostBeforeItsTurnRuns) {
    MsgUtil::addEventListener(kEvent, funcDelegate([&](const std::any&) { MsgUtil::addEventListener(kEvent, b.fn()); }));
    const int32_t keyB = MsgUtil::addEventListener(kEvent, b.fn());
    // b now sits removed behind the reviver. The reviver's add makes it live again under the old
    // entry just before the walk gets there, so it is called in this very post.
    MsgUtil::removeEventListener(kEvent, keyB);
    MsgUtil::callFunc(kEvent);
    EXPECT_EQ(log, std::vector<std::string>{"B"});
}

TEST_F(MsgUtilTest, WholeNameRemovalBeforeCompactionLeavesNewListAlone) {
    const int32_t keyA = MsgUtil::addEventListener(kEvent, a.fn());
    MsgUtil::addEventListener(kEvent, b.fn());
    MsgUtil::removeEventListener(kEvent, keyA);
    // The removal of a is still waiting for compaction when the whole name goes. The later
    // checkDispose must not carry that old removal over to the new list that holds c.
    MsgUtil::removeEventListener(kEvent);
    MsgUtil::callFunc(kEvent);
    EXPECT_TRUE(log.empty());

    MsgUtil::addEventListener(kEvent, c.fn());
    MsgUtil::checkDispose();
    MsgUtil::callFunc(kEvent);
    EXPECT_EQ(log, std::vector<std::string>{"C"});
}

TEST_F(MsgUtilTest, RemoveAllEmptiesEveryNameAndCompactionStillRuns) {
    const int32_t keyA = MsgUtil::addEventListener("E1", a.fn());
    MsgUtil::addEventListener("E2", b.fn());
    MsgUtil::removeEventListener("E1", keyA);
    // One removal is still pending at this point, so the checkDispose below has to cope with a
    // list that has been dropped in the meantime.
    MsgUtil::removeAllEventListener();
    MsgUtil::checkDispose();
    MsgUtil::callFunc("E1");
    MsgUtil::callFunc("E2");
    EXPECT_TRUE(log.empty());
}

TEST_F(MsgUtilTest, DroppingTheWholeListDuringPostContinuesOverTheOldList) {
    MsgUtil::addEventListener(kEvent, funcDelegate([&](const std::any&) {
        log.push_back("dropper");
        // Drops the list that is being walked. The running post keeps to the old list, so B is
        // still called, while c has to wait for the next post.
        MsgUtil::removeEventListener(kEvent);
        MsgUtil::addEventListener(kEvent, c.fn());  // goes into a new list
    }));
    MsgUtil::addEventListener(kEvent, b.fn());
    MsgUtil::callFunc(kEvent);
    EXPECT_EQ(log, (std::vector<std::string>{"dropper", "B"}));
    log.clear();
    MsgUtil::callFunc(kEvent);
    EXPECT_EQ(log, std::vector<std::string>{"C"});
}

TEST_F(MsgUtilTest, ListenerRemovingItselfAndCompactingDuringPostIsSafe) {
    int32_t self = -1;
    // The string is captured by value and so lives in the callable itself. If removal and
    // compaction destroyed the callable while it runs, tail.size() would read freed memory. self
    // is captured by reference because its key is known only once the add has returned.
    self = MsgUtil::addEventListener(kEvent, funcDelegate([&, tail = std::string(64, 'x')](const std::any&) {
        MsgUtil::removeEventListener(kEvent, self);
        MsgUtil::checkDispose();
        log.push_back("self " + std::to_string(tail.size()));  // captures still alive
    }));
    MsgUtil::callFunc(kEvent);
    MsgUtil::callFunc(kEvent);
    EXPECT_EQ(log, std::vector<std::string>{"self 64"});
}

TEST_F(MsgUtilTest, PostsNest) {
    MsgUtil::addEventListener("OUTER", funcDelegate([&](const std::any&) {
        log.push_back("outer in");
        // The inner post runs to its end before this call returns; if it were queued, A would be
        // logged after "outer out".
        MsgUtil::callFunc("INNER");
        log.push_back("outer out");
    }));
    MsgUtil::addEventListener("INNER", a.fn());
    MsgUtil::callFunc("OUTER");
    EXPECT_EQ(log, (std::vector<std::string>{"outer in", "A", "outer out"}));
}

// A listener that raises (a native one, or a script function through its reference) is
// logged with the event's name and the error, and the post goes on with the next listener.
TEST_F(MsgUtilTest, AListenerThatRaisesIsLoggedAndThePostGoesOn) {
    std::vector<std::string> errors;
    // add registers the raising listener and logged is the whole error line expected for it, so
    // the three cases share one test body.
    struct Case {
        const char* what;
        std::function<void()> add;
        const char* logged;
    } cases[] = {
        {"native",
         [] { MsgUtil::addEventListener(kEvent, funcDelegate([](const std::any&) { throw std::runtime_error("boom"); })); },
         "bus listener of \"TEST_EVENT\": boom"},
        {"script", [] { MsgUtil::addEventListener(kEvent, nullptr, std::make_shared<RaisingLuaRef>()); },
         "bus listener of \"TEST_EVENT\": t.lua:1: attempt to index a nil value"},
        {"not std", [] { MsgUtil::addEventListener(kEvent, funcDelegate([](const std::any&) { throw 7; })); },
         "bus listener of \"TEST_EVENT\": unknown native exception"},
    };
    for (auto& tc : cases) {
        // Called by hand because the framework runs it once per test, while each case needs a bus
        // without the previous raising listener.
        SetUp();
        log.clear();
        errors.clear();
        // Keeps errors only, so messages of other levels can't upset the exact comparison below.
        engine::Debug::setSink([&](engine::LogType t, const std::string& s) {
            if (t == engine::LogType::Error) errors.push_back(s);
        });
        MsgUtil::addEventListener(kEvent, a.fn());
        tc.add();
        MsgUtil::addEventListener(kEvent, c.fn());
        MsgUtil::callFunc(kEvent);
        EXPECT_EQ(log, (std::vector<std::string>{"A", "C"})) << tc.what;
        EXPECT_EQ(errors, std::vector<std::string>{tc.logged}) << tc.what;
        MsgUtil::callFunc(kEvent);
        // A and C over two posts make 4 entries. A bus that dropped the raising listener would
        // also reach 4, but the count shows that the listeners around it are still called.
        EXPECT_EQ(log.size(), 4u) << tc.what << ": the listener stays and runs again";
    }
    // The sink captures the local errors vector, so it has to go before that vector does. The
    // checks above are EXPECT, which doesn't return early, so this line is reached after a failed
    // check too.
    engine::Debug::setSink(nullptr);
}

// The raising listener first grows the list past its room (so the walked array moves), then
// raises: the post goes on in the moved list with the entry after it, and every listener runs once.
TEST_F(MsgUtilTest, AListenerThatGrowsTheListAndRaisesLeavesThePostOnTheNextEntry) {
    std::vector<std::string> errors;
    engine::Debug::setSink([&](engine::LogType t, const std::string& s) {
        if (t == engine::LogType::Error) errors.push_back(s);
    });
    // With these two extra listeners the list goes from 2 entries to 6 within a single callback.
    Listener d{{}, "D", &log}, e{{}, "E", &log};
    MsgUtil::addEventListener(kEvent, funcDelegate([&](const std::any&) {
        log.push_back("grower");
        for (auto* l : {&b, &c, &d, &e}) MsgUtil::addEventListener(kEvent, l->fn());
        throw std::runtime_error("after growing");
    }));
    MsgUtil::addEventListener(kEvent, a.fn());
    MsgUtil::callFunc(kEvent);
    engine::Debug::setSink(nullptr);
    // A was the next entry when the grower raised. Losing the position would skip A or call a
    // listener twice.
    EXPECT_EQ(log, (std::vector<std::string>{"grower", "A", "B", "C", "D", "E"}));
    EXPECT_EQ(errors, std::vector<std::string>{"bus listener of \"TEST_EVENT\": after growing"});
}

TEST_F(MsgUtilTest, ScriptListenerWithoutTableGetsNilThenTheArgument) {
    MsgUtil::addEventListener(kEvent, nullptr, ref(7));
    MsgUtil::addEventListener(kEvent, ref(3), ref(8));
    MsgUtil::callFunc(kEvent, std::any(std::string("payload")));
    // ASSERT ends the test here on a wrong count, since the lines below index calls[0] and
    // calls[1].
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].fn, 7);
    EXPECT_EQ(calls[0].self, -1);
    EXPECT_EQ(std::any_cast<std::string>(calls[0].arg), "payload");
    EXPECT_EQ(calls[1].fn, 8);
    EXPECT_EQ(calls[1].self, 3);
}

TEST_F(MsgUtilTest, ScriptEntryWithTableButNoFunctionIsSkipped) {
    // A table alone gives the post nothing to call. a is registered behind it to show that the
    // post goes on past this entry.
    MsgUtil::addEventListener(kEvent, ref(3), nullptr);
    MsgUtil::addEventListener(kEvent, a.fn());
    MsgUtil::callFunc(kEvent);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(log, std::vector<std::string>{"A"});
}

TEST_F(MsgUtilTest, ScriptListenersMatchByReferredValue) {
    struct Case {
        const char* what;
        // t1 and f1 are the table and function of the first registration, t2 and f2 those of the
        // second; same tells whether both must yield one key.
        std::shared_ptr<luabind::LuaRef> t1, f1, t2, f2;
        bool same;
    };
    auto released = ref(5);
    // Released before use, so the reference object exists but must count as no table, although its
    // id of 5 is still stored.
    released->release();
    const Case cases[] = {
        {"same values in new references", ref(1), ref(2), ref(1), ref(2), true},
        {"absent tables", nullptr, ref(2), nullptr, ref(2), true},
        {"absent table equals released table", nullptr, ref(2), released, ref(2), true},
        {"other function", ref(1), ref(2), ref(1), ref(3), false},
        {"other table", ref(1), ref(2), ref(4), ref(2), false},
        {"table versus none", ref(1), ref(2), nullptr, ref(2), false},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.what);
        engine::Singletons::destroyAll();
        const int32_t k1 = MsgUtil::addEventListener(kEvent, tc.t1, tc.f1);
        const int32_t k2 = MsgUtil::addEventListener(kEvent, tc.t2, tc.f2);
        // Equal keys are the outward sign that the second registration was matched to the first
        // instead of being added.
        EXPECT_EQ(k1 == k2, tc.same);
    }
}

TEST_F(MsgUtilTest, NativeRemovalLeavesScriptListenersAlone) {
    MsgUtil::addEventListener(kEvent, nullptr, ref(1));
    MsgUtil::addEventListener(kEvent, a.fn());
    // The script listener was added without a native callback, yet removing a null native callback
    // must not take it away.
    MsgUtil::removeEventListener(kEvent, funcDelegate(nullptr));
    MsgUtil::removeEventListener(kEvent, a.fn());
    MsgUtil::callFunc(kEvent);
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_TRUE(log.empty());
}

TEST_F(MsgUtilTest, ScriptListenerRemovedByKey) {
    const int32_t key = MsgUtil::addEventListener(kEvent, ref(1), ref(2));
    MsgUtil::removeEventListener(kEvent, key);
    MsgUtil::callFunc(kEvent);
    EXPECT_TRUE(calls.empty());
    // These are new reference objects with the same ids. As no compaction ran in between, they
    // revive the removed entry and its key.
    EXPECT_EQ(MsgUtil::addEventListener(kEvent, ref(1), ref(2)), key);
    MsgUtil::callFunc(kEvent);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(MsgUtilTest, ManyNamesSurviveTableGrowthAndRemovalsInAnyOrder) {
    constexpr int kNames = 1500;
    std::vector<int> hits(kNames, 0);
    std::vector<funcDelegate> fns;
    for (int i = 0; i < kNames; ++i) fns.push_back(funcDelegate([&hits, i](const std::any&) { ++hits[i]; }));
    auto name = [](int i) { return "EVENT_" + std::to_string(i); };
    for (int i = 0; i < kNames; ++i) MsgUtil::addEventListener(name(i), fns[i]);
    // Drop two of every three names, in a scattered order, by all three ways of dropping.
    for (int step = 0; step < kNames; ++step) {
        // 7919 shares no factor with 1500 (2 * 2 * 3 * 5 * 5 * 5), so the steps hit each index
        // exactly once in a scattered order: step 0 gives 0, step 1 gives 7919 - 5 * 1500 = 419,
        // step 2 gives 838.
        const int i = (step * 7919) % kNames;
        if (i % 3 == 0) continue;
        if (i % 3 == 1) {
            MsgUtil::removeEventListener(name(i));
        } else {
            MsgUtil::removeEventListener(name(i), fns[i]);
            // Compacting after each single removal makes the emptied name leave in the middle of
            // the run, while many others are still registered.
            MsgUtil::checkDispose();
        }
    }
    for (int i = 0; i < kNames; ++i) MsgUtil::callFunc(name(i));
    for (int i = 0; i < kNames; ++i) ASSERT_EQ(hits[i], i % 3 == 0 ? 1 : 0) << name(i);
    // Names dropped whole can be registered again.
    MsgUtil::addEventListener(name(1), fns[1]);
    MsgUtil::callFunc(name(1));
    EXPECT_EQ(hits[1], 1);
}

TEST_F(MsgUtilTest, LambdaListenerIsRemovedThroughItsCopies) {
    const funcDelegate fn([&](const std::any&) { log.push_back("lambda"); });
    const funcDelegate copy = fn;
    MsgUtil::addEventListener(kEvent, fn);
    // The same source text in a new lambda is a different callback, so this removes nothing and
    // the next post still logs. copy was made from fn and therefore matches it.
    MsgUtil::removeEventListener(kEvent, funcDelegate([&](const std::any&) { log.push_back("lambda"); }));
    MsgUtil::callFunc(kEvent);
    MsgUtil::removeEventListener(kEvent, copy);
    MsgUtil::callFunc(kEvent);
    EXPECT_EQ(log, std::vector<std::string>{"lambda"});
}

TEST_F(MsgUtilTest, FailedDecodeLogsTheFailureAndGivesNull) {
    EXPECT_EQ(MsgUtil::serializer(), ProtoFactory::Instance());
    EXPECT_EQ(MsgUtil::unSerialize(std::string_view("\x01\x02", 2), "NoSuchMsg"), nullptr);
    // Calling back() on an empty container is undefined, so the test has to stop here if nothing
    // was logged.
    ASSERT_FALSE(OutLog::mLines().empty());
    EXPECT_NE(OutLog::mLines().back().find("NoSuchMsg"), std::string::npos);
}

}  // namespace

TEST_F(MsgUtilTest, NamesOfAnyLengthDifferingInOneByteAreKeptApartByBothPostForms) {
    // Every length from empty to 40 bytes, and for each a twin differing only in the first,
    // the middle or the last byte.
    std::vector<std::string> names;
    for (size_t n = 0; n <= 40; ++n) {
        const std::string base(n, 'e');
        names.push_back(base);
        // For n = 0 the last position wraps round to the largest size_t, and the break keeps it
        // from being used as an index. For n = 1 all three positions are 0, and for n = 2 they are
        // 0, 1 and 1, so twins can repeat.
        for (size_t at : {size_t{0}, n / 2, n - 1}) {
            if (n == 0) break;
            std::string twin = base;
            twin[at] = 'f';
            // A repeated name would get a second listener, and each post under it would then be
            // heard twice.
            if (std::find(names.begin(), names.end(), twin) == names.end()) names.push_back(twin);
        }
    }
    std::vector<std::string> heard;
    std::vector<funcDelegate> fns;
    fns.reserve(names.size());
    for (const auto& name : names) {
        fns.push_back(funcDelegate([&heard, name](const std::any&) { heard.push_back(name); }));
        MsgUtil::addEventListener(name, fns.back());
    }
    for (const auto& name : names) {
        heard.clear();
        MsgUtil::callFunc(name, std::any(1));
        // This form takes the hash from the caller, who has to compute it with nameHash from the
        // same name.
        MsgUtil::callFunc(name, MsgUtil::nameHash(name), std::any(2));
        // A third entry would mean that another name was mistaken for this one, and a missing
        // entry that one of the two forms didn't find it.
        EXPECT_EQ(heard, (std::vector<std::string>{name, name})) << '"' << name << '"';
    }
}
