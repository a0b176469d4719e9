// LuaUtil's placement and screen geometry from Lua: positions, sizes, anchors and pivots,
// world points placed on interface rectangles, screen points in local spaces and the
// shared temporary vector.
#include "UtilFixture.h"
#include "core/GlobalVar.h"
#include "core/MsgUtil.h"
#include "engine/Camera.h"
#include "engine/RectTransform.h"
#include "engine/RectTransformUtility.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "script/LuaUtil.h"

namespace {

using engine::Vector2;
using engine::Vector3;

// Drives LuaUtil's placement calls from script and checks the engine objects they change, or the
// numbers they return or leave in the shared temporary vector. Two objects serve most tests:
// "plain" has an ordinary transform and "ui" a rectangle, and both are Lua globals as well as C++
// members. Camera-based calls find their cameras in GlobalVar, so a test registers one before it
// expects a converted point. Expected points are computed in C++ with the engine's own
// conversions.
class LuaUtilPlacementTest : public UtilFixture {
protected:
    void SetUp() override {
        UtilFixture::SetUp();
        // Screen conversions depend on the size, so it is pinned; the centre is then (640, 360).
        engine::Screen::setSize(1280, 720);
        // Created in Lua so that scripts have them as globals, then looked up by name for the C++
        // side.
        run("plain = SceneObject('plain') ui = SceneObject('ui')");
        ui = engine::SceneObject::find("ui");
        rect = ui->addComponent<engine::RectTransform>();
        plain = engine::SceneObject::find("plain");
    }
    void TearDown() override {
        // Scene objects go while the script host still exists; the base TearDown comes after.
        engine::SceneObject::destroyAllRoots();
        UtilFixture::TearDown();
    }
    // Lua exposes the vector as three separate numbers, so each component is its own read.
    Vector3 temp() { return {eval<float>("LuaUtil.temporaryVectorX"), eval<float>("LuaUtil.temporaryVectorY"),
                             eval<float>("LuaUtil.temporaryVectorZ")}; }
    std::shared_ptr<engine::Camera> camera(const std::string& name, const Vector3& at) {
        auto obj = engine::SceneObject::create(name);
        obj->transform().setPosition(at);
        return obj->addComponent<engine::Camera>();
    }
    std::shared_ptr<engine::SceneObject> ui, plain;
    std::shared_ptr<engine::RectTransform> rect;
};

TEST_F(LuaUtilPlacementTest, PositionsScalesAndRotations) {
    // One call serves both kinds of object: "plain" gets a local position, while for "ui" x and y
    // become the anchored position and z the local depth.
    run("LuaUtil.setObjPos(plain, 1, 2, 3) LuaUtil.setObjPos(ui, 4, 5, 6)");
    EXPECT_EQ(plain->transform().localPosition(), (Vector3{1, 2, 3}));
    EXPECT_EQ(rect->anchoredPosition(), (Vector2{4, 5}));
    EXPECT_FLOAT_EQ(rect->localPosition().z, 6);
    run("LuaUtil.setRectPos(ui.transform, 7, 8, 9) LuaUtil.setTfScale(plain.transform, 2, 2, 2) LuaUtil.setObjRot(plain, 0, 90, 0)");
    EXPECT_EQ(rect->anchoredPosition(), (Vector2{7, 8}));
    EXPECT_EQ(plain->transform().localScale(), (Vector3{2, 2, 2}));
    EXPECT_NEAR(plain->transform().localEulerAngles().y, 90, 1e-3);
    // "plain" has no rectangle, so the second call must pass without an error and without effect.
    run("LuaUtil.setRectSize(ui, 100, 50) LuaUtil.setRectSize(plain, 1, 1)");
    EXPECT_EQ(rect->sizeDelta(), (Vector2{100, 50}));
    // setRectSize takes a transform as well as an object.
    run("LuaUtil.setRectSize(ui.transform, 30, 20) LuaUtil.setRectAnchor(ui.transform, 0.1, 0.2, 0.3, 0.4)");
    EXPECT_EQ(rect->sizeDelta(), (Vector2{30, 20}));
    EXPECT_EQ(rect->anchorMin(), (Vector2{0.1f, 0.2f}));
    EXPECT_EQ(rect->anchorMax(), (Vector2{0.3f, 0.4f}));
    // Missing and destroyed objects are ignored.
    run("LuaUtil.setObjPos(nil, 1, 1, 1) LuaUtil.setTfScale(nil, 1, 1, 1) gone = SceneObject('gone') "
        "SceneObject.destroyImmediate(gone) LuaUtil.setObjPos(gone, 1, 1, 1)");
}

TEST_F(LuaUtilPlacementTest, AnchorAndPivotCodes) {
    struct Case {
        int code;
        // Codes 0, 4 and 8 are the top left, centre and bottom right, with y counted upwards so
        // that the top is 1. Code 9 stretches from (0, 0) to (1, 1).
        Vector2 min, max;
    } anchors[] = {{0, {0, 1}, {0, 1}}, {4, {0.5f, 0.5f}, {0.5f, 0.5f}}, {8, {1, 0}, {1, 0}}, {9, {0, 0}, {1, 1}}};
    for (auto& c : anchors) {
        run("LuaUtil.setObjAnchor(ui, " + std::to_string(c.code) + ")");
        EXPECT_EQ(rect->anchorMin(), c.min) << c.code;
        EXPECT_EQ(rect->anchorMax(), c.max) << c.code;
    }
    // Code 9 ran last in the loop, so its (1, 1) must still stand after both undefined codes.
    run("LuaUtil.setObjAnchor(ui, 10) LuaUtil.setObjAnchor(ui, -1)");
    EXPECT_EQ(rect->anchorMax(), (Vector2{1, 1})) << "undefined codes change nothing";
    run("LuaUtil.setObjPivor(ui, 8)");
    EXPECT_EQ(rect->pivot(), (Vector2{1, 0}));
    // A pivot is a single point, so the stretch code 9 has no meaning here and the (1, 0) from
    // code 8 stays.
    run("LuaUtil.setObjPivor(ui, 9)");
    EXPECT_EQ(rect->pivot(), (Vector2{1, 0}));
}

TEST_F(LuaUtilPlacementTest, TemporaryVectorResults) {
    EXPECT_EQ(temp(), (Vector3{0, 0, 0}));
    run("LuaUtil.setTemporaryVecVal(1, 2, 3)");
    EXPECT_EQ(temp(), (Vector3{1, 2, 3}));
    plain->transform().setPosition({10, 0, 0});
    run("LuaUtil.calInverseTransformPoint(plain.transform, 12, 1, 0)");
    // The transform sits at x = 10 with no rotation or scale, so 12 becomes 2.
    EXPECT_EQ(temp(), (Vector3{2, 1, 0}));
    // A nil transform resets the vector to zero, so a script doesn't read the previous (2, 1, 0)
    // as its result.
    run("LuaUtil.calInverseTransformPoint(nil, 12, 1, 0)");
    EXPECT_EQ(temp(), (Vector3{0, 0, 0}));
    // Looking along +x from the forward axis +z is a turn of 90 degrees about y.
    run("LuaUtil.quaternionLookRot(1, 0, 0)");
    EXPECT_NEAR(temp().y, 90, 1e-3);
    EXPECT_NEAR(temp().x, 0, 1e-3);
    EXPECT_NE(errorOf("LuaUtil.temporaryVectorX = 1").find("read-only"), std::string::npos);
}

TEST_F(LuaUtilPlacementTest, ScreenPointsInLocalSpacesThroughTheUICamera) {
    // Until a UI camera is registered, the touch form gives nil and the numeric forms give 0.
    EXPECT_TRUE(eval<bool>("LuaUtil.getTouchPosInverseTf(plain.transform) == nil"));
    EXPECT_FLOAT_EQ(eval<float>("LuaUtil.getScreenPosXInverseObj(plain, 640, 360, 10)"), 0);
    // The camera stands at z = -10, so a screen point at depth 10 falls on the plane z = 0, where
    // "plain" lies.
    auto cam = camera("UICamera", {0, 0, -10});
    GlobalVar::v()._uiCamera = cam;
    plain->transform().setPosition({3, 4, 0});
    const Vector3 world = cam->screenToWorldPoint({900, 500, 10});
    // "plain" is only moved, not turned or scaled, so its local x is the world x minus 3.
    EXPECT_FLOAT_EQ(eval<float>("LuaUtil.getScreenPosXInverseObj(plain, 900, 500, 10)"), world.x - 3);
    EXPECT_FLOAT_EQ(eval<float>("LuaUtil.getScreenPosYInverseTf(plain.transform, 900, 500, 10)"), world.y - 4);
    EXPECT_FLOAT_EQ(eval<float>("LuaUtil.getScreenPosYInverseObj(nil, 900, 500, 10)"), 0);
    EXPECT_TRUE(eval<bool>("type(LuaUtil.getTouchPosInverseObj(plain)) == 'table'"));
}

TEST_F(LuaUtilPlacementTest, WorldPointsPlacedOnInterfaceRectangles) {
    auto main = camera("MainCamera", {0, 0, 0});
    GlobalVar::v()._mainCamera = main;
    run("icon = SceneObject('icon')");
    auto icon = engine::SceneObject::find("icon");
    auto iconRect = icon->addComponent<engine::RectTransform>();
    const Vector3 screen = main->worldToScreenPoint({1, 2, 10});
    Vector2 expected;
    // The expected value is built in two steps: world to screen through the main camera, then
    // screen to a local point of the "ui" rectangle with no camera.
    ASSERT_TRUE(engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, {screen.x, screen.y}, nullptr,
                                                                                 expected));
    // The last three numbers are added to the position: (1, 1, 10) plus (0, 1, 0) is the same (1,
    // 2, 10) as in the call without them.
    run("LuaUtil.setUIObjPos(ui, icon, 1, 1, 10, 0, 1, 0)");
    EXPECT_EQ(iconRect->anchoredPosition(), expected);
    // Moved back to zero, or the next check would pass on the position left by the previous call.
    iconRect->setAnchoredPosition({0, 0});
    run("LuaUtil.setUIObjPos(ui, icon, 1, 2, 10)");
    EXPECT_EQ(iconRect->anchoredPosition(), expected);

