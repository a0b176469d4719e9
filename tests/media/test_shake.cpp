/*
 * Checks the two kinds of camera shake on a fixed scene: a push, which moves out and returns
 * through tweens, and a jitter, which draws random offsets from a frame timer. The fixture places
 * the main camera, the UI camera and the head container so that offsets along right and up can be
 * read off single axes. Tests start a shake, run frames, and compare positions during it and after
 * it. The main rule is that everything returns to its rest position, also after a stop, an
 * overlapping shake or refused numbers.
 */
#include <cmath>

#include "MediaFixture.h"
#include "core/GlobalVar.h"
#include "engine/Camera.h"
#include "engine/RectTransform.h"
#include "media/ShakeUtil.h"

namespace {

using engine::Vector3;

class ShakeTest : public MediaFixture {
protected:
    void SetUp() override {
        MediaFixture::SetUp();
        // The cameras are not handed to the shake, which has to find them in the scene, so these
        // objects and their names must exist before a shake begins.
        mainObj = engine::SceneObject::create("Main Camera");
        mainObj->addComponent<engine::Camera>()->fieldOfView = 60;
        mainObj->transform().setLocalPosition({10, 20, 30});
        mainObj->transform().setLocalEulerAngles({0, 90, 0});  // right is -z, up is +y
        uiObj = engine::SceneObject::create("UISceneCamera");
        uiObj->addComponent<engine::Camera>()->fieldOfView = 30;
        auto headObj = engine::SceneObject::create("head");
        head = headObj->addComponent<engine::RectTransform>().get();
        GlobalVar::v().uiHeadContainer = headObj;
        shake = ShakeUtil::instance();
    }
    Vector3 mainPos() { return mainObj->transform().localPosition(); }
    Vector3 uiPos() { return uiObj->transform().localPosition(); }

    std::shared_ptr<engine::SceneObject> mainObj, uiObj;
    engine::RectTransform* head = nullptr;
    ShakeUtil* shake = nullptr;
};

// Compares with a tolerance of 0.001, because the camera's right and up directions come from a
// rotation and carry small float errors.
void near(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-3);
    EXPECT_NEAR(a.y, b.y, 1e-3);
    EXPECT_NEAR(a.z, b.z, 1e-3);
}

TEST_F(ShakeTest, APushRunsAfterHalfTheDelayForHalfTheTimeThenReturnsAfterAThird) {
    // With a time of 0.6 and a delay of 0.2 the push starts at 0.1, lasts 0.3 and is out at 0.4.
    // It then rests for 0.067 and returns in 0.2, so it is over at about 0.667.
    shake->beginShake(0.6f, 0.2f, 2, 1);
    EXPECT_TRUE(shake->tweening());
    EXPECT_FLOAT_EQ(shake->rate(), 0.5f);
    run(0.09);
    near(mainPos(), {10, 20, 30});
    run(0.32);  // 0.41 s: the push has ended, its return waits 0.2/3 s
    // The gap of 2 goes along right, which is -z, so z falls from 30 to 28; the gap of 1 goes
    // along up, from 20 to 21. The UI camera moves by half of both, the rate of 0.5.
    near(mainPos(), {10, 21, 28});
    near(uiPos(), {1, 0.5f, 0});
    EXPECT_NEAR(head->anchoredPosition().x, -1, 1e-3);  // opposite to the UI camera
    EXPECT_NEAR(head->anchoredPosition().y, -0.5f, 1e-3);
    run(0.05);
    near(mainPos(), {10, 21, 28});
    run(0.23);  // return done 0.4 + 0.067 + 0.2 after the call
    near(mainPos(), {10, 20, 30});
    near(uiPos(), {0, 0, 0});
    EXPECT_EQ(head->anchoredPosition(), (engine::Vector2{0, 0}));
    EXPECT_FALSE(shake->tweening());
}

