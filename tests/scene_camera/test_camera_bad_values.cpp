// Numbers that are not finite (from arithmetic, configuration rows or scripts) never reach
// the view: the orbit, the rig, the clip planes and the camera actions keep their state.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "CameraFixture.h"

namespace {

using engine::Vector3;

// Feeds NaN and infinities into the orbit, the rig, the clip planes and the camera actions through
// C++ setters, scene rows and action rows. Most tests first load a scene that works, note its
// numbers, make the bad call, run some frames and compare. The frames matter because a bad value
// may be stored quietly and reach the camera only on a later update. The last test covers a
// threshold of 0 rather than a bad number.
const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

class CameraBadValues : public CameraFixture {
protected:
    HoverController& hc() { return handle().hc(); }

    /// Everything a refused call must leave as it was.
    struct View {
        // The first three are the orbit's goals and the cur fields the values applied so far, so a
        // refused call is caught whether it disturbs the goal or the applied value.
        float pan, tilt, dist, curPan, curTilt, curDist;
        float minPan, maxPan, minTilt, maxTilt, minDis, maxDis;
        Vector3 lookAt, lookAtOffset, rootPos, offsetVec, camPos, camEuler;
        float nearClip, farClip, fov;
        // Floats are compared exactly, with no tolerance. A NaN is unequal even to itself, so one
        // that slipped into a float field fails the comparison even when both snapshots hold it.
        bool operator==(const View&) const = default;
    };
    View view() {
        const auto& d = *hc().data();
        // The values are matched to the fields of View by position alone. Nearly all are floats,
        // so a swapped pair would still compile; change this list and the struct together.
        return {hc().panAngle(), hc().tiltAngle(), hc().distance(), hc().currentPanAngle(), hc().currentTiltAngle(),
                hc().currentDistance(), d.minPanAngle, d.maxPanAngle, d.minTiltAngle, d.maxTiltAngle, d.minDistance,
                d.maxDistance, d.lookAtPosition, d.lookAtOffset, cc->sceneObject()->transform().position(),
                cc->offsetVec(), cam->sceneObject()->transform().position(),
                cam->sceneObject()->transform().localEulerAngles(), cam->nearClipPlane, cam->farClipPlane,
                cam->fieldOfView};
    }
};

TEST_F(CameraBadValues, PanLimitsOfWholeNegativeTurnsBecome360) {
    // Negative whole turns end at 360 but positive ones above 360 at 0: -720 is stored as 360 and
    // 720 as 0. Other values are wrapped by full turns, so -450 becomes 270.
    struct Case {
        float limit, stored;
    } cases[] = {{-360, 360}, {-720, 360}, {-90, 270}, {360, 360}, {720, 0}, {-450, 270}, {90, 90}};
    for (const auto& c : cases) {
        // 9999 keeps a tilt limit as it is, so the pan maximum is the one value that varies
        // between the cases.
        handle().updateLimitAngle(9999, 9999, 0, c.limit);
        EXPECT_FLOAT_EQ(hc().data()->maxPanAngle, c.stored) << c.limit;
        // EXPECT_FLOAT_EQ takes -0 and 0 as equal, so the sign needs its own check; it matters for
        // 720, which is stored as 0.
        EXPECT_FALSE(std::signbit(hc().data()->maxPanAngle)) << c.limit;
    }
    // Limits (90, -360): the range 90..360, so a pan of 30 goes to its minimum.
    handle().updateLimitAngle(0, 80, 90, -360);
    // No frame runs before the checks, so the current pan of 90 must have been applied by this
    // call itself.
    handle().rotCamTo(30, 10, 9999, false, true);
    EXPECT_FLOAT_EQ(hc().panAngle(), 90);
    EXPECT_FLOAT_EQ(hc().currentPanAngle(), 90);
}

TEST_F(CameraBadValues, NonFiniteNumbersLeaveTheViewAsItWas) {
    cc->updateToDefault(2001, true);
    camFrame();
    // Listening starts after the scene is set and one frame has run, so events from that setup are
    // not counted against the cases.
    auto& cpin = listen("CAM_POS_UPDATE");
    const float zero = 0;
    const float nan = zero / zero;  // made by arithmetic, not handed over by a script
    struct Case {
        const char* what;
        // The calls capture by reference and run in the loop below, while nan is still in scope.
        // Several mix good and bad numbers, such as rotCamTo(10, 20, -inf): the good pan and tilt
        // must be dropped with the bad distance.
        std::function<void()> call;
    } cases[] = {
        {"rotCamTo(nan, nan, nan)", [&] { handle().rotCamTo(nan, nan, nan); }},
        {"rotCamTo(inf, 10)", [&] { handle().rotCamTo(kInf, 10); }},
        {"rotCamTo(10, 20, -inf)", [&] { handle().rotCamTo(10, 20, -kInf, true, true); }},
        {"updateDefault with nan", [&] { handle().updateDefault(10, 20, nan, 1, 60, true); }},
        {"updateLimitAngle with nan", [&] { handle().updateLimitAngle(nan, 80, 0, 360); }},
        {"updateLimitAngle drag nan", [&] { handle().updateLimitAngle(0, 80, 0, 360, nan); }},
        {"updateLimitDistance(nan, 5)", [&] { handle().updateLimitDistance(nan, 5); }},
        {"setPanAngle(nan)", [&] { hc().setPanAngle(nan); }},
        {"setTiltAngle(inf)", [&] { hc().setTiltAngle(kInf); }},
        {"setDistance(nan)", [&] { hc().setDistance(nan); }},
        {"setLookAtPosition(nan, 0, 0)", [&] { hc().setLookAtPosition(nan, 0, 0); }},
        {"setSmoothLookAt(0, 1, 0, nan)", [&] { hc().setSmoothLookAt(0, 1, 0, nan); }},
        {"updateRotX(nan)", [&] { hc().updateRotX(nan); }},
        {"SetFollowTargetPos(nan, 0, 0)", [&] { cc->SetFollowTargetPos(nan, 0, 0); }},
        {"SetFollowTarget(nan, 0, 0)", [&] { cc->SetFollowTarget(nan, 0, 0); }},
        {"updateClipPlane(nan, -5)", [&] { cc->updateClipPlane(nan, -5); }},
        {"offsetVec = (0, inf, 0)", [&] { cc->setOffsetVec({0, kInf, 0}); }},
    };
    for (const auto& c : cases) {
        // Taken anew for each case, so one failing case does not make the following ones fail as
        // well.
        const View before = view();
        engineErrors.clear();
        c.call();
        EXPECT_EQ(view(), before) << c.what;
        // Values such as the goal of a smooth look-at are not part of View; they would show up
        // only once updates have used them.
        for (int i = 0; i < 3; ++i) camFrame();
        EXPECT_EQ(view(), before) << c.what << ", after frames";
        // The three-number form of SetFollowTarget posts its point instead of storing it, so a NaN
        // let through there would appear in this event and not in the view.
        EXPECT_TRUE(cpin.empty()) << c.what;
    }
}

TEST_F(CameraBadValues, DamagedSceneRowsKeepTheViewNumbers) {
    // Wraps the table's loader: the old one is run once, row 2003 is added, and the new loader
    // returns the same table. In Lua, 0/0 gives NaN and 1/0 infinity. require asks package.preload
    // only for a module that is not loaded yet, so the patch comes before the first
    // updateToDefault.
    lua(R"(
local rows = package.preload["tb_scene"]()
rows[2003] = { sceneResId = "town", perFieldOfView = 0/0, camType = 0, lookPos = { 0/0, 0, 0 },
  camOffsetVec = { 0, 1/0, 0 }, titleMinAngle = 0/0, titleMaxAngle = 60, panMinAngle = 0, panMaxAngle = 360,
  perMinDis = 5, perMaxDis = 1/0, panAngle = 0/0, titleAngle = 30, perDistance = 20,
  nearClipPlane = 0/0, farClipPlane = 200 }
package.preload["tb_scene"] = function() return rows end
)");
    // A good scene goes first, so there are known numbers for the damaged row to fall back on.
    cc->updateToDefault(2001, true);
    camFrame();
    const View before = view();
    cc->updateToDefault(2003, true);
    for (int i = 0; i < 3; ++i) camFrame();
    const View after = view();
    const float all[] = {after.pan,        after.tilt,    after.dist,      after.curPan,   after.curTilt,
                         after.curDist,    after.minPan,  after.maxPan,    after.minTilt,  after.maxTilt,
                         after.minDis,     after.maxDis,  after.rootPos.x, after.offsetVec.y, after.camPos.x,
                         after.camPos.y,   after.camPos.z, after.nearClip, after.farClip,  after.fov};
    for (float v : all) EXPECT_TRUE(std::isfinite(v));
    // One infinite component refuses the whole vector: the row's (0, inf, 0) leaves the offset of
    // scene 2001 in place.
    EXPECT_EQ(after.offsetVec, before.offsetVec);
    EXPECT_FALSE(engineErrors.empty()) << "each damaged value is logged";
}

TEST_F(CameraBadValues, CameraActionsRefuseTimesThatAreNotNumbers) {
    cc->updateToDefault(1001, true);
    auto* ca = CameraActionController::instance();
    struct Case {
        float t, rate;
    } cases[] = {{kNaN, 1}, {0, kNaN}, {kInf, 1}, {0, kInf}, {-kInf, 1}};
    // Three ways to start are tried: one action id, a series id and a list of ids. Each must leave
    // the timer off and store no ids.
    for (const auto& c : cases) {
        ca->play(20, c.t, c.rate);
        ca->playSeries(5, c.t, c.rate);
        const std::vector<int32_t> ids{20};
        ca->play(&ids, c.t, c.rate);
        EXPECT_FALSE(ca->timerOn()) << c.t << " " << c.rate;
        EXPECT_FALSE(ca->actIds()) << c.t << " " << c.rate;
    }
    // A running series is not disturbed by a re-timing that is not a number.
    ca->play(20, 0, 1);
    ASSERT_TRUE(ca->timerOn());
    // A null list re-times what is already running. The NaN must be dropped, leaving the play time
    // at 0 and the timer on.
    ca->play(nullptr, kNaN, 1);
    EXPECT_FLOAT_EQ(ca->curPlayTime(), 0);
    // The cap of 25 ticks, 2.5 s in all, keeps the test from hanging if the timer does not stop.
    for (int i = 0; i < 25 && ca->timerOn(); ++i) ca->onTick(0.1f);
    EXPECT_FALSE(ca->timerOn()) << "the series ends at its count time";
    EXPECT_TRUE(std::isfinite(cam->fieldOfView));
}

TEST_F(CameraBadValues, CameraActionRowsWithViewsThatAreNotNumbersGiveNoRecord) {
    // Each row has one bad value in a different place: the start view, the end view, and the start
    // position.
    lua(R"(
local rows = package.preload["tb_camera_action"]()
rows[50] = { countTime = 60, useTime = 30, delayUseTime = 0, startView = 0/0, endView = 60 }
rows[51] = { countTime = 60, useTime = 30, delayUseTime = 0, startView = 40, endView = 1/0 }
rows[52] = { countTime = 60, useTime = 30, delayUseTime = 0, startPos = { 0/0, 1 }, endPos = { 2, 3 } }
package.preload["tb_camera_action"] = function() return rows end
)");
    cc->updateToDefault(1001, true);
    auto* ca = CameraActionController::instance();
    const float fov = cam->fieldOfView;
    for (int id : {50, 51, 52}) {
        engineErrors.clear();
        ca->play(id, 0, 1);
        // The call itself is accepted, so a list exists, but the bad row adds nothing to it. The
        // assertion guards the dereference that follows.
        ASSERT_TRUE(ca->dataList()) << id;
        EXPECT_TRUE(ca->dataList()->empty()) << id;
        EXPECT_FALSE(engineErrors.empty()) << id;
        // With no record to play, the timer must still run out, and the field of view must stay as
        // the scene set it.
        for (int i = 0; i < 25 && ca->timerOn(); ++i) ca->onTick(0.1f);
        EXPECT_FALSE(ca->timerOn()) << id;
        EXPECT_FLOAT_EQ(cam->fieldOfView, fov) << id;
    }
}

TEST_F(CameraBadValues, ZeroSnapDistanceStillEndsTheLookAtGlideAtItsGoal) {
    cc->updateToDefault(2001, true);
    auto& h = handle();
    // Both the way left and the snap distance are 0, so arrival has to count at equality; a strict
    // "less than" would leave the glide running.
    h.hc().lookAtChickMin = 0;
    h.hc().setSmoothLookAt(0, 0, 0, 0.5f);  // the offset is already there: no way to go
    h.hc().data()->lookAtOffset = {};
    h.hc().update(false);
    EXPECT_EQ(h.hc().data()->lookAtOffset, (Vector3{0, 0, 0}));
    EXPECT_FLOAT_EQ(h.hc().smoothLookAtTime, 0) << "the glide has ended";
}

}  // namespace
