// The orbit camera and the touch handler: limits, smoothing, occlusion, the free-side
// swing, pinches and drags, and the handler's script forms.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "CameraFixture.h"
#include "engine/Mathf.h"
#include "engine/Time.h"
#include "support/HostScript.h"

namespace {

using engine::Vector2;
using engine::Vector3;

// Drives the orbit in two ways: directly, by setting goals on HoverController and calling
// update(), and through the touch handler, by feeding fingers to engine::Input and running frames.
// Setters change the goal values, and updates bring the current values and the camera object
// toward them, so the tests check the two separately. levelOrbit() gives the direct tests a common
// start with known limits. Script calls go through the handle, where a refused argument raises an
// error whose text is compared.
class CameraOrbitTest : public CameraFixture {
protected:
    HoverController& hc() { return handle().hc(); }
    /// A level orbit around the origin at distance 10 with the occlusion test on.
    void levelOrbit() {
        auto& d = *hc().data();
        // Cleared so that the fixed point set next is what the orbit turns around; the distances
        // expected in the tests are measured from the origin.
        d.lookAtTarget.reset();
        d.lookAtPosition = {};
        // The limits go in before the setters below, since those cut their values to whatever
        // limits are in force.
        d.minTiltAngle = -80;
        d.maxTiltAngle = 80;
        d.minDistance = 5;
        d.maxDistance = 50;
        d.canChangeDistance = true;
        d.minPanAngle = 0;
        d.maxPanAngle = 360;
        hc().checkCameraOcclusion = true;
        hc().setPanAngle(0);
        hc().setTiltAngle(0);
        hc().setDistance(29);
        // The arguments are tilt, pan and distance, in that order. Current values are made equal
        // to the goals (0, 0, 29), so the orbit starts at rest and a later movement comes from the
        // test itself.
        hc().setCurrentValues(0, 0, 29);
    }
    /// Runs Lua on the handle `h`; the message of the error it raises, or "no error".
    std::string handleError(const std::string& code) {
        // The handle is a local of this one chunk, so each call fetches it again and no script
        // variable carries over between calls.
        return testsupport::hostScriptError("local h = CameraControl.Instance.cameraViewHandle " + code);
    }
    void handleLua(const std::string& code) { lua("local h = CameraControl.Instance.cameraViewHandle " + code); }
    /// A small occluder at `distance` from the origin toward the camera of pan `pan`.
    std::shared_ptr<engine::SceneObject> wallAt(float pan, float distance, float size = 1) {
        // Pan 0 puts the camera on the negative z axis, so the direction is (-sin, 0, -cos); pan 0
        // at distance 5 gives (0, 0, -5). The distance is to the centre of the box: at size 1 the
        // near face is 4.5 away. Tests may drop the returned pointer, as the wall stays in the
        // scene without it.
        const float p = pan * engine::Mathf::Deg2Rad;
        return wall({-distance * std::sin(p), 0, -distance * std::cos(p)}, {size, size, size});
    }
};

TEST_F(CameraOrbitTest, PanSetterWrapsAndLimits) {
    auto& d = *hc().data();
    // With limits 300 and 60 the allowed range runs through 0 and the gap is 60 to 300. A pan in
    // the gap goes to the nearer end: 200 is 100 from 300 and 140 from 60, so it becomes 300. 180
    // is 120 from both and goes to the maximum, 60.
    struct Case {
        float lo, hi, in, out;
    } cases[] = {
        {0, 360, 725, 5}, {0, 360, -30, 330}, {0, 360, -360, 360},
        {300, 60, 200, 300}, {300, 60, 180, 60}, {300, 60, 20, 20}, {300, 60, 330, 330},
        {90, 180, 10, 90},
    };
    for (const auto& c : cases) {
        // Written straight into the data, so the wrapping done by updateLimitAngle plays no part
        // and only the setter is tested.
        d.minPanAngle = c.lo;
        d.maxPanAngle = c.hi;
        hc().setPanAngle(c.in);
        EXPECT_FLOAT_EQ(hc().panAngle(), c.out) << c.lo << "/" << c.hi << " " << c.in;
    }
}

TEST_F(CameraOrbitTest, LimitsFromTheHandlerKeep9999AndWrapPans) {
    auto& h = handle();
    // A pan limit of -90 is stored as 270. The last argument decides which drags are open: 0 opens
    // tilt and pan, and the 2 used below closes both.
    h.updateLimitAngle(10, 60, -90, 360, 0);
    EXPECT_FLOAT_EQ(hc().data()->minPanAngle, 270);
    EXPECT_FLOAT_EQ(hc().data()->maxPanAngle, 360);
    EXPECT_TRUE(h.isCanTiltOper && h.isCanFovOper);
    // Four times 9999 keeps every limit, so the tilt minimum is still 10, while the drag mode in
    // the same call still takes effect.
    h.updateLimitAngle(9999, 9999, 9999, 9999, 2);
    EXPECT_FLOAT_EQ(hc().data()->minTiltAngle, 10);
    EXPECT_FALSE(h.isCanTiltOper || h.isCanFovOper);
    // Equal limits leave nothing to choose, so changing the distance is switched off and the
    // current distance jumps to 20 without an update.
    h.updateLimitDistance(20, 20);
    EXPECT_FALSE(h.isCanChangeDis);
    EXPECT_FLOAT_EQ(hc().currentDistance(), 20) << "fixed distance: applied at once";
}

TEST_F(CameraOrbitTest, PanCrossesZeroTheShortWay) {
    levelOrbit();
    // From 350 to 10 the short way is 20 degrees up through 0, not 340 down.
    hc().setCurrentValues(0, 350, 29);
    hc().setPanAngle(10);
    player->runFrame();
    player->runFrame();
    hc().update(false);
    // The start is treated as -10 instead of 350, so after one step the value lies strictly
    // between -10 and the goal of 10. A turn the long way round would give a value far outside.
    EXPECT_GT(hc().currentPanAngle(), -10);
    EXPECT_LT(hc().currentPanAngle(), 10);
    for (int i = 0; i < 120; ++i) {
        player->runFrame();
        hc().update(false);
    }
    // The glide has to land on the goal itself, not just close to it, and the camera object must
    // then stand where GetCameraPosition puts that goal.
    EXPECT_FLOAT_EQ(hc().currentPanAngle(), 10);
    auto camObj = hc().targetObject();
    EXPECT_TRUE(camObj->transform().position().approximately(hc().GetCameraPosition(0, 10, 29)));
}

TEST_F(CameraOrbitTest, OccluderPullsTheCameraInAtOnce) {
    // The camera stops one near clip plane before the wall: 12 - 0.3 = 11.7. For a wall at 3 that
    // would be 2.7, below the minimum distance, so the limit of 5 wins.
    struct Case {
        float hit, expect;
    } cases[] = {{12, 11.7f}, {3, 5}};
    for (const auto& c : cases) {
        levelOrbit();
        // With the swing on, a blocked view could turn the orbit aside, and the distance would no
        // longer show the pull-in alone.
        hc().isCheckClosestSwitch = false;
        cam->nearClipPlane = 0.3f;
        // A wide wall facing the look-at point, its near face `hit` units away.
        auto w = wall({0, 0, -(c.hit + 0.5f)}, {20, 20, 1});
        // One update with no frame in between must be enough; a gradual pull-in would leave the
        // camera behind the wall for a while.
        hc().update(false);
        EXPECT_NEAR(hc().currentDistance(), c.expect, 1e-4) << c.hit;
        // Removed at once, so it cannot block the view in the next case.
        engine::SceneObject::destroyImmediate(w.get());
    }
    levelOrbit();
    hc().checkCameraOcclusion = false;
    auto w = wall({0, 0, -12.5f}, {20, 20, 1});
    // With the test off, the query answers -1 although a wall stands 12 units away, so callers
    // must read -1 as "no limit", not as a distance.
    EXPECT_FLOAT_EQ(hc().GetForOcclusion(0, 0, 29), -1);
    hc().update(true);
    EXPECT_FLOAT_EQ(hc().currentDistance(), 29) << "test off: never pulled in";
}

TEST_F(CameraOrbitTest, BlockedViewSwingsToTheFirstFreeSide) {
    levelOrbit();
    hc().setDistance(10);
    hc().setCurrentValues(0, 0, 10);
    clock.advance(1);
    // The search tries the current pan, then steps of 20 degrees to alternating sides: 20, -20,
    // 40, -40. Walls on the first four leave -40 as the first free one. They stand at 5, between
    // the origin and a camera at distance 10.
    for (float pan : {0.0f, 20.0f, -20.0f, 40.0f}) wallAt(pan, 5);
    hc().update(false);
    // The swing writes the goal past the pan setter, which would have turned -40 into 320.
    EXPECT_FLOAT_EQ(hc().panAngle(), -40) << "neither wrapped nor limited";
    EXPECT_EQ(hc().timeType, HoverController::TIME_TYPE_BACK);
    // A swing also sets the time for the closest check two seconds ahead of the current time.
    EXPECT_FLOAT_EQ(hc().checkClosestTime, engine::Time::realtimeSinceStartup() + 2);
}

TEST_F(CameraOrbitTest, SwingWaitsForItsSwitchesAndAStepOfAtLeastOne) {
    levelOrbit();
    hc().setDistance(10);
    hc().setCurrentValues(0, 0, 10);
    clock.advance(1);
    wallAt(0, 5);
    // The view is blocked, but while this flag is set the orbit must not turn by itself.
    GlobalVar::v().isActing = true;
    hc().update(false);
    EXPECT_FLOAT_EQ(hc().panAngle(), 0);
    GlobalVar::v().isActing = false;
    // A step of 0 would test the same blocked pan again and again, so it is stored as 1.
    lua("CameraControl.Instance.cameraViewHandle:setCheckClosestAngle(0)");
    EXPECT_EQ(hc().checkClosestAngle(), 1);
    hc().update(false);
    EXPECT_NE(hc().panAngle(), 0);
    // Seen from the origin the near face reaches about 6 degrees to each side (0.5 / 4.5), so
    // steps of 1 find a free pan well before the 20 degrees of a coarse step.
    EXPECT_LT(std::fabs(hc().panAngle()), 20);
}

TEST_F(CameraOrbitTest, SmoothModeKeepsTheAppliedDistance) {
    levelOrbit();
    hc().isSmoothEffect = true;
    hc().smoothMinDistance = 0;
    hc().setPanAngle(90);
    auto camObj = hc().targetObject();
    // Moves the camera off the orbit, to 3 units from the centre, so that smoothing has a real gap
    // to close.
    camObj->transform().setPosition({0, 0, -3});
    for (int i = 0; i < 5; ++i) {
        player->runFrame();
        EXPECT_TRUE(hc().update(false));
        // In this mode currentDistance has to match where the camera object really is after the
        // step, not merely the goal.
        EXPECT_NEAR((camObj->transform().position() - Vector3{}).magnitude(), hc().currentDistance(), 1e-3);
    }
}

TEST_F(CameraOrbitTest, PinchChangesTheTargetDistance) {
    auto& h = handle();
    h.isCanTouchOper = true;
    // Unequal limits also open distance changes, without which a pinch would do nothing.
    h.updateLimitDistance(5, 50);
    hc().setCurrentValues(0, 90, 29);
    auto& resets = listen("AUTOTOBACK_RESET");
    engine::Input::touchDown(0, {100, 500});
    engine::Input::touchDown(1, {400, 500});
    camFrame();
    // A movement too small to matter: it lets the handler note the starting spread of 300 without
    // changing the distance.
    engine::Input::touchMove(0, {100, 500.0001f});
    camFrame();
    EXPECT_FLOAT_EQ(h.oldDistance, 300);
    // The spread grows from 300 to 360. At 30 pixels per unit that is 2 units closer: 29 - 2 = 27.
    engine::Input::touchMove(1, {460, 500});
    camFrame();
    EXPECT_NEAR(hc().distance(), 27, 1e-3);
    EXPECT_FALSE(resets.empty());
    // The spread falls from 360 to 240, 120 pixels or 4 units back out: 27 + 4 = 31. The change
    // counts from the last spread, not from the first.
    engine::Input::touchMove(1, {340, 500});
    camFrame();
    EXPECT_NEAR(hc().distance(), 31, 1e-3);
    EXPECT_TRUE(hc().distanceAuto);
    engine::Input::touchUp(0, {100, 500});
    engine::Input::touchUp(1, {340, 500});
    camFrame();
    camFrame();
    // -1 marks that no pinch is running, so the next one starts from its own spread instead of
    // this one's.
    EXPECT_FLOAT_EQ(h.oldDistance, -1);
}

TEST_F(CameraOrbitTest, DragTurnsFromTheSecondMovement) {
    auto& h = handle();
    h.isCanTouchOper = true;
    h.updateLimitAngle(0, 60, 0, 360, 0);
    hc().setCurrentValues(0, 90, 29);
    hc().setPanAngle(90);
    engine::Input::touchDown(3, {500, 500});
    camFrame();
    // These 10 pixels start the drag without turning anything, but they are not lost: the next
    // movement is measured from the touch-down at 500.
    engine::Input::touchMove(3, {510, 500});
    camFrame();
    EXPECT_TRUE(h.isMove);
    EXPECT_FLOAT_EQ(hc().panAngle(), 90) << "the first movement only starts the drag";
    // 600 - 500 = 100 pixels at 5 pixels per degree makes 20 degrees, so the pan goes from 90 to
    // 110.
    engine::Input::touchMove(3, {600, 500});
    camFrame();
    EXPECT_FLOAT_EQ(hc().panAngle(), 110) << "100 pixels right from the touch-down: 20 degrees";
    // Down beyond the tilt maximum and back up: the tilt leaves the limit at once.
    engine::Input::touchMove(3, {600, 100});
    camFrame();
    EXPECT_FLOAT_EQ(hc().tiltAngle(), 60);
    // 10 pixels back up are 2 degrees, taken from the limit: 60 - 2 = 58. Had the excess of the
    // long drag down been kept, the tilt would still sit at 60.
    engine::Input::touchMove(3, {600, 110});
    camFrame();
    EXPECT_FLOAT_EQ(hc().tiltAngle(), 58);
    engine::Input::touchDown(4, {700, 700});
    camFrame();
    EXPECT_EQ(h.moveFingerId, -1) << "a second finger resets the drag";
}

TEST_F(CameraOrbitTest, RightHalfRestrictionIgnoresLeftFingers) {
    auto& h = handle();
    h.isCanTouchOper = true;
    h.isCheckRightRange = true;
    h.updateLimitAngle(0, 60, 0, 360, 0);
    hc().setCurrentValues(0, 90, 29);
    engine::Input::touchDown(0, {100, 500});
    camFrame();
    // The finger slides far to the right, but it is judged by where it went down, at x 100, so it
    // does not become valid on the way.
    for (float x : {300.0f, 700.0f, 900.0f}) {
        engine::Input::touchMove(0, {x, 500});
        camFrame();
    }
    EXPECT_TRUE(h.touchValidCount.empty());
    EXPECT_FLOAT_EQ(hc().panAngle(), 90);
}

TEST_F(CameraOrbitTest, TouchesOffStillSettleTheOrbit) {
    auto& h = handle();
    levelOrbit();
    hc().setPanAngle(40);
    engine::Input::touchDown(0, {900, 500});
    int updates = 0;
    // The tick's return value says whether the orbit still needs updates. The loop ends when it
    // turns false, and the cap of 200 keeps a glide that does not settle from hanging the test.
    for (int i = 0; i < 200 && h.CameraUpdateTick(); ++i) {
        player->runFrame();
        ++updates;
    }
    EXPECT_GT(updates, 1);
    EXPECT_FLOAT_EQ(hc().currentPanAngle(), 40);
    // Settling switches the updates off, so a resting camera costs no work per frame; the call
    // below confirms it stays that way.
    EXPECT_FALSE(h.isCanHcUpdate);
    EXPECT_FALSE(h._deviceUpdate()) << "settled: not updated until something moves";
}

// A script's tilt and distance go through the orbit's clamping setters, so the infinities (and
// numbers past float's range) reach the limits; 9999 still keeps a value. A pan is wrapped
// before it is limited and takes no infinity; NaN is refused everywhere.
TEST_F(CameraOrbitTest, ScriptTiltsAndDistancesTakeTheInfinitiesAtTheLimits) {
    struct Case {
        const char* code;
        float tilt, distance;
    };
    // The values are limited by levelOrbit's ranges: tilt -80 to 80, distance 5 to 50. A distance
    // left out or a tilt of 9999 keeps the old value, 29 and 0. The last row brings its own
    // distance limits, 5 and 40, which must be in force before its infinite distance is cut, so it
    // ends at 40 and not 50.
    const Case cases[] = {
        {"h:rotCamTo(10, 1/0)", 80, 29},
        {"h:rotCamTo(10, -1/0, 1/0)", -80, 50},
        {"h:rotCamTo(10, 1e39, -1/0, false, true)", 80, 5},
        {"h:rotCamTo(10, 9999, -1/0)", 0, 5},
        {"h:updateDefault(10, -1/0, 1/0, 5, 40, true)", -80, 40},
    };
    for (const auto& c : cases) {
        // Run again for each case because a call may change the limits as well as the goals, as
        // updateDefault does.
        levelOrbit();
        lua(std::string("local h = CameraControl.Instance.cameraViewHandle ") + c.code);
        EXPECT_FLOAT_EQ(hc().panAngle(), 10) << c.code;
        EXPECT_FLOAT_EQ(hc().tiltAngle(), c.tilt) << c.code;
        EXPECT_FLOAT_EQ(hc().distance(), c.distance) << c.code;
    }
    // A colon call passes the handle as argument 1, so the pan is #2 and the tilt #3 in the
    // messages.
    const std::pair<const char*, const char*> refused[] = {
        {"h:rotCamTo(1/0, 10)", "bad argument #2 to 'rotCamTo' (finite number expected, got inf)"},
        {"h:rotCamTo(10, 0/0, 20)", "bad argument #3 to 'rotCamTo' (number other than nan expected, got nan)"},
        {"h:updateDefault(10, 20, 0/0, 5, 40, true)", "(number other than nan expected, got nan)"},
        {"h:updateDefault(-1/0, 20, 30, 5, 40, true)", "(finite number expected, got -inf)"},
        {"h:updateDefault(10, 20, 30, 5, 1/0, true)", "(finite number expected, got inf)"},
    };
    for (const auto& [code, error] : refused) {
        levelOrbit();
        const std::string msg = handleError(code);
        EXPECT_NE(msg.find(error), std::string::npos) << code << " raised: " << msg;
        // One bad argument refuses the whole call: in rotCamTo(10, 0/0, 20) the good pan of 10 is
        // not taken either.
        EXPECT_FLOAT_EQ(hc().panAngle(), 0) << code;
        EXPECT_FLOAT_EQ(hc().tiltAngle(), 0) << code;
        EXPECT_FLOAT_EQ(hc().distance(), 29) << code;
    }
}

// A glide time at or below 0 runs no glide and ends a running one: -inf (and -1e39, past float's
// range) is such a time and reaches the orbit as the lowest float. +inf and NaN times are
// refused, and the offset itself takes finite numbers only.
TEST_F(CameraOrbitTest, LookAtGlideTimesAtOrBelowZeroFromAScriptRunNoGlide) {
    levelOrbit();
    auto& d = *hc().data();
    const auto glideFrames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            player->runFrame();
            hc().update(false);
        }
    };
    player->runFrame();  // the first frame has no time step
    // Exact comparison works because a time of -inf is stored as this finite value, unlike the
    // smoothing distance, which stays infinite.
    const float lowest = std::numeric_limits<float>::lowest();
    struct Case {
        const char* time;
        float stored;
        bool glides;
    };
    const Case cases[] = {
        {"0.5", 0.5f, true}, {"0", 0, false}, {"-1", -1, false}, {"-1/0", lowest, false}, {"-1e39", lowest, false},
    };
    for (const auto& c : cases) {
        d.lookAtOffset = {};
        // Every case starts in the middle of a glide, so a time at or below 0 has something to
        // end. The height reached after one frame, y, tells the outcomes apart.
        hc().setSmoothLookAt(0, 2, 0, 0.5f);  // a glide under way
        glideFrames(1);
        const float y = d.lookAtOffset.y;
        ASSERT_GT(y, 0) << c.time;
        handleLua(std::string("h:setHcSmoothLookAt(0, 4, 0, ") + c.time + ")");
        EXPECT_EQ(hc().smoothLookAtTime, c.stored) << c.time;
        // The new goal is stored even when no glide runs toward it, so the stored offset says
        // nothing about whether one is under way.
        EXPECT_EQ(hc().smoothLookAtOffset, (Vector3{0, 4, 0})) << c.time;
        glideFrames(5);
        if (c.glides)
            EXPECT_GT(d.lookAtOffset.y, y) << c.time;
        else
            EXPECT_EQ(d.lookAtOffset, (Vector3{0, y, 0})) << c.time << ": the glide has ended where it was";
    }
    // The handle is argument 1, the offset 2 to 4 and the time 5. In the last row the time of -inf
    // would be accepted, so the error has to come from the infinite x.
    const std::pair<const char*, const char*> refused[] = {
        {"h:setHcSmoothLookAt(0, 4, 0, 1/0)",
         "bad argument #5 to 'setHcSmoothLookAt' (finite number or -inf expected, got inf)"},
        {"h:setHcSmoothLookAt(0, 4, 0, 0/0)",
         "bad argument #5 to 'setHcSmoothLookAt' (finite number or -inf expected, got nan)"},
        {"h:setHcSmoothLookAt(0, 4, 0, 1e39)",
         "bad argument #5 to 'setHcSmoothLookAt' (finite number or -inf expected, got 1e+39 beyond the float range)"},
        {"h:setHcSmoothLookAt(0, -1/0, 0, 0.5)",
         "bad argument #3 to 'setHcSmoothLookAt' (finite number expected, got -inf)"},
        {"h:setHcSmoothLookAt(1/0, 4, 0, -1/0)",
         "bad argument #2 to 'setHcSmoothLookAt' (finite number expected, got inf)"},
    };
    for (const auto& [code, error] : refused) {
        // Gives the orbit a known time and goal, so that a refused call which changed either would
        // be seen.
        hc().setSmoothLookAt(0, 2, 0, 0.5f);
        EXPECT_NE(handleError(code).find(error), std::string::npos) << code << " raised: " << handleError(code);
        EXPECT_FLOAT_EQ(hc().smoothLookAtTime, 0.5f) << code;
        EXPECT_EQ(hc().smoothLookAtOffset, (Vector3{0, 2, 0})) << code;
    }
}