// A time divided by a speed rate of 0, or an offset that is no number: a shake that would
// run for ever or put the cameras at NaN is refused, and the cameras stay where they are.
TEST_F(ShakeTest, AShakeWhoseNumbersAreNotFiniteIsRefused) {
    // Being volatile makes the divisions happen at run time, so the cases receive the infinity
    // that real callers would produce.
    volatile float rate = 0;
    const float nan = std::nanf("");
    struct Case {
        const char* name;
        float time, delay, gapA, gapB;
        bool push;
    };
    const Case cases[] = {
        {"push, time 1 / rate 0", 1 / rate, 0, 2, 1, true}, {"push, gap NaN", 0.6f, 0, nan, 1, true},
        {"push, delay inf", 0.6f, INFINITY, 2, 1, true},    {"jitter, time 1 / rate 0", 1 / rate, 0, 2, 0, false},
        {"jitter, gap NaN", 0.5f, 0, nan, 0, false},        {"jitter, delay NaN", 0.5f, nan, 2, 0, false},
    };
    // Every refused shake must leave exactly one log line and neither a tween nor a timer behind,
    // so the log is cleared per case.
    for (const auto& c : cases) {
        logs.clear();
        // Four arguments select the push and three the jitter; the flag picks the form.
        if (c.push)
            shake->beginShake(c.time, c.delay, c.gapA, c.gapB);
        else
            shake->beginShake(c.time, c.delay, c.gapA);
        run(0.3);
        near(mainPos(), {10, 20, 30});
        near(uiPos(), {0, 0, 0});
        EXPECT_FALSE(shake->tweening()) << c.name;
        EXPECT_FALSE(shake->timerOn()) << c.name;
        EXPECT_TRUE(TweenUtil::getInstance()->list().empty()) << c.name;
        EXPECT_EQ(logs.size(), 1u) << c.name;
        shake->stopShake();
    }
}

// Offsets near float's end are mixed without overflowing into NaN.
TEST_F(ShakeTest, JitterOffsetsNearFloatsEndStayNumbers) {
    // Float ends near 3.4e38, so adding two offsets of 3e38 would give infinity, and further
    // arithmetic on that could give NaN. The ten frames of 0.01 s lie within the 0.2 s of the
    // jitter.
    shake->beginShake(0.2f, 0, 3e38f);
    for (int i = 0; i < 10; ++i) {
        frame(0.01);
        EXPECT_FALSE(std::isnan(uiPos().x)) << i;
        EXPECT_FALSE(std::isnan(mainPos().y)) << i;
    }
    shake->stopShake();
    // At offsets of this size the original 20 is lost in rounding, so the rest position has to
    // come from a stored value and not from subtracting the offset.
    near(mainPos(), {10, 20, 30});
}

TEST_F(ShakeTest, APushDuringAPushKeepsTheFirstRestPositionAndNegativeDelaysStartAtOnce) {
    shake->beginShake(0.4f, -0.2f, 0, 2);
    EXPECT_FLOAT_EQ(shake->delayTime, 0);
    frame(0.05);
    EXPECT_GT(mainPos().y, 20);
    // The second push begins while the camera is displaced. If it took that place as the rest
    // position, the camera would end above 20.
    shake->beginShake(0.4f, 0, 0, 2);
    run(1.0);
    near(mainPos(), {10, 20, 30});
}

// A delay below 0 is no wait, so a script's -inf starts either form at once (the push steps,
// that far behind their time, are done by the first frame); +inf and NaN raise.
TEST_F(ShakeTest, AScriptDelayOfMinusInfinityStartsTheShakeAtOnce) {
    // Drawing the upper end each time makes the jitter predictable: both offsets are +2, giving y
    // 22 and z 28.
    shake->random = [](float, float hi) { return hi; };
    struct Case {
        const char* code;
        bool push;
    };
    const Case cases[] = {
        {"ShakeUtil.instance:beginShake(0.6, -1/0, 2, 1)", true},
        {"ShakeUtil.instance:beginShake(0.6, -1e39, 2, 1)", true},
        {"ShakeUtil.instance:beginShake(0.5, -1/0, 2)", false},
    };
    for (const auto& c : cases) {
        L().run(c.code);
        EXPECT_FLOAT_EQ(shake->delayTime, 0) << c.code;
        // The push needs one frame to be carried out and still has its return ahead, while the
        // jitter has already moved the cameras when the call returns.
        if (c.push) {
            frame(0.01);
            near(mainPos(), {10, 21, 28});
            EXPECT_TRUE(shake->tweening()) << c.code;
        } else {
            EXPECT_TRUE(shake->timerOn()) << c.code;
            near(mainPos(), {10, 22, 28});
        }
        run(0.7);
        near(mainPos(), {10, 20, 30});
        EXPECT_FALSE(shake->tweening()) << c.code;
        EXPECT_FALSE(shake->timerOn()) << c.code;
    }
    L().checkErrors({{"ShakeUtil.instance:beginShake(0.6, 1/0, 2, 1)",
                      "bad argument #3 to 'beginShake' (finite number or -inf expected, got inf)"},
                     {"ShakeUtil.instance:beginShake(0.5, 0/0, 2)",
                      "bad argument #3 to 'beginShake' (finite number or -inf expected, got nan)"}});
    EXPECT_FALSE(shake->tweening());
    EXPECT_FALSE(shake->timerOn());
}

