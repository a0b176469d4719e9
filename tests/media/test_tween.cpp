/*
 * Steps the tween engine frame by frame and checks how objects and widgets move, when callbacks
 * run and what remains queued. An added step joins the record of its object, and each pass applies
 * the running steps, removes finished ones and then calls back; emptied records and steps go to
 * idle pools for reuse. The tests follow this path for position, rotation, scale and alpha, from
 * native code and from the many script forms. They also cover its interruptions: stopping,
 * disposal during a pass, destroyed objects and numbers that are not finite.
 */
#include <cmath>
#include <limits>

#include "FakeWidgets.h"
#include "MediaFixture.h"
#include "engine/Behaviour.h"
#include "engine/RectTransform.h"

namespace {

using engine::Quaternion;
using engine::SceneObject;
using engine::Vector3;

// Short access to the shared tween engine and to fresh scene objects. Tests keep the returned
// pointer, since the engine is handed only the raw transform.
class TweenTest : public MediaFixture {
protected:
    TweenUtil* tw() { return TweenUtil::getInstance(); }
    std::shared_ptr<SceneObject> obj(const std::string& name = "o") { return SceneObject::create(name); }
};

TEST_F(TweenTest, BackOutCurveStartsAtZeroEndsAtOneAndOvershootsForPositiveOffect) {
    struct Case {
        float b, o, expected;
    };
    // With u = b - 1 the curve is u² · ((o + 1)u + o) + 1. For b 0.5 and o 1.7, u is -0.5, so 0.25
    // · (-1.35 + 1.7) + 1 = 1.0875, beyond the target. With o 0 it gives 0.875 and stays below 1.
    const Case cases[] = {{0, 1.7f, 0}, {1, 1.7f, 1}, {0.5f, 0, 0.875f}, {0.5f, 1.7f, 1.0875f}, {0.8f, 3, 1.088f}};
    for (const auto& c : cases) {
        EXPECT_NEAR(TweenUtil::backOut(c.b, c.o), c.expected, 1e-4f) << c.b << " " << c.o;
        const float u = c.b - 1;
        EXPECT_NEAR(TweenUtil::backOut(c.b, c.o), u * u * ((c.o + 1) * u + c.o) + 1, 1e-6f);
    }
}

TEST_F(TweenTest, ALaterStepCountsFromTheRecordsStartAndSnapsOnTheNextFrame) {
    auto o = obj();
    tw()->addTfTween(&o->transform(), 10, 0, Vector3{100, 0, 0}, std::nullopt, std::nullopt, nullptr);
    run(5);
    // Steps of one object share the start time of its record. This one lasts 1 s, but the record
    // is already 5 s old, so it is overdue when added and jumps to its target on the next frame,
    // leaving the position step alone in the record.
    tw()->addTfTween(&o->transform(), 1, 0, std::nullopt, std::nullopt, Vector3{2, 2, 2}, nullptr);
    ASSERT_EQ(tw()->list().size(), 1u);
    frame(0.01);
    EXPECT_EQ(o->transform().localScale(), (Vector3{2, 2, 2}));
    ASSERT_EQ(tw()->list().size(), 1u);
    EXPECT_EQ(tw()->list()[0]->states.size(), 1u);
}

TEST_F(TweenTest, ZeroTimeSnapsEveryTargetAtItsDelay) {
    auto o = obj();
    const auto q = Quaternion::euler(0, 90, 0);
    // A time of 0 leaves nothing to interpolate: nothing happens at 0.4, and after the delay of
    // 0.5 position, rotation and scale jump together.
    tw()->addTfTween(&o->transform(), 0, 0.5f, Vector3{1, 2, 3}, q, Vector3{4, 4, 4}, nullptr);
    run(0.4);
    EXPECT_EQ(o->transform().localPosition(), Vector3{});
    run(0.11);
    EXPECT_EQ(o->transform().localPosition(), (Vector3{1, 2, 3}));
    EXPECT_EQ(o->transform().localScale(), (Vector3{4, 4, 4}));
    EXPECT_FLOAT_EQ(o->transform().localRotation().y, q.y);
    EXPECT_TRUE(tw()->list().empty());
}

TEST_F(TweenTest, PlainApproachClosesTheFractionOfWhatIsLeftAndOvershootStartsFromTheFirstRunningFrame) {
    auto a = obj("a"), b = obj("b");
    tw()->addTfTween(&a->transform(), 1, 0, Vector3{100, 0, 0}, std::nullopt, std::nullopt, nullptr);
    // The overshoot argument of 2 is the only difference between the two objects: a takes the
    // plain approach, b the curve with a captured start.
    tw()->addTfTween(&b->transform(), 1, 0, Vector3{100, 0, 0}, std::nullopt, std::nullopt, nullptr, 2.0f, false);
    frame(0.5);  // b = 0.5
    // The plain approach closes the fraction b of the remaining distance on each frame, so it
    // depends on the frames: half of 100 gives 50, then 0.75 of the remaining 50 gives 87.5.
    EXPECT_NEAR(a->transform().localPosition().x, 50, 1e-3);
    EXPECT_NEAR(b->transform().localPosition().x, 100 * TweenUtil::backOut(0.5f, 2), 1e-3);
    // The curve is computed from the start captured on the first running frame, so moving the
    // object by hand has no effect: b 0.75 gives about 107.8, past the target.
    b->transform().setLocalPosition({7, 0, 0});  // the captured start stays
    frame(0.25);  // b = 0.75
    EXPECT_NEAR(a->transform().localPosition().x, 50 + 50 * 0.75f, 1e-3);
    EXPECT_NEAR(b->transform().localPosition().x, 100 * TweenUtil::backOut(0.75f, 2), 1e-3);
    frame(0.25);
    // On the last frame both are set to the target itself, so exact equality can be asked for.
    EXPECT_EQ(a->transform().localPosition().x, 100);
    EXPECT_EQ(b->transform().localPosition().x, 100);
}

TEST_F(TweenTest, RotationLerpsQuaternionPartsWithoutNormalising) {
    auto o = obj();
    const auto target = Quaternion::euler(0, 180, 0);  // (0, 1, 0, 0)
    // An overshoot of 5 is passed, yet the rotation is mixed by the plain fraction 0.25; the curve
    // would give about 1.28 here.
    tw()->addTfTween(&o->transform(), 1, 0, std::nullopt, target, std::nullopt, nullptr, 5.0f, false);
    frame(0.25);
    // Parts mixed by 0.25: (0, 0.25, 0, 0.75); a spherical mix would give tan(22.5 deg).
    auto q = o->transform().localRotation();
    // Comparing the ratio of two parts makes the check independent of the quaternion's length.
    EXPECT_NEAR(q.y / q.w, 1.0f / 3.0f, 1e-4);
}

TEST_F(TweenTest, RectTransformsMoveTheirAnchoredPosition) {
    auto o = obj();
    auto* rt = o->addComponent<engine::RectTransform>().get();
    rt->setAnchoredPosition({10, 10});
    // A rect transform has its anchored position moved instead of its local position, and only x
    // and y of the target count.
    tw()->addTfTween(rt, 0, 0, Vector3{30, 40, 0}, std::nullopt, std::nullopt, nullptr);
    frame(0.01);
    EXPECT_EQ(rt->anchoredPosition(), (engine::Vector2{30, 40}));
}

TEST_F(TweenTest, GameTweeningIsPostedAfterTheFirstPassAndAfterThePassThatEmptiesTheList) {
    auto& seen = listen("GAME_TWEENING");
    auto o = obj();
    tw()->addTfTween(&o->transform(), 0.05f, 0, Vector3{1, 0, 0}, std::nullopt, std::nullopt, nullptr);
    // The first pass leaves a step in the list, so true is posted. The pass at 0.04 s changes
    // nothing and posts nothing; the one at 0.06 s finishes the step and posts false.
    frame(0.01);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(std::any_cast<bool>(seen[0]));
    run(0.03);
    EXPECT_EQ(seen.size(), 1u);
    run(0.02);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_FALSE(std::any_cast<bool>(seen[1]));
    // A step that ends in its first pass posts neither.
    tw()->addTfTween(&o->transform(), 0, 0, Vector3{2, 0, 0}, std::nullopt, std::nullopt, nullptr);
    // A step of time 0 begins and ends within one pass. The list is empty before and after, so no
    // change is announced.
    frame(0.01);
    frame(0.01);
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(TweenTest, CallbacksRunAfterThePassScriptFirstInCreationOrderAndARaisingOneIsLogged) {
    L().run(R"(
        order = {}
        local t = { name = "t" }
        function t.done(self, p) order[#order + 1] = self.name .. p end
        function t.bad(self, p) error("boom") end
        local tw = TweenUtil.getInstance()
        a = SceneObject.new("a"); b = SceneObject.new("b")
        tw:addTweenTargetPos(a, 0.1, 0, 1, 0, 0, t, t.done, 0, false, 1)
        tw:addTweenTargetPos(a, 0.1, 0, 1, 0, 0, t, t.bad)
        tw:addTweenTargetPos(a, 0.1, 0, 1, 0, 0, t, t.done, 0, false, 2)
        tw:addTweenTargetPos(b, 0.1, 0, 1, 0, 0, t, t.done, 0, false, 3)
    )");
    std::vector<std::string> nativeOrder;
    auto a = SceneObject::find("a");
    // This native step is added last but belongs to the record of a, so its callback is grouped
    // with that object and does not wait for b's. It notes how many script callbacks had run.
    tw()->addTween(a.get(), 0.1f, 0, Vector3{1, 0, 0}, std::nullopt, std::nullopt,
                   TweenCallback([&] { nativeOrder.push_back(L().text("#order")); }));
    frame(0.05);
    // Half of the time has passed, so no callback may have run yet.
    EXPECT_EQ(L().text("#order"), "0");
    frame(0.06);
    // The raising callback between 1 and 2 does not stop the ones after it. The parameters print
    // as 1.0 because they pass through the engine as floating point numbers.
    EXPECT_EQ(L().text("table.concat(order, ',')"), "t1.0,t2.0,t3.0");
    // The native step of record a ran after a's script steps and before b's.
    ASSERT_EQ(nativeOrder.size(), 1u);
    EXPECT_EQ(nativeOrder[0], "2");
    bool logged = false;
    for (auto& l : logs) logged |= l.find("boom") != std::string::npos;
    EXPECT_TRUE(logged);
}

TEST_F(TweenTest, MissingObjectOrTargetRunsTheCallbackAtOnceAndQueuesNothing) {
    L().run(R"(
        n = 0
        local t = {}
        function t.f() n = n + 1 end
        local tw = TweenUtil.getInstance()
        tw:addTweenTargetPos(nil, 1, 0, 1, 0, 0, t, t.f)
        tw:addTween(SceneObject.new("x"), 1, 0, nil, nil, nil, t, t.f)
        tw:addTweenTargetAlpha(SceneObject.new("y"), 1, 0, 0.5, false, t, t.f)
    )");
    // Three different reasons give the same result: no object, an object without any target, and
    // an alpha step on an object without a widget. Callers can therefore rely on their completion
    // even when there is nothing to animate.
    EXPECT_EQ(L().text("n"), "3");
    EXPECT_TRUE(tw()->list().empty());
    int native = 0;
    tw()->addTween(nullptr, 1, 0, Vector3{}, std::nullopt, std::nullopt, TweenCallback([&] { ++native; }));
    EXPECT_EQ(native, 1);
}

TEST_F(TweenTest, ADestroyedObjectsRecordIsDroppedWithoutCallbacks) {
    auto o = obj();
    int calls = 0;
    tw()->addTfTween(&o->transform(), 1, 0, Vector3{1, 0, 0}, std::nullopt, std::nullopt,
                     TweenCallback([&] { ++calls; }));
    // The object goes away while its step is pending. The frame of 2 s would have finished the
    // step, but the record is dropped first, without a callback, and returned to the idle pool.
    SceneObject::destroyImmediate(o.get());
    frame(2);
    EXPECT_TRUE(tw()->list().empty());
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(tw()->idleRecords(), 1u);
}

TEST_F(TweenTest, ShowOnStartActivatesWhenRunningButNotWhenTheStepIsSkippedOver) {
    auto a = obj("a"), b = obj("b");
    a->setActive(false);
    b->setActive(false);
    tw()->addTfTween(&a->transform(), 1, 0.2f, Vector3{1, 0, 0}, std::nullopt, std::nullopt, nullptr, 0, true);
    tw()->addTfTween(&b->transform(), 0.1f, 0.1f, Vector3{1, 0, 0}, std::nullopt, std::nullopt, nullptr, 0, true);
    // At 0.05 s both steps are still before their delays, so both objects stay hidden.
    frame(0.05);
    EXPECT_FALSE(a->activeSelf());
    // The jump to 0.25 s lands inside the step of a, which lasts until 1.2, but beyond the end of
    // b at 0.2. Since b was never seen running it is not shown, though it still receives its
    // target position.
    frame(0.2);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());
    EXPECT_EQ(b->transform().localPosition().x, 1);
}

TEST_F(TweenTest, StopEndsTheRecordWithoutCallbacksAndStepsAreReused) {
    auto o = obj();
    int calls = 0;
    // Adding and stopping three times leaves one idle record and one idle step, which shows that
    // each round takes back what the round before released. A stop is not a completion, so no
    // callback runs.
    for (int round = 0; round < 3; ++round) {
        tw()->addTfTween(&o->transform(), 1, 0, Vector3{1, 0, 0}, std::nullopt, std::nullopt,
                         TweenCallback([&] { ++calls; }));
        tw()->stop(o.get());
    }
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(tw()->list().empty());
    EXPECT_EQ(tw()->idleRecords(), 1u);
    EXPECT_EQ(tw()->idleSteps(), 1u);
}

TEST_F(TweenTest, DisposeEmptiesTheEngineAndTheNextPassPostsFalse) {
    auto& seen = listen("GAME_TWEENING");
    auto o = obj();
    tw()->addTfTween(&o->transform(), 1, 0, Vector3{1, 0, 0}, std::nullopt, std::nullopt, nullptr);
    frame(0.01);
    L().run("TweenUtil.getInstance():dispose()");
    // Disposal empties the list at once but posts nothing itself. The next pass notices that true
    // was the last value posted and answers with false.
    EXPECT_TRUE(tw()->list().empty());
    frame(0.01);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_FALSE(std::any_cast<bool>(seen[1]));
}

// ---- alpha ---------------------------------------------------------------------------------

TEST_F(TweenTest, WidgetAlphaChangeAtStartJumpsClampedAndFadesBack) {
    FakeWidgets widgets;
    auto& w = widgets.make("w");
    w.alpha = 0.8f;
    // With the start change the alpha jumps first, 0.8 + 0.5 limited to 1, and then fades back to
    // where it was. Halfway it is at 0.9, and the widget's tween flag is cleared at the end.
    tw()->addTweenTargetAlpha(FakeWidgets::simple(w), 1, 0, 0.5f, true);
    EXPECT_FLOAT_EQ(w.alpha, 1.0f);
    EXPECT_TRUE(w.tweenState);
    frame(0.5);
    EXPECT_NEAR(w.alpha, 0.9f, 1e-5);
    frame(0.5);
    EXPECT_FLOAT_EQ(w.alpha, 0.8f);
    EXPECT_FALSE(w.tweenState);
}

TEST_F(TweenTest, AnAlphaStepSkippedOverLeavesTheAlphaUnchanged) {
    FakeWidgets widgets;
    auto& w = widgets.make("w");
    w.alpha = 0.5f;
    // An alpha step is applied only while it runs. With a time of 0 it is over before it can run,
    // so the alpha stays at 0.5, unlike a position step of time 0, which jumps to its target.
    tw()->addTweenTargetAlpha(FakeWidgets::simple(w), 0, 0, -0.4f, false);
    frame(0.01);
    EXPECT_FLOAT_EQ(w.alpha, 0.5f);
}

TEST_F(TweenTest, ObjectAlphaVisitsChildrenButStopsAtACompositeWidget) {
    FakeWidgets widgets;
    auto root = obj("root");
    auto& button = widgets.make("button", root.get());
    // A widget that is not simple looks after its own parts: the walk asks it once to fade them
    // and does not go into its content, so the widget below it stays at 1.
    button.simple = false;
    button.parts = 2;
    auto& inner = widgets.make("inner", button.content.get());  // below the button: not visited
    auto& label = widgets.make("label", root.get());
    label.alpha = 1;
    L().run(R"(
        n = 0
        local t = {}
        function t.f(self, p) n = n + p end
        TweenUtil.getInstance():addTweenTargetAlpha(SceneObject.find("root"), 0.2, 0, -1, false, t, t.f, 0, false, 5)
        TweenUtil.getInstance():addTweenTargetAlpha(SceneObject.new("empty"), 0.2, 0, -1, false, t, t.f, 0, false, 1)
    )");
    // The object without widgets calls back immediately and adds 1; the root adds its 5 only when
    // the fade is over.
    EXPECT_EQ(L().text("n"), "1.0");  // no widget under "empty": at once
    EXPECT_EQ(button.partTweens, 1);
    EXPECT_EQ(inner.alpha, 1);
    run(0.21);
    EXPECT_FLOAT_EQ(label.alpha, 0);
    EXPECT_EQ(inner.alpha, 1);
    EXPECT_EQ(L().text("n"), "6.0");  // the carrier step brought the callback
}

TEST_F(TweenTest, StopWithResetRestoresTheTargetOfTheStepThatEndsLast) {
    FakeWidgets widgets;
    auto& w = widgets.make("w");
    w.alpha = 0.2f;
    // The start change lifts the alpha away from 0.2, and the step remembers 0.2 as the value to
    // return to.
    tw()->addTweenTargetAlpha(FakeWidgets::simple(w), 3, 0, 0.5f, true);  // target 0.2 at 3 s
    w.alpha = 0.6f;
    tw()->addTweenTargetAlpha(FakeWidgets::simple(w), 1, 0, 0.3f, true);  // target 0.6 at 1 s
    frame(0.5);
    // Two steps are pending with different targets. The reset takes the target of the one that
    // ends last, at 3 s, and therefore restores 0.2, although 0.6 would have been reached first.
    tw()->stop(FakeWidgets::display(w), true);
    EXPECT_FLOAT_EQ(w.alpha, 0.2f);
    EXPECT_FALSE(w.tweenState);
    EXPECT_TRUE(tw()->list().empty());
}

// A script's alpha change is limited to 0..1 with the widget's alpha, so an infinite change (a
// ratio with a divisor of 0) reaches an end; NaN reaches none and is refused at the call.
TEST_F(TweenTest, AnInfiniteAlphaChangeFromAScriptReachesTheLimit) {
    FakeWidgets widgets;
    auto& w = widgets.make("w");
    L().run("tw = TweenUtil.getInstance(); o = SceneObject.find('w')");
    struct Case {
        const char* code;
        float atOnce, atEnd;
    };
    // With true the change is applied at once and faded away, so 0.4 jumps to a limit and returns.
    // With false the alpha starts at 0.4 and fades to the limit.
    const Case cases[] = {
        {"tw:addTweenTargetAlpha(o, 1, 0, 1/0, true)", 1, 0.4f},
        {"tw:addTweenTargetAlpha(o, 1, 0, -1/0, false)", 0.4f, 0},
        {"tw:addTweenTargetAlpha(o, 1, 0, 1e300, false, 0, false)", 0.4f, 1},
        {"tw:addTweenTargetAlpha(o.transform, 1, 0, -1/0, true, nil, nil, 0, false, 0)", 0, 0.4f},
    };
    for (const auto& c : cases) {
        w.alpha = 0.4f;
        L().run(c.code);
        EXPECT_FLOAT_EQ(w.alpha, c.atOnce) << c.code;
        // Slightly longer than the step of 1 s, so rounding in the frame times cannot leave it
        // unfinished.
        run(1.05);
        EXPECT_FLOAT_EQ(w.alpha, c.atEnd) << c.code;
        EXPECT_TRUE(tw()->list().empty()) << c.code;
    }
    w.alpha = 0.4f;
    L().checkErrors({{"tw:addTweenTargetAlpha(o, 1, 0, 0/0, true)",
                      "bad argument #5 to 'addTweenTargetAlpha' (number other than nan expected, got nan)"},
                     {"tw:addTweenTargetAlpha(o.transform, 1, 0, 0/0, true, nil, nil, 0, false, 0)",
                      "bad argument #5 to 'addTweenTargetAlpha' (number other than nan expected, got nan)"}});
    EXPECT_TRUE(tw()->list().empty());
    EXPECT_FLOAT_EQ(w.alpha, 0.4f);
}

// A delay at or below 0 applies a start change at once. -inf (and -1e39, past float's range) is
// such a delay and reaches the step as the lowest float, so the step is past its delay and its
// time on the first frame and ends there, as a delay of -5 does; a delay of 0 runs the fade
// over its time. +inf and NaN delays are refused in every form.
TEST_F(TweenTest, AMinusInfiniteAlphaDelayFromAScriptAppliesTheStartChangeAndEndsOnTheFirstFrame) {
    FakeWidgets widgets;
    auto& w = widgets.make("w");
    L().run("tw = TweenUtil.getInstance(); o = SceneObject.find('w'); n = 0; cb = {}; function cb.f() n = n + 1 end");
    // One script overload, split around its delay so that different delays can be put into the
    // same call.
    struct Form {
        const char* before;  // the call up to the delay
        const char* after;   // the rest after it
        bool callback;
        // False where the (table, fun) form of the same length takes the other arguments as
        // well: the error then names no argument.
        bool namesTheDelay;
    };
    const Form forms[] = {
        {"tw:addTweenTargetAlpha(o, 1, ", ", 0.5, true)", false, true},
        {"tw:addTweenTargetAlpha(o, 1, ", ", 0.5, true, 0, true)", false, false},
        {"tw:addTweenTargetAlpha(o, 1, ", ", 0.5, true, cb, cb.f)", true, true},
        {"tw:addTweenTargetAlpha(o, 1, ", ", 0.5, true, cb, cb.f, 0, false)", true, true},
        {"tw:addTweenTargetAlpha(o, 1, ", ", 0.5, true, cb, cb.f, 0, false, 7)", true, true},
        {"tw:addTweenTargetAlpha(o.transform, 1, ", ", 0.5, true, cb, cb.f, 0, false, 7)", true, true},
    };
    struct Delay {
        const char* text;
        float stored;  // every step's delay
        bool endsOnFirstFrame;
    };
    const float lowest = std::numeric_limits<float>::lowest();
    // A delay of -5 is stored as given, while minus infinity and -1e39 both become the lowest
    // float, which keeps the stored number finite.
    const Delay delays[] = {{"0", 0, false}, {"-5", -5, true}, {"-1/0", lowest, true}, {"-1e39", lowest, true}};
    for (const auto& f : forms) {
        for (const auto& d : delays) {
            const std::string code = std::string(f.before) + d.text + f.after;
            w.alpha = 0.4f;
            L().run("n = 0");
            L().run(code);
            EXPECT_FLOAT_EQ(w.alpha, 0.9f) << code << ": the start change at once";
            size_t steps = 0;
            for (auto* r : tw()->list()) {
                // Read before the first frame, because steps that are overdue are gone from the
                // list afterwards. The step that carries the callback must have the same delay as
                // the alpha step.
                for (auto* s : r->states) EXPECT_EQ(s->delay, d.stored) << code;
                steps += r->states.size();
            }
            EXPECT_EQ(steps, f.callback ? 2u : 1u) << code << ": the alpha step and the carrier of the callback";
            frame(0.01);
            // With a delay of -5 and a time of 1 the step ended at -4, long before the first
            // frame, so it settles there and calls back in the same pass.
            if (d.endsOnFirstFrame) {
                EXPECT_FLOAT_EQ(w.alpha, 0.4f) << code;
                EXPECT_TRUE(tw()->list().empty()) << code;
                EXPECT_FALSE(w.tweenState) << code;
                EXPECT_EQ(L().text("n"), f.callback ? "1" : "0") << code;
            } else {
                // With a delay of 0 the first frame covers 0.01 of the way from 0.9 back to 0.4,
                // which gives 0.895.
                EXPECT_NEAR(w.alpha, 0.895f, 1e-5) << code;
                EXPECT_FALSE(tw()->list().empty()) << code;
                EXPECT_EQ(L().text("n"), "0") << code;
            }
            run(1.05);
            EXPECT_FLOAT_EQ(w.alpha, 0.4f) << code;
            EXPECT_TRUE(tw()->list().empty()) << code;
            // Running on past the end shows that a callback came exactly once and was not repeated
            // by later passes.
            EXPECT_EQ(L().text("n"), f.callback ? "1" : "0") << code;
        }
    }
    L().run("n = 0");
    w.alpha = 0.4f;
    for (const auto& f : forms) {
        // Besides infinity and NaN, 1e39 is finite for Lua but too large for a float, and has a
        // message of its own.
        const std::pair<const char*, const char*> refused[] = {
            {"1/0", "got inf)"}, {"0/0", "got nan)"}, {"1e39", "got 1e+39 beyond the float range)"}};
        for (const auto& [delay, got] : refused) {
            const std::string code = std::string(f.before) + delay + f.after;
            const std::string error =
                f.namesTheDelay
                    ? std::string("bad argument #4 to 'addTweenTargetAlpha' (finite number or -inf expected, ") + got
                    : "no overload of 'addTweenTargetAlpha' takes";
            L().checkErrors({{code, error}});
        }
    }
    // No refused call may have queued a step, and the start change must not have been applied
    // before the refusal either.
    EXPECT_TRUE(tw()->list().empty());
    EXPECT_FLOAT_EQ(w.alpha, 0.4f);
    EXPECT_FALSE(w.tweenState);
    run(0.1);
    EXPECT_EQ(L().text("n"), "0");
}

// A number a form refuses as not finite never runs the (table, fun) form in its place: the
// overshoot of 0/0 raises instead of becoming a callback table.
TEST_F(TweenTest, ANonFiniteOvershootRaisesInsteadOfPickingTheCallbackForm) {
    FakeWidgets widgets;
    widgets.make("w");
    L().run("tw = TweenUtil.getInstance(); o = SceneObject.new('o')");
    // The error has to name the finite number the form expected. Each call ends in a boolean,
    // where the callback form would need a function.
    L().checkErrors({
        {"tw:addTweenTargetPos(o, 1, 0, 1, 2, 3, 0/0, true)",
         "bad argument #8 to 'addTweenTargetPos' (finite number expected, got nan)"},
        {"tw:addTweenTargetScale(o, 1, 0, 1, 2, 3, 1/0, false)",
         "to 'addTweenTargetScale' (finite number expected, got inf)"},
        {"tw:addTweenTargetRot(o, 1, 0, 1, 2, 3, -1/0, true)",
         "to 'addTweenTargetRot' (finite number expected, got -inf)"},
        {"tw:addTween(o, 1, 0, 1, 2, 3, 0, 90, 0, 1, 1, 1, 0/0, true)", "to 'addTween' (finite number expected, got nan)"},
        {"tw:addTweenTargetAlpha(SceneObject.find('w'), 1, 0, -0.5, false, 0/0, true)",
         "to 'addTweenTargetAlpha' (finite number expected, got nan)"},
    });
    EXPECT_TRUE(tw()->list().empty());
}

// The finite-number error is only raised where the refusing form takes every other argument:
// no (offect, delayShow) form takes a function at #9, so the (table, fun) form runs with the
// NaN as its table and calls back with it.
TEST_F(TweenTest, ANonFiniteValueTheRefusingFormCouldNotTakeWithTheRestRunsTheCallbackForm) {
    L().run("tw = TweenUtil.getInstance(); o = SceneObject.new('o'); got = 'none'");
    // Only NaN differs from itself, so the function stores true just when it was handed the NaN.
    EXPECT_EQ(L().errorOf("tw:addTweenTargetPos(o, 1, 0, 1, 2, 3, 0/0, function(t) got = t ~= t end)"),
              "no error");
    EXPECT_EQ(tw()->list().size(), 1u);
    run(1.05);
    EXPECT_EQ(L().text("got"), "true");  // the callback had the NaN as its table
    EXPECT_TRUE(tw()->list().empty());
}

// ---- script forms --------------------------------------------------------------------------

TEST_F(TweenTest, EveryScriptFormQueuesItsStep) {
    FakeWidgets widgets;
    widgets.make("w");
    L().run(R"(
        tw = TweenUtil.getInstance()
        o = SceneObject.new("o"); tf = o.transform
        cb = {}; function cb.f() end
        v = { x = 1, y = 2, z = 3 }; q = { x = 0, y = 0, z = 0, w = 1 }
    )");
    // Covers the overloads by object and by transform, with plain numbers and with vector tables,
    // and with nil for targets that are left out. Optional endings are a callback, an overshoot
    // with the show flag, and a callback parameter.
    const char* forms[] = {
        "tw:addTweenTargetPos(o, 1, 0, 1, 2, 3)",
        "tw:addTweenTargetPos(o, 1, 0, 1, 2, 3, 1.5, true)",
        "tw:addTweenTargetPos(o, 1, 0, 1, 2, 3, cb, cb.f)",
        "tw:addTweenTargetPos(o, 1, 0, 1, 2, 3, cb, cb.f, 1.5, true)",
        "tw:addTweenTargetPos(o, 1, 0, 1, 2, 3, cb, cb.f, 1.5, true, 7)",
        "tw:addTfTweenTargetPos(tf, 1, 0, 1, 2, 3, cb, cb.f, 0, false, 7)",
        "tw:addTweenTargetScale(o, 1, 0, 1, 2, 3)",
        "tw:addTweenTargetScale(o, 1, 0, 1, 2, 3, 1.5, true)",
        "tw:addTweenTargetScale(o, 1, 0, 1, 2, 3, cb, cb.f)",
        "tw:addTweenTargetScale(o, 1, 0, 1, 2, 3, cb, cb.f, 1.5, true)",
        "tw:addTweenTargetScale(o, 1, 0, 1, 2, 3, cb, cb.f, 1.5, true, 7)",
        "tw:addTfTweenTargetScale(tf, 1, 0, 1, 2, 3, cb, cb.f, 0, false, 7)",
        "tw:addTweenTargetRot(o, 1, 0, 1, 2, 3)",
        "tw:addTweenTargetRot(o, 1, 0, 1, 2, 3, 1.5, true)",
        "tw:addTweenTargetRot(o, 1, 0, 1, 2, 3, cb, cb.f)",
        "tw:addTweenTargetRot(o, 1, 0, 1, 2, 3, cb, cb.f, 1.5, true)",
        "tw:addTweenTargetRot(o, 1, 0, 1, 2, 3, cb, cb.f, 1.5, true, 7)",
        "tw:addTfTweenTargetRot(tf, 1, 0, 1, 2, 3, cb, cb.f, 0, false, 7)",
        "tw:addTween(o, 1, 0, 1, 2, 3, 0, 90, 0, 1, 1, 1)",
        "tw:addTween(o, 1, 0, 1, 2, 3, 0, 90, 0, 1, 1, 1, 1.5, true)",
        "tw:addTween(o, 1, 0, 1, 2, 3, 0, 90, 0, 1, 1, 1, cb, cb.f)",
        "tw:addTween(o, 1, 0, 1, 2, 3, 0, 90, 0, 1, 1, 1, cb, cb.f, 1.5, true)",
        "tw:addTween(o, 1, 0, 1, 2, 3, 0, 90, 0, 1, 1, 1, cb, cb.f, 1.5, true, 7)",
        "tw:addTfTween(tf, 1, 0, 1, 2, 3, 0, 90, 0, 1, 1, 1, cb, cb.f, 1.5, true, 7)",
        "tw:addTween(o, 1, 0, v, q, v, cb, cb.f)",
        "tw:addTween(o, 1, 0, v, nil, nil, cb, cb.f, 1.5, true)",
        "tw:addTween(o, 1, 0, nil, q, nil, cb, cb.f, 1.5, true, 7)",
        "tw:addTween(o, tf, 1, 0, nil, nil, v, cb, cb.f, 1.5, true, 7)",
        "tw:addTfTween(tf, 1, 0, v, nil, nil, cb, cb.f, 1.5, true, 7)",
        "tw:addTweenTargetAlpha(SceneObject.find('w'), 1, 0, -0.5, false)",
        "tw:addTweenTargetAlpha(SceneObject.find('w'), 1, 0, -0.5, false, 0, false)",
        "tw:addTweenTargetAlpha(SceneObject.find('w'), 1, 0, -0.5, false, cb, cb.f)",
        "tw:addTweenTargetAlpha(SceneObject.find('w'), 1, 0, -0.5, false, cb, cb.f, 0, false)",
        "tw:addTweenTargetAlpha(SceneObject.find('w'), 1, 0, -0.5, false, cb, cb.f, 0, false, 7)",
        "tw:addTweenTargetAlpha(SceneObject.find('w').transform, 1, 0, -0.5, false, cb, cb.f, 0, false, 7)",
    };
    for (const char* f : forms) {
        L().run(f);
        size_t steps = 0;
        for (auto* r : tw()->list()) steps += r->states.size();
        EXPECT_GE(steps, 1u) << f;
        // The list is emptied after each form so that the next count belongs to that form alone.
        // The stops also go through their own script forms, including those given a transform or a
        // reset flag.
        L().run("tw:stop(o); tw:stop(o, false); tw:stop(tf); tw:stop(tf, true); tw:stopAlphaTween(SceneObject.find('w').transform, false)");
        EXPECT_TRUE(tw()->list().empty()) << f;
    }
    // This test runs no frames of its own, so the single pass counted is the one started by the
    // script.
    L().run("tw:onEnterFrame(0)");
    EXPECT_EQ(TweenUtil::frames(), 1);
}

TEST_F(TweenTest, ScriptPositionFormReachesItsTargetWithTheCallbackParameter) {
    L().run(R"(
        got = nil
        local t = {}
        function t.f(self, p) got = p end
        o = SceneObject.new("o")
        TweenUtil.getInstance():addTweenTargetPos(o, 0.5, 0.1, 4, 5, 6, t, t.f, 0, false, 9)
    )");
    // The step is due at 0.6 s, its delay of 0.1 plus its time of 0.5.
    run(0.7);
    EXPECT_EQ(L().text("o.transform.localPosition.x .. ',' .. o.transform.localPosition.z"), "4.0,6.0");
    EXPECT_EQ(L().text("got"), "9.0");
}

}  // namespace

namespace {

// A component that clears the whole tween engine when its object becomes active. It reproduces
// game code that reaches back into the engine in the middle of a pass.
class StopOnEnable : public engine::Behaviour {
    ENGINE_COMPONENT(StopOnEnable)
public:
    void onEnable() override { TweenUtil::getInstance()->dispose(); }
};

TEST_F(TweenTest, AnActivationThatStopsEveryTweenEndsThePassSafely) {
    auto a = SceneObject::create("a");
    auto b = SceneObject::create("b");
    // The object is hidden before the component is added, so onEnable is not triggered here but
    // later by the tween.
    b->setActive(false);
    b->addComponent<StopOnEnable>();
    auto* tw = TweenUtil::getInstance();
    tw->addTfTween(&a->transform(), 1, 0, Vector3{1, 0, 0}, std::nullopt, std::nullopt, nullptr);
    // The show flag makes the pass activate b on its first running frame. That calls dispose while
    // the engine is still walking its list, with a second step of the same object yet to come.
    tw->addTfTween(&b->transform(), 1, 0, Vector3{1, 0, 0}, std::nullopt, std::nullopt, nullptr, 0, true);
    tw->addTfTween(&b->transform(), 1, 0, std::nullopt, std::nullopt, Vector3{2, 2, 2}, nullptr, 0, true);
    frame(0.5);
    EXPECT_TRUE(b->activeSelf());
    EXPECT_TRUE(tw->list().empty());
    frame(0.5);
    // The two records, one for a and one shared by both steps of b, are each returned to the pool
    // once, not twice.
    EXPECT_EQ(tw->idleRecords(), 2u);
}

}  // namespace

namespace {

// Numbers that reach the engine from native callers or from arithmetic on their inputs
// (a time divided by a rate of 0): a step that could never finish is refused where it
// enters, its completion runs at once, and the object keeps its state.
TEST_F(TweenTest, AStepWhoseNumbersAreNotFiniteIsRefusedAndCompletesAtOnce) {
    const float nan = std::nanf(""), inf = INFINITY;
    // Being volatile keeps the divisions at run time: 2 / 0 gives infinity and 0 / 0 gives NaN.
    volatile float rate = 0;  // a speed rate of 0 from a configuration row
    struct Case {
        const char* name;
        float time, delay, offect;
        Vector3 target;
    };
    const Case cases[] = {
        {"time NaN", nan, 0, 0, {5, 0, 0}},         {"delay NaN", 1, nan, 0, {5, 0, 0}},
        {"time inf", inf, 0, 0, {5, 0, 0}},         {"delay inf", 1, inf, 0, {5, 0, 0}},
        {"time 2 / rate 0", 2.0f / rate, 0, 0, {5, 0, 0}}, {"time 0 / rate 0", 0.0f / rate, 0, 0, {5, 0, 0}},
        {"offect NaN", 1, 0, nan, {5, 0, 0}},       {"target NaN", 1, 0, 0, {nan, 0, 0}},
        {"target -inf", 1, 0, 0, {0, -inf, 0}},
    };
    for (const auto& c : cases) {
        logs.clear();
        auto o = obj(c.name);
        o->transform().setLocalPosition({1, 2, 3});
        int calls = 0;
        tw()->addTfTween(&o->transform(), c.time, c.delay, c.target, std::nullopt, std::nullopt,
                         TweenCallback([&] { ++calls; }), c.offect, false);
        // The completion runs inside the call, before any frame, so a caller waiting for the tween
        // is not left hanging. The later check makes sure that it does not come a second time.
        EXPECT_EQ(calls, 1) << c.name;
        EXPECT_TRUE(tw()->list().empty()) << c.name;
        run(0.05);
        // The object started away from the origin, so both a move toward the target and a reset to
        // zero would be noticed.
        EXPECT_EQ(o->transform().localPosition(), (Vector3{1, 2, 3})) << c.name;
        EXPECT_EQ(calls, 1) << c.name;
        // One refusal writes one log line; the log is cleared at the top of each round to make the
        // count meaningful.
        EXPECT_EQ(logs.size(), 1u) << c.name;
        tw()->dispose();
    }
}

TEST_F(TweenTest, AnAlphaChangeThatIsNotFiniteLeavesTheWidgetAsItIs) {
    FakeWidgets widgets;
    auto& w = widgets.make("w");
    w.alpha = 0.4f;
    tw()->addTweenTargetAlpha(FakeWidgets::simple(w), 1, 0, std::nanf(""), true);
    // The change is finite here and the time is not, so either number alone is enough for a
    // refusal.
    tw()->addTweenTargetAlpha(FakeWidgets::simple(w), std::nanf(""), 0, 0.5f, false);
    EXPECT_TRUE(tw()->list().empty());
    // The object form with a script callback: refused, the callback runs at once.
    L().run(R"(
        n = 0
        t = {}
        function t.f(self, p) n = n + p end
    )");
    auto table = L().st->getTable("t");
    auto fun = L().st->getFunction("t.f");
    // This form carries a script callback with the parameter 2. The infinite delay is refused, and
    // the callback still runs once, during the call, which leaves n at 2.
    tw()->addTweenTargetAlpha(w.content.get(), 1, INFINITY, -0.5f, false, table, fun, 0, false, 2);
    EXPECT_TRUE(tw()->list().empty());
    EXPECT_EQ(L().text("n"), "2.0");
    run(0.5);
    EXPECT_FLOAT_EQ(w.alpha, 0.4f);
    EXPECT_FALSE(w.tweenState);
}

}  // namespace