    // setUIHeadObjPos takes no parent argument; it measures against this rectangle instead.
    GlobalVar::v().uiHeadRectTransform = rect;
    iconRect->setAnchoredPosition({0, 0});
    run("LuaUtil.setUIHeadObjPos(icon, 1, 2, 10)");
    EXPECT_EQ(iconRect->anchoredPosition(), expected);

    // Below "ExtraRoot2", seen by the view camera; nothing without one.
    auto root = engine::SceneObject::create("ExtraRoot2");
    auto hang = engine::SceneObject::create("hang", root.get());
    hang->transform().setPosition({1, 2, 10});
    GlobalVar::v()._extraRoot2 = root;
    iconRect->setAnchoredPosition({0, 0});
    run("LuaUtil.setUIObjPos(ui, icon, 'hang', 0, 0, 0)");
    EXPECT_EQ(iconRect->anchoredPosition(), (Vector2{0, 0}));
    GlobalVar::v()._viewCamera = main;
    // No child is called "none", so the second call must leave the position set by the first,
    // whatever its numbers.
    run("LuaUtil.setUIObjPos(ui, icon, 'hang', 0, 0, 0) LuaUtil.setUIObjPos(ui, icon, 'none', 5, 5, 5)");
    EXPECT_EQ(iconRect->anchoredPosition(), expected);
}