// The smoothing step keeps the camera at least the minimum distance from the look-at point,
// at 0 on the orbit's distance, and at or below -1 it is off: -inf (and -1e39) too. +inf and NaN
// are refused.
TEST_F(CameraOrbitTest, SmoothingMinDistancesAtOrBelowMinusOneFromAScriptTurnTheStepOff) {
    auto camObj = hc().targetObject();
    ASSERT_TRUE(camObj);
    // One step from 3 units away toward the orbit's 29 at a speed of 0.1 ends 5.6 units away.
    const auto step = [&] {
        // Does not touch smoothMinDistance, so the value a script has just set is the one this
        // step uses.
        levelOrbit();
        hc().isSmoothEffect = true;
        hc().smoothSpeed = 0.1f;
        // The step covers a tenth of the gap: 3 + 0.1 * (29 - 3) = 5.6.
        camObj->transform().setPosition({0, 0, -3});
        hc().update(true);
        return camObj->transform().position().magnitude();
    };
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* value;
        float stored, distance;
    };
    // With the step off, the camera ends at 5.6. A minimum of 10 pushes that out to 10, and 0 puts
    // the camera straight on the orbit's 29.
    const Case cases[] = {
        {"-1", -1, 5.6f}, {"-5", -5, 5.6f}, {"-1/0", -inf, 5.6f}, {"-1e39", -inf, 5.6f}, {"0", 0, 29}, {"10", 10, 10},
    };
    for (const auto& c : cases) {
        handleLua(std::string("h:setCameraSmoothMinDistance(") + c.value + ")");
        EXPECT_EQ(hc().smoothMinDistance, c.stored) << c.value;
        EXPECT_NEAR(step(), c.distance, 1e-4) << c.value;
    }
    // Depends on the 10 from the last row above: a refused value must leave it both stored and in
    // effect. Keep that row last, or change the two checks below.
    for (const auto& [v, got] :
         {std::pair{"1/0", "inf"}, std::pair{"0/0", "nan"}, std::pair{"1e39", "1e+39 beyond the float range"}}) {
        const std::string code = std::string("h:setCameraSmoothMinDistance(") + v + ")";
        const std::string msg = handleError(code);
        EXPECT_NE(msg.find(std::string("bad argument #2 to 'setCameraSmoothMinDistance' (finite number or -inf "
                                       "expected, got ") + got + ")"),
                  std::string::npos)
            << code << " raised: " << msg;
        EXPECT_EQ(hc().smoothMinDistance, 10) << code;
        EXPECT_NEAR(step(), 10, 1e-4) << code;
    }
}

