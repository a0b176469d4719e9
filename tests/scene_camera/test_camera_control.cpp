// The camera controller: scene defaults, screen adaptation, follow, events, and its
// script forms.
#include <gtest/gtest.h>

#include <cmath>

#include "CameraFixture.h"
#include "actors/ThingUtil.h"
#include "core/ContainerUtil.h"
#include "scene/ModelCameraManager.h"
#include "scene/camera/CalDistanceMananger.h"
#include "support/WindowRequestLog.h"

namespace {

using engine::Vector3;

// Drives CameraControl through its C++ methods, its script properties and global events, and
// checks the effect on the camera, the rig object camRoot and the orbit behind handle(). Event
// listeners return growing lists, so the tests register them before the call they examine and then
// count entries. Several tests build on state left by their earlier steps, so the order of
// statements inside a test matters. Lua snippets reach the same controller as the C++ calls, which
// lets a script call be checked from C++ and the other way round.
class CameraControlTest : public CameraFixture {};

TEST_F(CameraControlTest, SceneDefaultsSetTheRigAndTheOrbitFromScripts) {
    auto& init = listen("CAM_DRAG_AREA_INIT");
    auto& views = listen("CAMERA_VIEW_CHANGE");
    lua("CameraControl.Instance:updateToDefault(2001, true)");
    EXPECT_EQ(cc->offsetVec(), (Vector3{0, 2, 0}));
    EXPECT_TRUE(cc->bSetFollowPos());
    EXPECT_EQ(cc->followPos, (Vector3{1, 2, 3}));
    // The rig stands at the follow position plus the offset: (1, 2, 3) + (0, 2, 0) = (1, 4, 3).
    EXPECT_TRUE(engine::SceneObject::find("camRoot")->transform().position().approximately({1, 4, 3}));
    EXPECT_EQ(cam->cullingMask, 257);
    EXPECT_FLOAT_EQ(cam->nearClipPlane, 0.5f);
    EXPECT_FLOAT_EQ(cam->farClipPlane, 200);
    EXPECT_FALSE(cam->orthographic);
    auto& h = handle();
    EXPECT_FLOAT_EQ(h.hc().panAngle(), 45);
    EXPECT_FLOAT_EQ(h.hc().tiltAngle(), 30);
    EXPECT_FLOAT_EQ(h.hc().distance(), 20);
    EXPECT_FLOAT_EQ(h.hc().currentDistance(), 20) << "forced: applied at once";
    EXPECT_TRUE(h.isCanTiltOper && h.isCanFovOper && h.isCanChangeDis);
    EXPECT_TRUE(h.isCheckRightRange);
    EXPECT_EQ(init.size(), 1u);
    EXPECT_EQ(views.size(), 1u);
    EXPECT_FLOAT_EQ(luaValue<float>("CameraControl.Instance.curLookAtPosY"), 2);
    EXPECT_FLOAT_EQ(luaValue<float>("CameraControl.Instance.offsetVecY"), 2);
    // The globals must refer to the very objects the controller uses, not to copies, or code
    // reading them would see stale angles.
    EXPECT_EQ(GlobalVar::v().cameraViewHandle.get(), &h);
    EXPECT_EQ(GlobalVar::v().cameraHcData, h.hc().data());
}

TEST_F(CameraControlTest, ScreenAdaptationWidensTallScreensOnly) {
    // The scene's own view is multiplied by the rate: 40 * 1.25 = 50 in perspective, 15 * 1.25 =
    // 18.75 in orthographic. At rate 1 scene 2001 keeps its 40.
    struct Case {
        int w, h, scene;
        float rate, view;
    } cases[] = {
        {1080, 2400, 2001, 1.25f, 50},  // perspective: h = 1600
        {1536, 2048, 2001, 1, 40},      // wider than the design: kept
        {1080, 2400, 2002, 1.25f, 18.75f},  // orthographic at aspect 0.45
    };
    for (const auto& c : cases) {
        engine::Screen::setSize(c.w, c.h);
        cc->updateToDefault(c.scene, true);
        EXPECT_FLOAT_EQ(cc->adapterRate(), c.rate) << c.w << "x" << c.h << " scene " << c.scene;
        // The projection decides which field carries the view: scene 2002 sets the orthographic
        // size, scene 2001 the field of view.
        EXPECT_FLOAT_EQ(cam->orthographic ? cam->orthographicSize : cam->fieldOfView, c.view);
    }
    // Relies on the orthographic case being the last one run: 18.75 / 15 * 0.01 = 0.0125. Cases
    // added after it would change the expected rate.
    EXPECT_FLOAT_EQ(cc->cameraDragRate(), 18.75f / 15 * 0.01f);
}

TEST_F(CameraControlTest, TiltAsinStaysANumberBeyondOneRadian) {
    auto& hc = handle().hc();
    // Raised first, because setTiltAngle limits its value and 80 has to arrive unchanged.
    hc.data()->maxTiltAngle = 90;
    for (float tilt : {30.0f, 80.0f}) {
        hc.setTiltAngle(tilt);
        lua("CameraControl.Instance:modifyCameraAsin()");
        // The tilt in radians is itself the argument of asin, which is defined only up to 1. 30
        // degrees is 0.524 and gives about 0.551; 80 degrees is 1.396, is cut to 1 and gives about
        // 1.571. Without the cut the second result would be NaN.
        const float r = tilt * 3.14159265f / 180;
        EXPECT_FALSE(std::isnan(cc->cameraAsin())) << tilt;
        EXPECT_NEAR(cc->cameraAsin(), std::asin(std::min(r, 1.0f)), 1e-5) << tilt;
    }
}

TEST_F(CameraControlTest, AutoSwingHoldEndsAfterItsDelayOrAtOnce) {
    cc->init();
    auto& ends = listen("CAMERA_AUTOTOBACK_RESET");
    auto& hc = handle().hc();
    // Starts a hold of half a second, during which the automatic swing is off. The first 20
    // frames, 1/3 s, are too short to end it; 20 more bring it to 2/3 s, and the end event comes
    // once.
    MsgUtil::callFunc("AUTOTOBACK_RESET", std::any(0.5f));
    EXPECT_FALSE(hc.isCheckClosestAuto);
    for (int i = 0; i < 20; ++i) camFrame();  // 1/3 s
    EXPECT_TRUE(ends.empty());
    for (int i = 0; i < 20; ++i) camFrame();
    EXPECT_EQ(ends.size(), 1u);
    EXPECT_TRUE(hc.isCheckClosestAuto);

    // A string holding a number works like the number. No frame runs before the check, so the end
    // event has to be sent from within this call.
    MsgUtil::callFunc("AUTOTOBACK_RESET", std::any(std::string("0")));
    EXPECT_EQ(ends.size(), 2u) << "0 ends the hold at once";

    MsgUtil::callFunc("AUTOTOBACK_RESET", std::any(2.0));
    // Cancelling drops the end event, and with it the step that turns the swing back on. That is
    // why isCheckClosestAuto is still false after 200 frames, well past the 2 s of the hold.
    MsgUtil::callFunc("AUTOTOBACK_RESET", std::any(-1));
    for (int i = 0; i < 200; ++i) camFrame();
    EXPECT_EQ(ends.size(), 2u) << "-1 cancels the timer only";
    EXPECT_FALSE(hc.isCheckClosestAuto);

    // Neither text that is no number nor a missing payload may start or end a hold, so the count
    // stays at 2.
    MsgUtil::callFunc("AUTOTOBACK_RESET", std::any(std::string("soon")));
    MsgUtil::callFunc("AUTOTOBACK_RESET");
    EXPECT_EQ(ends.size(), 2u) << "not numbers: ignored";
}

TEST_F(CameraControlTest, FieldOfViewAndCullingMaskEventsTakeNumbersOnly) {
    cc->init();
    // The rows run in order on one camera, and each gives both values expected after it. A refused
    // payload therefore repeats the row before: "wide" leaves 45, and "2.5", which is no whole
    // mask, leaves 256.
    struct Case {
        const char* event;
        std::any payload;
        float fov;
        int mask;
    } cases[] = {
        {"CAM_FIELDOFVIEW", std::string("45"), 45, -1},
        {"CAM_FIELDOFVIEW", std::string("wide"), 45, -1},
        {"CAM_FIELDOFVIEW", 30.0, 30, -1},
        {"CAM_CULLINGMASK", std::string("256"), 30, 256},
        {"CAM_CULLINGMASK", std::string("2.5"), 30, 256},
        {"CAM_CULLINGMASK", std::string(""), 30, 256},
    };
    cam->cullingMask = -1;
    for (const auto& c : cases) {
        MsgUtil::callFunc(c.event, c.payload);
        EXPECT_FLOAT_EQ(cam->fieldOfView, c.fov) << c.event;
        EXPECT_EQ(cam->cullingMask, c.mask) << c.event;
    }
}

TEST_F(CameraControlTest, FollowedTargetPostsWhileAwayFromTheRig) {
    cc->init();
    auto& moves = listen("CAM_POS_UPDATE");
    auto rig = engine::SceneObject::find("camRoot");
    rig->transform().setPosition({0, 0, 0});
    auto target = engine::SceneObject::create("hero");
    // The distance that counts is squared and measured to the rig at the origin. The limit lies
    // between 0.000004, which stays quiet, and 0.000016, which posts.
    target->transform().setPosition({0.002f, 0, 0});  // squared 0.000004: close enough
    cc->SetFollowTarget(target);
    // Setting a new target posts once by itself, even though this one is close enough for the
    // frames to stay quiet.
    ASSERT_EQ(moves.size(), 1u);
    cc->SetFollowTarget(target);
    EXPECT_EQ(moves.size(), 1u) << "the same target again posts nothing";
    camFrame();
    EXPECT_EQ(moves.size(), 1u);
    target->transform().setPosition({0.004f, 0, 0});  // squared 0.000016
    // Nothing moves the rig in this test, so the target stays away from it and both frames post: 1
    // + 2 = 3.
    camFrame();
    camFrame();
    EXPECT_EQ(moves.size(), 3u);
    EXPECT_EQ(std::any_cast<Vector3>(moves.back()), (Vector3{0.004f, 0, 0}));
    // While this flag is set a frame posts nothing, although the target is still away from the
    // rig. It is global state, so it is switched back at the end.
    GlobalVar::v().isMovingCam = true;
    camFrame();
    EXPECT_EQ(moves.size(), 3u);
    GlobalVar::v().isMovingCam = false;
}

TEST_F(CameraControlTest, LookAtPointPrefersTargetThenPointThenOrbit) {
    // The orbit's own point is the fallback, used while neither a point nor a target is followed.
    handle().hc().setLookAtPosition(7, 8, 9);
    EXPECT_EQ(cc->getCurLookAtPos(), (Vector3{7, 8, 9}));
    cc->SetFollowTargetPos(1, 2, 3);
    EXPECT_EQ(cc->getCurLookAtPos(), (Vector3{1, 2, 3}));
    auto target = engine::SceneObject::create("hero");
    target->transform().setPosition({4, 5, 6});
    lua("CameraControl.Instance:SetFollowTarget(SceneObject.find('hero'))");
    EXPECT_EQ(cc->getCurLookAtPos(), (Vector3{4, 5, 6}));
    // Taking a target switches the followed point off. The reverse also holds: the point set
    // further down is returned although a target was set before it.
    EXPECT_FALSE(cc->bSetFollowPos());
    auto& moves = listen("CAM_POS_UPDATE");
    // Given as three numbers or as a table, a point is just posted, one event per call, and the
    // target followed so far remains.
    lua("CameraControl.Instance:SetFollowTarget(1, 2, 3) CameraControl.Instance:SetFollowTarget({x = 4, y = 5, z = 6})");
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_EQ(cc->followTargetObj(), target) << "the point forms store nothing";
    lua("CameraControl.Instance:SetFollowTargetPos({x = 1, y = 1, z = 1})");
    EXPECT_EQ(cc->getCurLookAtPos(), (Vector3{1, 1, 1}));
    EXPECT_FALSE(luaValue<bool>("CameraControl.Instance:SetFollowTargetById(1001, 0, 77)"));
}

TEST_F(CameraControlTest, DebugEventsShowToasts) {
    // Created before the events are sent, so that it is there to record the toasts they request.
    WindowRequestLog windows;
    cc->init();
    cc->SetFollowTargetPos(1.5f, 0, -2);
    MsgUtil::callFunc("SHOW_CAM_LOOKAT");
    MsgUtil::callFunc("SHOW_CAM_INFO");
    const auto toasts = windows.toasts();
    ASSERT_EQ(toasts.size(), 2u);
    // Numbers are written without trailing zeros: 1.5, 0 and -2.
    EXPECT_EQ(toasts[0], "<color=#ffffff>x:1.5  y:0  z:-2</color>");
    // rfind with position 0 finds a match only at the very start, so this pins the first two lines
    // of the text and leaves the rest open.
    EXPECT_EQ(toasts[1].rfind("panAngle:90\n _currentPanAngle:90", 0), 0u) << toasts[1];
}

TEST_F(CameraControlTest, SwitchingTheCameraOffAndHcDataCopies) {
    lua("CameraControl.Instance:setCameraEnable(false)");
    EXPECT_FALSE(cam->enabled);
    EXPECT_FALSE(luaValue<bool>("CameraControl.Instance.camState"));
    auto& hc = handle().hc();
    // Makes room for the distances 30 and 40 below, which the setter would otherwise cut to the
    // limit.
    hc.data()->maxDistance = 100;
    hc.setCanChangeDistance(true);
    hc.setDistance(30);
    // Mode 1 saves a copy of the orbit data, mode 2 restores it and drops the copy, mode 3 drops
    // the copy without restoring. Here 30 is saved, 40 is set, and mode 2 brings 30 back.
    lua("CameraControl.Instance:updateHcData(1)");
    hc.setDistance(40);
    lua("CameraControl.Instance:updateHcData(2)");
    EXPECT_FLOAT_EQ(hc.distance(), 30);
    EXPECT_FALSE(hc.backHcData());
    lua("CameraControl.Instance:updateHcData(2)");
    EXPECT_FLOAT_EQ(hc.distance(), 30) << "no copy: nothing changes";
    lua("CameraControl.Instance:updateHcData(1) CameraControl.Instance:updateHcData(3)");
    EXPECT_FALSE(hc.backHcData());
    lua("CameraControl.Instance:updateClipPlane(1, 99) CameraControl.Instance:modifyCameraDragRate()");
    EXPECT_FLOAT_EQ(cam->farClipPlane, 99);
    lua("CameraControl.Instance.offsetVec = {x = 0, y = 3, z = 0}");
    EXPECT_FLOAT_EQ(luaValue<float>("CameraControl.Instance.offsetVec.y"), 3);
    EXPECT_FLOAT_EQ(luaValue<float>("CameraControl.Instance.adapterRate"), 1);
    EXPECT_FLOAT_EQ(luaValue<float>("CameraControl.Instance.cameraDragRate"), cc->cameraDragRate());
    // Reads the remaining script properties in one sum. The look-at x is in it twice, once from
    // the method and once from the property, hence the factor 2. The offset's x and z were just
    // set to 0, so they do not appear on the right.
    EXPECT_FLOAT_EQ(luaValue<float>("CameraControl.Instance:getCurLookAtPos().x + CameraControl.Instance.curLookAtPosX"
                                    " + CameraControl.Instance.curLookAtPosZ + CameraControl.Instance.offsetVecX"
                                    " + CameraControl.Instance.offsetVecZ + CameraControl.Instance.cameraAsin"),
                    2 * cc->curLookAtPosX() + cc->curLookAtPosZ() + cc->cameraAsin());
}

TEST_F(CameraControlTest, NoRigNoController) {
    // Without camRoot there is nothing to control: Instance() gives a null pointer, which a script
    // sees as nil. Callers have to allow for that.
    engine::SceneObject::destroyImmediate(engine::SceneObject::find("camRoot").get());
    ContainerUtil::clearAll();
    EXPECT_EQ(CameraControl::Instance(), nullptr);
    EXPECT_TRUE(luaValue<bool>("CameraControl.Instance == nil"));
}

TEST_F(CameraControlTest, MapClickMarkerReportsHundredths) {
    auto& points = listen("MAPCLICK_SET_POINT");
    auto thing = ContainerUtil::getContainer("Thing", true);
    ASSERT_TRUE(thing);
    auto* m = CalDistanceMananger::getInstance();
    m->setPos({1.234f, 0, -0.567f});
    ASSERT_EQ(points.size(), 1u);
    // Hundredths are cut toward zero, not rounded: 123.4 becomes 123 and -56.7 becomes -56.
    EXPECT_EQ(std::any_cast<std::string>(points[0]), "123, 0, -56");
    auto cube = m->startObj();
    ASSERT_TRUE(cube);
    EXPECT_EQ(cube->transform().parent(), &thing->transform());
    EXPECT_EQ(cube->transform().localScale(), (Vector3{0.2f, 0.5f, 0.5f}));
    EXPECT_EQ(cube->transform().localPosition(), (Vector3{1.234f, 0, -0.567f}));
    m->setPos({2, 0, 0});
    // The marker is reused: a second position moves the same cube instead of adding another.
    EXPECT_EQ(m->startObj(), cube);
    // A point beyond whole hundredths reads at the ends of the range, never an undefined cast.
    m->setPos({1e30f, -1e30f, 0});
    // Times 100 the values are near 1e32, far outside 64 bits, so the text shows the largest and
    // smallest 64-bit integers.
    EXPECT_EQ(std::any_cast<std::string>(points.back()), "9223372036854775807, -9223372036854775808, 0");
    m->startDis(true);
    EXPECT_TRUE(m->startObj());
    // Switching off lets go of the cube, so startObj() is empty afterwards; switching on kept it.
    m->startDis(false);
    EXPECT_FALSE(m->startObj());
}

}  // namespace
