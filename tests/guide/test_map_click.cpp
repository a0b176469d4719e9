// The map touch overlay on the start-up graph and camera rig: its drag modes set up from the
// scene rows, the mapping of drags to the camera, and taps on colliders.
#include <gtest/gtest.h>

#include <cmath>

#include "CameraFixture.h"
#include "actors/ThingData.h"
#include "actors/ThingPlayer.h"
#include "actors/ThingUtil.h"
#include "engine/Time.h"
#include "scene/camera/CalDistanceMananger.h"
#include "script/MapDragAreaStruct.h"
#include "script/views/SceneConfigData.h"
#include "ui/widgets/ScrollArea.h"
#include "ui/windows/IWindow.h"
#include "ui/windows/MapClickWindow.h"
#include "ui/windows/WindowMananger.h"

namespace {

using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;

// Opens the map window through the message bus and checks what drags and taps on it do to the
// camera rig, colliders and actors. SetUp adds scene rows to the Lua table, shows the window and
// records the two collider events in `texts`. Drag tests call initMode() with a row, emit the
// scroll area's change signal and read the camera's look position. Tap tests first let the camera
// settle(), then place a box with boxAhead() and touch the point middle() projects; a box placed
// earlier would be left behind by the moving camera.
class MapClickTest : public CameraFixture {
protected:
    // Wraps the table's existing loader: the rows are added to what it returned and the loader is
    // replaced, so a later require gets the extended table. Positions are in hundredths, so
    // lookPos { 100, 0, 200 } is the point (1, 0, 2).
    static constexpr const char* kRows = R"lua(
local rows = package.preload["tb_scene"]()
rows[3001] = { sceneResId = "town", canDrag = 2, panMinAngle = 30, panMaxAngle = 90, titleMinAngle = 10,
  titleMaxAngle = 60, camDragOffsetAngle = 10 }
rows[3002] = { sceneResId = "town", canDrag = 1, dragRange = { 2000, 1000 }, dragRate = 100,
  lookPos = { 100, 0, 200 }, dragCenterPos = { 0, 0, 0 } }
rows[3003] = { sceneResId = "town" }
rows[3004] = { sceneResId = "town", canDrag = 3, dragRange = { 4000, 4000 }, dragRate = 100,
  lookPos = { 100, 50, 200 }, dragCenterPos = { 0, 0, 300 } }
package.preload["tb_scene"] = function() return rows end
)lua";

    void SetUp() override {
        CameraFixture::SetUp();
        lua(kRows);
        WindowMananger::init();
        MsgUtil::callFunc("WIN_SHOW_HIDE", WinParam::getWinParam("MapClickWindow", 1, std::any()));
        for (int i = 0; i < 3; ++i) camFrame();
        win = std::dynamic_pointer_cast<MapClickWindow>(WindowMananger::getInstance()->getShowWindow("MapClickWindow"));
        ASSERT_TRUE(win);
        listenText("MAP_COLLIDER_CLICK_DOWN");
        listenText("MAP_COLLIDER_CLICK_UP");
    }
    void TearDown() override {
        win.reset();
        box.reset();
        CameraFixture::TearDown();
    }
    void listenText(const std::string& event) {
        keys.emplace_back(event, MsgUtil::addEventListener(event, funcDelegate([this, event](const std::any& a) {
                                                               // The pointer form of any_cast gives null for a
                                                               // payload that is not a string, so such an event is
                                                               // still recorded, without a name, instead of
                                                               // throwing.
                                                               const auto* s = std::any_cast<std::string>(&a);
                                                               texts.push_back(event + " " + (s ? *s : ""));
                                                           })));
    }
    void initMode(int32_t sceneId) {
        MsgUtil::callFunc("CAM_DRAG_AREA_INIT", std::any(SceneConfigData::getConfigDataBySceneId(sceneId)));
    }
    /// Frames until the camera has followed the area's placement.
    void settle() {
        for (int i = 0; i < 120; ++i) camFrame();
    }
    /// A touchable box named `name` 5 units in front of the main camera.
    void boxAhead(const std::string& name) {
        box = SceneObject::create(name);
        box->setLayer(9);
        const auto& t = cam->sceneObject()->transform();
        box->transform().setPosition(t.position() + t.forward() * 5);
        box->addComponent<engine::BoxCollider>()->setSize({2, 2, 2});
    }
    Vector2 middle() {
        const Vector3 s = cam->worldToScreenPoint(box->transform().position());
        return {s.x, s.y};
    }
    void down(Vector2 p) {
        engine::Input::touchDown(0, p);
        camFrame();
    }
    void up(Vector2 p) {
        engine::Input::touchUp(0, p);
        camFrame();
        camFrame();
    }

    std::shared_ptr<MapClickWindow> win;
    std::shared_ptr<SceneObject> box;
    std::vector<std::string> texts;
};