// A hold time below 0 starts no hold and ends a running one without its end event: -inf (and
// -1e39) is one. The drag posts the script's value as it is. +inf and NaN are refused.
TEST_F(CameraOrbitTest, AutoSwingHoldTimesBelowZeroFromAScriptStartNoHold) {
    auto& h = handle();
    h.isCanTouchOper = true;
    h.updateLimitAngle(0, 60, 0, 360, 0);
    hc().setCurrentValues(0, 90, 29);
    auto& resets = listen("AUTOTOBACK_RESET");
    auto& ends = listen("CAMERA_AUTOTOBACK_RESET");
    // Keeps growing through the whole test, so each drag is a real movement and not a repeat of
    // the last position.
    float x = 500;
    engine::Input::touchDown(3, {x, 500});
    camFrame();
    const auto drag = [&] {
        x += 10;
        engine::Input::touchMove(3, {x, 500});
        camFrame();
    };
    drag();  // starts the drag; every further movement turns the orbit and posts the hold time
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* value;
        float stored;
        // The first count is taken right after the drag, the second after 200 frames. 0.5 gives 0
        // and then 1, as its timer has to run; 0 gives 1 and 1; negative times give no end event
        // at all.
        size_t endsAtOnce, endsInAll;
    };
    const Case cases[] = {
        {"0.5", 0.5f, 0, 1}, {"0", 0, 1, 1}, {"-0.5", -0.5f, 0, 0}, {"-1", -1, 0, 0}, {"-1/0", -inf, 0, 0},
        {"-1e39", -inf, 0, 0},
    };
    for (const auto& c : cases) {
        MsgUtil::callFunc("AUTOTOBACK_RESET", std::any(2.0f));  // a hold under way
        ASSERT_FALSE(hc().isCheckClosestAuto);
        // Read after the call above, since that call is itself recorded in resets and must not be
        // counted as the drag's post.
        const size_t posts = resets.size(), before = ends.size();
        handleLua(std::string("h.resetAutoToBackTime = ") + c.value);
        EXPECT_EQ(h.resetAutoToBackTime, c.stored) << c.value;
        drag();
        ASSERT_EQ(resets.size(), posts + 1) << c.value;
        // The cast needs the payload to be a float exactly, and -inf has to come through unchanged
        // for the receiver to tell it from a real hold time.
        EXPECT_EQ(std::any_cast<float>(resets.back()), c.stored) << c.value;
        EXPECT_EQ(ends.size() - before, c.endsAtOnce) << c.value;
        // 200 frames are about 3.3 s. In the 0.5 case they also show that the new hold replaced
        // the old one: the 2 s timer does not add a second end event.
        for (int i = 0; i < 200; ++i) camFrame();  // past the 2 s hold
        EXPECT_EQ(ends.size() - before, c.endsInAll) << c.value;
        // The swing comes back only with an end event. A negative time drops the hold without one
        // and leaves the flag off.
        EXPECT_EQ(hc().isCheckClosestAuto, c.endsInAll > 0) << c.value;
    }
    // A known value, so that a refused assignment can be seen to have left it alone.
    handleLua("h.resetAutoToBackTime = 0.7");
    for (const auto& [v, got] :
         {std::pair{"1/0", "inf"}, std::pair{"0/0", "nan"}, std::pair{"1e39", "1e+39 beyond the float range"}}) {
        const std::string code = std::string("h.resetAutoToBackTime = ") + v;
        const std::string msg = handleError(code);
        EXPECT_NE(msg.find(std::string("bad argument #2 to 'resetAutoToBackTime' (finite number or -inf expected, "
                                       "got ") + got + ")"),
                  std::string::npos)
            << code << " raised: " << msg;
        EXPECT_FLOAT_EQ(h.resetAutoToBackTime, 0.7f) << code;
    }
    engine::Input::touchUp(3, {x, 500});
    camFrame();
}