TEST_F(LuaUtilPlacementTest, ItemsByNameNullTestAndDragArea) {
    auto container = engine::SceneObject::create("uiContainer");
    // The button sits two levels below the container, so the search has to go deeper than direct
    // children.
    engine::SceneObject::create("btnOk", engine::SceneObject::create("panel", container.get()).get());
    EXPECT_EQ(eval<std::string>("LuaUtil.getUIItem('btnOk').name"), "btnOk");
    EXPECT_TRUE(eval<bool>("LuaUtil.getUIItem('btnNone') == nil"));
    EXPECT_TRUE(eval<bool>("LuaUtil.isNull(nil)"));
    EXPECT_FALSE(eval<bool>("LuaUtil.isNull(plain)"));
    run("SceneObject.destroyImmediate(plain)");
    // The Lua variable still holds a value after the object is destroyed, so comparing with nil
    // wouldn't be enough.
    EXPECT_TRUE(eval<bool>("LuaUtil.isNull(plain)"));

    std::any posted;
    MsgUtil::addEventListener("SHOW_CAM_DRAG_AREA", funcDelegate([&](const std::any& v) { posted = v; }));
    run("LuaUtil.updateMapDragArea(300, 200)");
    // any_cast throws unless the message carries exactly a Vector2, so this checks the type as
    // well as the numbers.
    EXPECT_EQ(std::any_cast<Vector2>(posted), (Vector2{300, 200}));
}

}  // namespace