TEST_F(MapClickTest, TheWindowIsRegisteredAsItselfAndHoldsTheHeadContainer) {
    EXPECT_EQ(win->layer(), 0);
    EXPECT_TRUE(win->isFullSizeWin());
    EXPECT_EQ(GlobalVar::v().uiHeadContainer, win->content);
    EXPECT_EQ(win->dragType(), 0);
    ASSERT_TRUE(win->scrollArea());
    EXPECT_FALSE(win->scrollArea()->enabled());
    EXPECT_EQ(win->scrollArea()->sceneObject()->name(), "DragContent");
}

TEST_F(MapClickTest, OrbitModeWidensTheCameraLimitsAndSizesTheArea) {
    initMode(3001);
    EXPECT_EQ(win->dragType(), 2);
    EXPECT_TRUE(win->scrollArea()->enabled());
    // Ten units per degree: pan 90 - 30 = 60 gives 600, tilt 60 - 10 = 50 gives 500.
    EXPECT_FLOAT_EQ(win->areaWidth(), 600);
    EXPECT_FLOAT_EQ(win->areaHeight(), 500);
    auto& d = *handle().hc().data();
    // camDragOffsetAngle widens both ranges by 10 at each end: pan 30..90 becomes 20..100 and tilt
    // 10..60 becomes 0..70.
    EXPECT_FLOAT_EQ(d.minPanAngle, 20);
    EXPECT_FLOAT_EQ(d.maxPanAngle, 100);
    EXPECT_FLOAT_EQ(d.minTiltAngle, 0);
    EXPECT_FLOAT_EQ(d.maxTiltAngle, 70);
    // The area sits where the camera's angles are: dragging maps back onto them.
    const Vector2 p = win->dragPos();
    // 60 is the middle of the row's pan range and 300 is half the area's width. A pan of 75 would
    // sit at 150, one of 100 at 400, cut to 300.
    EXPECT_NEAR(p.x, std::clamp(10 * (handle().hc().currentPanAngle() - 60), -300.0f, 300.0f), 1e-3);
    EXPECT_NEAR(p.y, std::clamp(10 * (handle().hc().currentTiltAngle() - 35), -250.0f, 250.0f), 1e-3);
}

TEST_F(MapClickTest, GroundPanPlacesTheAreaSoADragStartsAtTheLook) {
    initMode(3002);
    EXPECT_EQ(win->dragType(), 1);
    EXPECT_FLOAT_EQ(win->areaWidth(), 2000);
    EXPECT_FLOAT_EQ(win->dragMapRate(), 0.01f);  // the row's rate (1) in hundredths
    EXPECT_TRUE(win->scrollArea()->horizontal());
    EXPECT_TRUE(win->scrollArea()->vertical());
    // The mapping of the placed position gives the scene's look position back.
    win->scrollArea()->m_OnValueChanged.emit({0, 0});
    const Vector3 look = cc->getCurLookAtPos();
    // The emitted value is {0, 0}, yet the look comes out at x = 1, z = 2: the handler works from
    // where the area was placed, not from the argument.
    EXPECT_NEAR(look.x, 1, 1e-3);
    EXPECT_NEAR(look.z, 2, 1e-3);
    // Drags move no camera while the map switch is off.
    GlobalVar::v().canDragMap = false;
    MsgUtil::callFunc("CAM_DRAG_AREA_UPDATE", std::any(MapDragAreaStruct{100, {5, 0, 5}, {0, 0, 0}, {2000, 1000}}));
    win->scrollArea()->m_OnValueChanged.emit({0, 0});
    // The update carried a look at (5, 0, 5), but with the switch off the change signal leaves the
    // camera at the old point.
    EXPECT_NEAR(cc->getCurLookAtPos().x, 1, 1e-3);
    GlobalVar::v().canDragMap = true;
    win->scrollArea()->m_OnValueChanged.emit({0, 0});
    // No second update was sent: the one received while the switch was off is kept and takes
    // effect with the next signal. Its look is in world units, so 5 stays 5.
    EXPECT_NEAR(cc->getCurLookAtPos().x, 5, 1e-3);
    EXPECT_NEAR(cc->getCurLookAtPos().z, 5, 1e-3);
    // A row without a drag mode stops the area.
    initMode(3003);
    EXPECT_EQ(win->dragType(), 0);
    EXPECT_FALSE(win->scrollArea()->horizontal() || win->scrollArea()->vertical());
}

TEST_F(MapClickTest, VerticalPlanePanKeepsTheCentresDepthAndStartsAtTheLook) {
    // A camera facing along z, so its right vector lies along x.
    win->camTf()->setRotation(engine::Quaternion::identity());
    initMode(3004);
    EXPECT_EQ(win->dragType(), 3);
    win->scrollArea()->m_OnValueChanged.emit({0, 0});
    const Vector3 look = cc->getCurLookAtPos();
    EXPECT_NEAR(look.x, 1, 1e-3);
    EXPECT_NEAR(look.y, 0.5f, 1e-3);
    // Depth comes from dragCenterPos, 300 / 100 = 3, and not from the 200 in lookPos; x and y do
    // follow lookPos.
    EXPECT_NEAR(look.z, 3, 1e-3);
}