TEST_F(CameraOrbitTest, HandlerScriptForms) {
    // Calls the script forms one after another on a single handle, so later calls build on earlier
    // ones and the checks below describe the final state. A misspelt or unbound method would raise
    // an error in the chunk.
    lua(R"(
local h = CameraControl.Instance.cameraViewHandle
h:updateLimitAngle(0, 80, 0, 360)
h:updateLimitAngle(0, 80, 0, 360, 0)
h:updateLimitDistance(5, 60)
h:updateDefault(30, 20, 25, 5, 60, true)
h:rotCamTo(40, 25)
h:rotCamTo(40, 25, 30)
h:rotCamTo(50, 9999, 9999, false, true)
h:updateCullingMask(768)
h:updateDistanceTimeOper(0.2) h:updateAngleTimeOper(0.3) h:updateDistanceTimeBack(1.5)
h:updateAngleTimeBack(1.6) h:updateDistanceTimeAuto(0.8)
h:updateLookAtY(0, 1, 0)
h:backData() h:backCopyLookAtOffset() h:recoveryData() h:backData() h:clearBackData()
h:appCurrentValue() h:updateTimeType(2) h:updateDistanceAuto(true) h:hcUpdate(true)
h:updateCamRotX(12)
h:setLookAtTarget(SceneObject.find('camRoot2'))
h:setLookAtPosition(1, 2, 3) h:setLookAtPosition({x = 1, y = 2, z = 4})
h:setLookAtChickMin(0.1) h:setHcSmoothLookAt(0, 2, 0, 0.5) h:setCheckSide(true) h:setCameraOcclusion(true)
h:setCheckClosestSwitch(true) h:setCheckClosestAuto(true) h:setCheckClosestAngle(30) h:setCheckClosestIntervalTime(3)
h:setCameraSmoothEffect(false) h:setCameraSmoothSpeed(0.2) h:setCameraSmoothMinDistance(-1)
h.canChangeDistance = true
h.resetAutoToBackTime = 0.7 h.fovSlideRota = 0 h.moveFingerId = -1 h.isCheckRightRange = false
h.isCheckFovCollider = true h.isCanHcUpdate = true h.isCanTouchOper = false h.isCanTiltOper = true
h.isCanFovOper = true h.isCanChangeDis = true
h:CameraUpdateTick() h:_deviceUpdate()
__params = h:getHcParameter()
__sum = h.currentTiltAngle + h.currentPanAngle + h.currentDistance + h.panAngle + h.tiltAngle + h.distance
  + h.minPanAngle + h.maxPanAngle + h.minTiltAngle + h.maxTiltAngle + h:getCamRotX() + h:getLookAtOffset().y
)");
    auto& d = *hc().data();
    EXPECT_FLOAT_EQ(hc().panAngle(), 50);
    // The last rotCamTo passed 9999 for the distance, so the 30 from the call before it has to
    // survive.
    EXPECT_FLOAT_EQ(hc().distance(), 30);
    EXPECT_EQ(cam->cullingMask, 768);
    EXPECT_FLOAT_EQ(d.distanceTimeOper, 0.2f);
    EXPECT_FLOAT_EQ(d.angleTimeBack, 1.6f);
    // The z of 4 comes from the table form, which ran after the form with three numbers and its z
    // of 3.
    EXPECT_EQ(d.lookAtPosition, (Vector3{1, 2, 4}));
    // The script had set camRoot2 as target; setting a fixed point afterwards must release it, or
    // the orbit would go on looking at the object.
    EXPECT_FALSE(d.lookAtTarget.lock());
    EXPECT_EQ(hc().timeType, 2);
    EXPECT_EQ(hc().checkClosestAngle(), 30);
    EXPECT_TRUE(hc().viewFrustum().checkSide());
    EXPECT_EQ(handle().fovSlideRota, 1) << "bounded: at least one pixel per unit";
    EXPECT_FLOAT_EQ(handle().resetAutoToBackTime, 0.7f);
    EXPECT_FLOAT_EQ(hc().smoothLookAtTime, 0.5f);
    EXPECT_EQ(luaValue<int>("#__params"), 3);
    // The list holds text blocks: one name and value per line, closed by a row of 31 equals signs.
    // The values are the two set earlier in the script.
    EXPECT_EQ(luaValue<std::string>("__params[2]"), "distanceTimeBack:1.5\n angleTimeBack:1.6\n" + std::string(31, '='));
    // One NaN or infinity among the properties makes the whole sum not finite, and a missing one
    // would already have failed the addition in Lua.
    EXPECT_TRUE(std::isfinite(luaValue<float>("__sum")));
}

}  // namespace