TEST_F(ShakeTest, StopShakeEndsAPushAndPutsEverythingBack) {
    shake->beginShake(1, 0, 3, 3);
    // At 0.3 s the push is under way, so the stop has displaced cameras and a live tween to clear
    // up.
    run(0.3);
    L().run("ShakeUtil.instance:stopShake()");
    near(mainPos(), {10, 20, 30});
    near(uiPos(), {0, 0, 0});
    EXPECT_FALSE(shake->tweening());
    EXPECT_TRUE(TweenUtil::getInstance()->list().empty());
}

TEST_F(ShakeTest, JitterDrawsBothEndsMovesOnlyTheCamerasAndEndsAfterItsTime) {
    bool high = true;
    // The flag flips before it is read, so the first draw gives the upper end, +2, and the second
    // the lower, -2.
    shake->random = [&high](float lo, float hi) {
        high = !high;
        return high ? lo : hi;
    };
    head->setAnchoredPosition({4, 4});
    shake->beginShake(0.5f, 0, 2);
    // r1 = +2 along up, r2 = -2 along right (-z).
    near(mainPos(), {10, 22, 32});
    near(uiPos(), {-1, 1, 0});
    // Unlike a push, a jitter leaves the head container where it was.
    EXPECT_EQ(head->anchoredPosition(), (engine::Vector2{4, 4}));
    EXPECT_TRUE(shake->timerOn());
    run(0.3);
    shake->beginShake(0.5f, 0, 2);  // extends: ends 0.5 s after this call
    // This is 0.7 s after the first call, when that shake alone would have ended at 0.5. The
    // second call moved the end to 0.8, which the last run passes at 0.85.
    run(0.4);
    EXPECT_TRUE(shake->timerOn());
    run(0.15);
    EXPECT_FALSE(shake->timerOn());
    near(mainPos(), {10, 20, 30});
    near(uiPos(), {0, 0, 0});
}

TEST_F(ShakeTest, JitterWithADelayRestsFirstAndTheShakeSettingOneSkipsIt) {
    shake->beginShake(0.5f, 0.3f, 2);
    near(mainPos(), {10, 20, 30});
    run(0.2);
    near(mainPos(), {10, 20, 30});
    // The two runs reach 0.2 s and 0.4 s, on either side of the delay of 0.3.
    run(0.2);
    EXPECT_NE(mainPos(), (Vector3{10, 20, 30}));
    shake->stopShake();
    // The setting is read through a replaceable function; when it answers 1, a shake is skipped
    // without moving the cameras.
    ShakeUtil::shockSetting() = [] { return 1; };
    L().run("ShakeUtil.instance:beginShake(1, 0, 3)");
    EXPECT_FALSE(shake->timerOn());
    near(mainPos(), {10, 20, 30});
    L().run("ShakeUtil.instance:stopShake()");
}

TEST_F(ShakeTest, ScriptsReachEveryMember) {
    L().run(R"(
        s = ShakeUtil.instance
        s:beginShake(0.3, 0, 1, 1)
        s:onTweenComplete(); s:onTweenReturn(); s:onFrame(0)
        other = ShakeUtil()
    )");
    // The camera's x stays at 10 in spite of the running shake, because right and up lie along z
    // and y here.
    L().check({{"ShakeUtil.instance.mainCamObjTf.localPosition.x", "10.0"},
               {"ShakeUtil.instance.uiSceneCamObjTf ~= nil", "true"},
               {"other ~= nil", "true"}});
}

}  // namespace