TEST_F(MapClickTest, ATapOnAColliderPostsDownAndUpAndASecondQuickPressNothing) {
    initMode(3002);
    settle();
    boxAhead("rock");
    const Vector2 p = middle();
    down(p);
    EXPECT_EQ(texts, std::vector<std::string>{"MAP_COLLIDER_CLICK_DOWN rock"});
    EXPECT_FLOAT_EQ(box->transform().localScale().x, 1.05f);
    up({p.x + 1.5f, p.y});
    EXPECT_EQ(texts, (std::vector<std::string>{"MAP_COLLIDER_CLICK_DOWN rock", "MAP_COLLIDER_CLICK_UP rock"}));
    EXPECT_FLOAT_EQ(box->transform().localScale().x, 1.0f);

    // 2 pixels away is no tap: nothing posted, the box scaled back.
    texts.clear();
    // Enough frames to get past the 0.1 s after the last accepted press, or this press would be
    // ignored.
    for (int i = 0; i < 10; ++i) camFrame();
    down(p);
    up({p.x, p.y + 2});
    EXPECT_EQ(texts, std::vector<std::string>{"MAP_COLLIDER_CLICK_DOWN rock"});
    EXPECT_FLOAT_EQ(box->transform().localScale().x, 1.0f);

    // A press within 0.1 s of the last accepted one does nothing.
    texts.clear();
    for (int i = 0; i < 10; ++i) camFrame();
    down(p);
    up(p);
    ASSERT_EQ(texts.size(), 2u);
    const float pressed = win->lastClickTime;
    down(p);
    // Checks the test's own premise: the frames run by up() and down() must add up to less than
    // 0.1 s.
    EXPECT_LT(engine::Time::time() - pressed, 0.1f);
    // A refused press does not renew the time, so the wait counts from the last accepted press and
    // quick tapping cannot prolong it.
    EXPECT_EQ(win->lastClickTime, pressed);
    up(p);
    EXPECT_EQ(texts.size(), 2u);
}

TEST_F(MapClickTest, ATapOnAnActorSelectsItWithoutAMapEventAndTheReleaseDeselects) {
    initMode(3002);
    settle();
    auto record = std::make_shared<ThingData>();
    record->roleId = 77;
    auto actor = ThingPlayer::create<ThingPlayer>();
    actor->setData(record);
    ThingUtil::instance()->add(0, 0, actor);
    // The box's name is the actor's roleId as text; that match turns the hit into a selection
    // instead of a map event.
    boxAhead("77");
    const Vector2 p = middle();
    down(p);
    EXPECT_TRUE(texts.empty());
    EXPECT_TRUE(actor->selected());
    EXPECT_EQ(GlobalVar::v().selectRoleId, 77);
    EXPECT_FLOAT_EQ(box->transform().localScale().x, 1.0f);  // actors are not enlarged
    up(p);
    EXPECT_TRUE(texts.empty());
    EXPECT_FALSE(actor->selected());
    EXPECT_EQ(GlobalVar::v().selectRoleId, 0);
    ThingUtil::instance()->removeAll(0, -1, 0);
}

TEST_F(MapClickTest, TwoFingersAllowCameraGesturesAndPickNothing) {
    initMode(3002);
    settle();
    boxAhead("rock");
    // No frame is run between the two presses, so the window first sees both fingers together; a
    // frame with one finger alone could pick a collider.
    engine::Input::touchDown(1, {10, 10});
    down(middle());
    EXPECT_TRUE(texts.empty());
    EXPECT_TRUE(handle().isCanTouchOper);
    engine::Input::touchUp(1, {10, 10});
    up(middle());
    EXPECT_TRUE(texts.empty());
}

TEST_F(MapClickTest, DistanceModeReadsItsSwitchAndRefusesOtherText) {
    MsgUtil::callFunc("CHECK_DIS", std::any(std::string("TRUE")));
    EXPECT_TRUE(win->checkDis);
    // Unknown text leaves the switch as it was. It is on at this point, so a fallback to off would
    // show.
    MsgUtil::callFunc("CHECK_DIS", std::any(std::string("maybe")));
    EXPECT_TRUE(win->checkDis);
    MsgUtil::callFunc("CHECK_DIS", std::any(std::string("False")));
    EXPECT_FALSE(win->checkDis);
}

TEST_F(MapClickTest, DisposalLetsGoOfTheHeadContainerAndTheBus) {
    initMode(3002);
    win->dispose();
    EXPECT_FALSE(GlobalVar::v().uiHeadContainer);
    EXPECT_FALSE(win->scrollArea());
    initMode(3001);  // no listener left
    // 1 is left over from row 3002; a listener still on the bus would have made it 2.
    EXPECT_EQ(win->dragType(), 1);
}

}  // namespace
