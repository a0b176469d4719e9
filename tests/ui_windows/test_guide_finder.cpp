/*
 * Drives the object finder through its C++ calls and its script calls, with a clock the tests move
 * by hand. A request that can be answered at once returns a key above 0 for a found target; one
 * that has to wait also returns a key, and later polls look for the target until it turns up or
 * the time limit passes. The end of such a wait is reported by calling a script function with the
 * key, which the fixture collects in the script table "told". A found request stays readable by
 * its key until it is removed or the finder is disposed, while an expired one is already gone when
 * the test reads it back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "host/HostFixture.h"
#include "ui/guide/GameFindObjMananger.h"
#include "support/HostScript.h"

namespace {

using engine::SceneObject;

/// A bound host whose "gameFindedObjCallBack" records the keys it is told, and a scene tree
/// "root" with a child "panel/button".
class FinderTest : public HostFixture {
protected:
    // The script functions are passed to buildAndBind, so the callback exists before a test makes
    // its first request. The button is left out on purpose: tests add it when they need a target,
    // before or after the request.
    void SetUp() override {
        HostFixture::SetUp();
        buildAndBind(R"(
            function addLuaWindow() end
            told = {}
            function gameFindedObjCallBack(key) told[#told + 1] = key end
        )");
        defineResultGetter();
        root = SceneObject::create("root");
        panel = SceneObject::create("panel", root.get());
        finder = GameFindObjMananger::instance();
    }
    // Both references are dropped before the roots are destroyed, so the fixture does not keep
    // parts of the tree alive into the next test.
    void TearDown() override {
        root.reset();
        panel.reset();
        engine::SceneObject::destroyAllRoots();
        HostFixture::TearDown();
    }
    // The table is never emptied within a test, so tests that report several times compare with an
    // earlier count.
    int told() { return eval<int>("#told"); }
    /// Moves the clock and runs the finder's poll, as the frame loop does after a frame.
    void poll(double seconds) {
        // The clock has to move first, because delays and limits are judged against the time at
        // which the poll runs.
        clock.advance(seconds);
        finder->onFindTimer();
    }
    std::shared_ptr<SceneObject> root, panel;
    GameFindObjMananger* finder = nullptr;
};

TEST_F(FinderTest, ImmediateLooksAnswerAtOnceOrNothing) {
    SceneObject::create("button", panel.get());
    // The last two arguments are the time limit and the delay, in seconds. With both at 0 and the
    // immediate flag set, the answer is settled inside the call and nothing is left to poll.
    const float found = finder->findContainerTf(&root->transform(), std::string("panel/button"), {}, true, 0, 0);
    EXPECT_GT(found, 0.0f);
    EXPECT_TRUE(finder->bFindedTarget(found));
    EXPECT_EQ(finder->getTarget(found)->name(), "button");
    EXPECT_TRUE(finder->pollingKeys().empty());
    EXPECT_EQ(finder->findContainerTf(&root->transform(), std::string("missing"), {}, true, 0, 0), 0.0f);
    EXPECT_EQ(finder->findContainer(nullptr, std::string("x"), {}, true, 0, 0), 0.0f);
    EXPECT_EQ(finder->findContainerTf(&root->transform(), std::string(), {}, true, 0, 0), 0.0f);
    // With neither a window name nor a path there is nothing to look for, so the answer is 0 even
    // though the limit of 5 would allow polling.
    EXPECT_EQ(finder->findWinObject(std::string(), std::string(), {}, true, 5, 0), 0.0f);
    poll(0.1);
    EXPECT_EQ(told(), 0);  // an immediately found request is never reported
}

TEST_F(FinderTest, DelayAndLimitTimeTheLooksAndTheExpiry) {
    // The limit of 2 starts after the delay of 1, so the request ends at 1 + 2 = 3 seconds. The
    // polls fall at 0.5 (still delayed), 1.5, 2.5 and 3.0, and the last is the one that reports.
    const float key = finder->findContainerTf(&root->transform(), std::string("late"), {}, false, 2, 1);
    ASSERT_GT(key, 0.0f);
    poll(0.5);
    EXPECT_EQ(told(), 0);
    EXPECT_EQ(finder->pollingKeys().size(), 1u);
    poll(1.0);  // 1.5 s: looked at, not found, not over
    EXPECT_EQ(told(), 0);
    poll(1.0);  // 2.5 s
    EXPECT_EQ(told(), 0);
    poll(0.5);  // 3 s: over
    ASSERT_EQ(told(), 1);
    // The key makes the round trip through a script number unchanged, so exact comparison is right
    // here.
    EXPECT_EQ(eval<float>("told[1]"), key);
    EXPECT_FALSE(finder->bFindedTarget(key));
    EXPECT_FALSE(finder->getInfo(key));
    // An expired request is reported once; a further poll must not repeat it.
    poll(1.0);
    EXPECT_EQ(told(), 1);
}

TEST_F(FinderTest, APolledTargetMadeLaterIsFoundAndStaysReadable) {
    const float key = finder->findContainerTf(&root->transform(), std::string("panel/button"), {}, false, 5, 0);
    poll(0.1);
    EXPECT_EQ(told(), 0);
    auto button = SceneObject::create("button", panel.get());
    auto rect = button->addComponent<engine::RectTransform>();
    rect->setSizeDelta({101.7f, 40.2f});
    poll(0.1);
    ASSERT_EQ(told(), 1);
    EXPECT_TRUE(finder->bFindedTarget(key));
    // Sizes are answered as whole numbers with the fraction dropped: 101.7 gives 101 and 40.2
    // gives 40.
    EXPECT_EQ(finder->getTargetWidth(key), 101);
    EXPECT_EQ(finder->getTargetHeight(key), 40);
    EXPECT_TRUE(finder->pollingKeys().empty());
    // NaN compares unequal to everything, itself included, so a look-up by such a key must answer
    // that there is no request.
    EXPECT_FALSE(finder->getInfo(std::nanf("")));
    EXPECT_FALSE(finder->removeFindInfo(std::nanf("")));
    EXPECT_TRUE(finder->removeFindInfo(key));
    EXPECT_FALSE(finder->removeFindInfo(key));
    EXPECT_FALSE(finder->getTarget(key));
    EXPECT_EQ(finder->getTargetWidth(key), 0);
    // One successful removal leaves one idle record; the repeated removal and the NaN key add
    // none.
    EXPECT_EQ(finder->idleCount(), 1u);
}

// A limit of 0 without the immediate flag means one look at the next poll. The miss is reported
// all the same, so a waiting script gets its answer, and the request is then dropped.
TEST_F(FinderTest, ANonImmediateSingleLookReportsEitherWay) {
    const float miss = finder->findWinObject(std::string(), std::string("a/b"), {}, false, 0, 0);
    ASSERT_GT(miss, 0.0f);
    poll(0.1);
    EXPECT_EQ(told(), 1);
    EXPECT_FALSE(finder->getInfo(miss));
}

// The clock stands still between the three calls, so keys taken from the time alone would collide.
// They must rise strictly, and each must still lead to its own request.
TEST_F(FinderTest, RequestsInOneClockTickGetDistinctKeys) {
    SceneObject::create("button", panel.get());
    std::vector<float> keys;
    for (int i = 0; i < 3; ++i)
        keys.push_back(finder->findContainerTf(&root->transform(), std::string("panel/button"), {}, true, 0, 0));
    EXPECT_LT(keys[0], keys[1]);
    EXPECT_LT(keys[1], keys[2]);
    for (float k : keys) EXPECT_TRUE(finder->bFindedTarget(k));
}

// Both requests are due in the same poll, but the first report disposes of the finder from inside
// the callback. The poll has to notice this and stop: one report, not two, and no further use of
// the cleared list.
TEST_F(FinderTest, ADisposeFromTheCallbackEndsThePoll) {
    run("function gameFindedObjCallBack(key) told[#told + 1] = key; GameFindObjMananger.instance:dispose() end");
    finder->findContainerTf(&root->transform(), std::string("x"), {}, false, 0, 0);
    finder->findContainerTf(&root->transform(), std::string("y"), {}, false, 0, 0);
    poll(0.1);
    EXPECT_EQ(told(), 1);
    EXPECT_TRUE(finder->pollingKeys().empty());
}

TEST_F(FinderTest, ADestroyedStartObjectExpires) {
    auto other = SceneObject::create("other");
    const float key = finder->findContainer(other.get(), std::string("x"), {}, false, 1, 0);
    // The start object disappears while its request is waiting. The request must run out by its
    // limit of 1 second, reported at 1.5, without relying on the destroyed object.
    SceneObject::destroyImmediate(other.get());
    other.reset();
    poll(1.5);
    EXPECT_EQ(told(), 1);
    EXPECT_FALSE(finder->getInfo(key));
}

// A time limit at or below 0 is a single look in every script form that takes one: an immediate
// look answers a key for a found target and 0 for none, a later look is reported once either way.
// -inf and a number past float's range do as 0 does, where a limit above 0 keeps polling. +inf and
// NaN are refused and register nothing; the delay stays finite only.
TEST_F(FinderTest, ScriptLimitsAtOrBelowZeroAreASingleLook) {
    SceneObject::create("button", panel.get());
    // These two globals are used by the calls in the table below.
    run("root = SceneObject.find('root'); f = GameFindObjMananger.instance");
    struct Form {
        const char* call;  // %L the limit, %I the immediate flag, %P the path
        bool canFind;      // the path is looked for under root
    };
    const Form forms[] = {
        {"f:findWinObject('Lua_Bag', 'btn', nil, %L, %I)", false},
        {"f:findWinObject('Lua_Bag', 'btn', nil, %I, %L, 0)", false},
        {"f:findSceneObject(0, -1, 'Scene/tree', nil, %L, %I)", false},
        {"f:findSceneObject(0, -1, 'Scene/tree', nil, %I, %L, 0)", false},
        {"f:findContainer(root, %P, nil, %I, %L, 0)", true},
        {"f:findContainerTf(root.transform, %P, nil, %I, %L)", true},
        {"f:findContainerTf(root.transform, %P, nil, %I, %L, 0)", true},
    };
    // Replaces the first occurrence of each marker and skips markers that a form lacks. The values
    // go in as script source, which is why the paths carry their own quotes.
    const auto fill = [](std::string code, const std::string& limit, bool immediate, const char* path) {
        for (const auto& [from, to] : {std::pair<std::string, std::string>{"%L", limit},
                                       {"%I", immediate ? "true" : "false"}, {"%P", path}})
            if (const auto at = code.find(from); at != std::string::npos) code.replace(at, from.size(), to);
        return code;
    };
    const auto errorOf = testsupport::hostScriptError;
    for (const auto& form : forms) {
        // In a script -1/0 is -inf, while -1e39 is a finite double that lies beyond float's range
        // of about 3.4e38.
        for (const char* limit : {"0", "-1", "-1/0", "-1e39"}) {
            const std::string what = fill(form.call, limit, true, "'panel/none'");
            EXPECT_EQ(eval<float>(what), 0.0f) << what;
            if (form.canFind) {
                const float key = eval<float>(fill(form.call, limit, true, "'panel/button'"));
                EXPECT_GT(key, 0.0f) << what;
                EXPECT_TRUE(finder->bFindedTarget(key)) << what;
            }
            const int before = told();
            const float later = eval<float>(fill(form.call, limit, false, "'panel/none'"));
            ASSERT_GT(later, 0.0f) << what;
            poll(0.1);
            ASSERT_EQ(told(), before + 1) << what;
            EXPECT_EQ(eval<float>("told[#told]"), later) << what;
            EXPECT_FALSE(finder->getInfo(later)) << what;
            EXPECT_TRUE(finder->pollingKeys().empty()) << what;
        }
        // A limit above 0 keeps looking past the first poll.
        const float kept = eval<float>(fill(form.call, "2", true, "'panel/none'"));
        EXPECT_GT(kept, 0.0f) << form.call;
        const int before = told();
        poll(0.1);
        EXPECT_EQ(told(), before) << form.call;
        EXPECT_TRUE(finder->getInfo(kept)) << form.call;
        // Clears the request that is still polling, so the next form starts with an empty list.
        run("f:dispose()");
    }
    struct Refused {
        const char* code;
        const char* error;  // after "bad argument #"
    };
    // The argument numbers count the object before the colon as 1, so the fourth value written in
    // the parentheses is argument 5.
    const Refused refused[] = {
        {"f:findWinObject('w', 'p', nil, 0/0, true)", "5 to 'findWinObject' (finite number or -inf expected, got nan)"},
        {"f:findWinObject('w', 'p', nil, 1/0, false)",
         "5 to 'findWinObject' (finite number or -inf expected, got inf)"},
        {"f:findWinObject('w', 'p', nil, false, 1/0, 0)",
         "6 to 'findWinObject' (finite number or -inf expected, got inf)"},
        {"f:findSceneObject(0, -1, 'p', nil, 0/0, false)",
         "6 to 'findSceneObject' (finite number or -inf expected, got nan)"},
        {"f:findSceneObject(0, -1, 'p', nil, false, 1/0, 0)",
         "7 to 'findSceneObject' (finite number or -inf expected, got inf)"},
        {"f:findContainer(root, 'x', nil, false, 1/0, 0)",
         "6 to 'findContainer' (finite number or -inf expected, got inf)"},
        {"f:findContainerTf(root.transform, 'x', nil, false, 0/0)",
         "6 to 'findContainerTf' (finite number or -inf expected, got nan)"},
        {"f:findContainerTf(root.transform, 'x', nil, false, 1/0, 0)",
         "6 to 'findContainerTf' (finite number or -inf expected, got inf)"},
        // The delay is a plain time.
        {"f:findWinObject('w', 'p', nil, false, 0, -1/0)", "7 to 'findWinObject' (finite number expected, got -inf)"},
        {"f:findContainer(root, 'x', nil, false, 0, -1/0)", "7 to 'findContainer' (finite number expected, got -inf)"},
    };
    const int before = told();
    for (const auto& r : refused) {
        const std::string msg = errorOf(r.code);
        EXPECT_NE(msg.find(std::string("bad argument #") + r.error), std::string::npos) << r.code << " raised: " << msg;
    }
    // A refused call must fail before it registers anything: no key is polling, and the next poll
    // adds no report.
    EXPECT_TRUE(finder->pollingKeys().empty());
    poll(0.1);
    EXPECT_EQ(told(), before);
}

TEST_F(FinderTest, ScriptsRequestReadAndReleaseByKey) {
    SceneObject::create("button", panel.get());
    // The calls differ in how many trailing arguments they pass and in whether the limit or the
    // immediate flag comes first, as in k7 and k8, so the binding has to tell the forms apart by
    // argument type.
    run(R"(
        root = SceneObject.find('root')
        f = GameFindObjMananger.instance
        k1 = f:findContainer(root, 'panel/button')
        k2 = f:findContainerTf(root.transform, 'panel/button', nil)
        k3 = f:findContainerTf(root.transform, 'panel/later', nil, false, 5)
        k4 = f:findContainerTf(root.transform, 'panel/later', nil, false, 5, 1)
        k5 = f:findContainer(root, 'panel/none', nil, false, 2, 0)
        k6 = f:findWinObject('Lua_Bag', 'btn', nil, false)
        k7 = f:findWinObject('Lua_Bag', 'btn', nil, 2, false)
        k8 = f:findWinObject('Lua_Bag', 'btn', nil, false, 2, 1)
        k9 = f:findWinObject('Lua_Bag', 'btn')
        k10 = f:findSceneObject(0, -1, 'Thing/hero')
        k11 = f:findSceneObject(0, -1, 'Scene/tree', nil, 2, false)
        k12 = f:findContainer(root, 'button', 'pan', true)
        k13 = f:findContainer(root, 'button', 'xyz', true)
    )");
    EXPECT_EQ(eval<bool>("f:bFindedTarget(k1) and f:bFindedTarget(k2)"), true);
    EXPECT_EQ(eval<std::string>("f:getTarget(k1).name"), "button");
    EXPECT_EQ(eval<std::string>("f:getTargetTf(k2).name"), "button");
    // This button was given no RectTransform, so its width and height read 0. A nil reference
    // transform is accepted for the position.
    EXPECT_EQ(eval<float>("f:getTargetPosX(k1, root.transform) + f:getTargetPosY(k1, nil)"), 0.0f);
    EXPECT_EQ(eval<int>("f:getTargetWidth(k1) + f:getTargetHeight(k1)"), 0);
    EXPECT_EQ(eval<bool>("k3 > 0 and k4 > 0 and k5 > 0 and k6 > 0 and k7 > 0 and k8 > 0"), true);
    // k9 and k10 pass no limit and find nothing, so they answer 0. k12 does too, although the
    // button exists: its third argument 'pan' occurs in the name of the parent "panel" and rules
    // the match out.
    EXPECT_EQ(eval<std::string>("tostring(k9) .. tostring(k10) .. tostring(k11 > 0) .. tostring(k12)"), "0.00.0true0.0");
    // 'xyz' occurs in no name on the way to the button, so the same search succeeds.
    EXPECT_EQ(eval<bool>("f:bFindedTarget(k13)"), true);
    EXPECT_EQ(eval<bool>("f:removeFindInfo(k1)"), true);
    EXPECT_EQ(eval<bool>("f:bFindedTarget(k1)"), false);
    run("f:dispose()");
    EXPECT_TRUE(finder->pollingKeys().empty());
    // Disposing drops found requests as well as polling ones; k2 had been found and never removed.
    EXPECT_FALSE(finder->getInfo(eval<float>("k2")));
}

}  // namespace
