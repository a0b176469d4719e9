// LuaUtil's members over pooled widgets and the scene registry: alpha over an object tree,
// pivot offsets, item clicks, loading tips into labels, the map drag info and the scene
// form of interface placement.
#include "UtilFixture.h"
#include "core/GlobalVar.h"
#include "core/MsgUtil.h"
#include "script/LoadingTipsConfigData.h"
#include "script/LuaUtil.h"
#include "script/MapDragAreaStruct.h"
#include "scene/camera/CameraControl.h"
#include "ui/widgets/SimpleComponent.h"
#include "ui/widgets/TextField.h"

namespace {

using engine::Vector2;
using engine::Vector3;

// Stands in for a clickable widget: the override replaces the base reaction with a count, so a
// test can tell whether a click arrived and with which event.
class ClickCounter : public SimpleComponent {
public:
    using SimpleComponent::SimpleComponent;
    void callUIItemClick(engine::PointerEventData* e) override {
        ++clicks;
        lastEvent = e;
    }
    int clicks = 0;
    // Starts at a non-null marker that is never dereferenced, so a null here after a click proves
    // that null was really passed in.
    engine::PointerEventData* lastEvent = reinterpret_cast<engine::PointerEventData*>(1);
};

class LuaUtilWidgetsTest : public UtilFixture {
protected:
    /// A widget with its content built (its pool link included).
    template <class T>
    static std::shared_ptr<T> widget(engine::SceneObject* parent) {
        auto w = UIComponent::make<T>(parent);
        w->buildShowItem();
        return w;
    }
    void SetUp() override {
        UtilFixture::SetUp();
        // The object is created from Lua and then looked up by name, so the Lua global `root` and
        // the C++ member refer to the same object.
        run("root = SceneObject('root')");
        root = engine::SceneObject::find("root");
    }
    void TearDown() override {
        // Scene objects go first, while what the base fixture set up is still there.
        engine::SceneObject::destroyAllRoots();
        UtilFixture::TearDown();
    }
    std::shared_ptr<engine::SceneObject> root;
};

// The tree is root -> top -> inner and root -> plain -> deep. The walk passes through `plain`,
// which is no widget, to reach `deep`, but stops at `top`, so `inner` keeps its own 0.3.
TEST_F(LuaUtilWidgetsTest, AlphaReachesPooledWidgetsButNotTheirChildren) {
    auto top = widget<SimpleComponent>(root.get());
    auto plain = engine::SceneObject::create("plain", root.get());
    auto deep = widget<SimpleComponent>(plain.get());
    auto inner = widget<SimpleComponent>(top->mainContent());
    for (auto& w : {top, deep}) w->setAlpha(0.5f);
    inner->setAlpha(0.3f);
    run("LuaUtil.setObjAlpha(root, 1.7)");
    EXPECT_FLOAT_EQ(top->alpha(), 1);
    EXPECT_FLOAT_EQ(deep->alpha(), 1);
    EXPECT_FLOAT_EQ(inner->alpha(), 0.3f) << "a pooled widget's children are not visited";
    run("LuaUtil.setObjAlpha(root.transform, -3)");
    EXPECT_FLOAT_EQ(top->alpha(), 0);
    EXPECT_FLOAT_EQ(deep->alpha(), 0);
    run("LuaUtil.setObjAlpha(nil, 0.5)");
    // The infinities (a ratio with a divisor of 0) reach the clamp's ends; NaN reaches none.
    const std::pair<const char*, float> ends[] = {{"1/0", 1}, {"-1/0", 0}, {"1e300", 1}, {"-1e39", 0}};
    for (const auto& [alpha, expected] : ends) {
        // Back to 0.5 before each round, so the 0 or 1 left by the previous value cannot pass for
        // this one's result. 1e300 and -1e39 are finite in Lua but lie outside the float range of
        // about 3.4e38.
        top->setAlpha(0.5f);
        run(std::string("LuaUtil.setObjAlpha(root, ") + alpha + ")");
        EXPECT_FLOAT_EQ(top->alpha(), expected) << alpha;
    }
    top->setAlpha(0.5f);
    // Each form takes one kind of object: the one that takes the object names the number.
    for (const char* target : {"root", "root.transform"})
        EXPECT_NE(errorOf(std::string("LuaUtil.setObjAlpha(") + target + ", 0/0)")
                      .find("bad argument #2 to 'setObjAlpha' (number other than nan expected, got nan)"),
                  std::string::npos)
            << target;
    // The refused NaN calls left the alpha as it was.
    EXPECT_FLOAT_EQ(top->alpha(), 0.5f);
}

TEST_F(LuaUtilWidgetsTest, PivotOffsetFromHalfTheIntegerSize) {
    auto w = widget<SimpleComponent>(root.get());
    // Odd sizes show the integer halving: 101 / 2 is 50 and 51 / 2 is 25, where float halves would
    // give 50.5 and 25.5. The offset leads from the pivot to the centre, so BottomRight gives
    // (-50, 25) with y pointing up.
    w->SetDimensions(101, 51);
    struct Case {
        UIUtils::Pivot pivot;
        Vector2 offset;
    } cases[] = {{UIUtils::BottomRight, {-50, 25}}, {UIUtils::TopLeft, {50, -25}}, {UIUtils::Center, {0, 0}},
                 {UIUtils::Left, {50, 0}}, {UIUtils::Top, {0, -25}}};
    for (auto& c : cases) {
        w->setPivot(c.pivot);
        EXPECT_EQ(LuaUtil::getPivotOffset(w.get()), c.offset) << c.pivot;
    }
    EXPECT_TRUE(eval<bool>("(function(v) return v.x == 0 and v.y == 0 end)(LuaUtil.getPivotOffset(nil))"));
}

TEST_F(LuaUtilWidgetsTest, ItemClickRunsThePooledWidgetsClick) {
    auto container = engine::SceneObject::create("uiContainer");
    auto button = widget<ClickCounter>(container.get());
    button->setName("btnGo");
    // The second name matches no object and leaves the count alone, so the total is 1.
    run("LuaUtil.callUIItemClick('btnGo') LuaUtil.callUIItemClick('nothing')");
    EXPECT_EQ(button->clicks, 1);
    // The click is delivered with a null event, so an override reached this way must not
    // dereference it unchecked.
    EXPECT_EQ(button->lastEvent, nullptr);
    // With the pool flag off, the same widget under the same name is no longer clicked and the
    // count stays at 1.
    button->pc->isPool = false;
    run("LuaUtil.callUIItemClick('btnGo')");
    EXPECT_EQ(button->clicks, 1);
}

TEST_F(LuaUtilWidgetsTest, LoadingTipIntoALabel) {
    auto label = UIComponent::make<TextField>(root.get());
    EXPECT_FALSE(LuaUtil::setRandomLoadingTipsShow(label.get())) << "no tips loaded";
    auto tips = std::make_shared<LoadingTipsConfigData>();
    // A single entry makes the random choice predictable.
    tips->_list = {"Rest at the inn"};
    ConfigManager::getInstance()->configs["loadingTips"] = tips;
    EXPECT_TRUE(LuaUtil::setRandomLoadingTipsShow(label.get()));
    EXPECT_EQ(label->text(), "Rest at the inn");
    // Tips are loaded by now, so the false comes from the missing label alone.
    EXPECT_FALSE(LuaUtil::setRandomLoadingTipsShow(nullptr));
    EXPECT_FALSE(eval<bool>("LuaUtil.setRandomLoadingTipsShow(nil)"));
}

TEST_F(LuaUtilWidgetsTest, MapDragInfoAroundTheCameraLookAtPoint) {
    std::vector<MapDragAreaStruct> posted;
    MsgUtil::addEventListener("CAM_DRAG_AREA_UPDATE",
                              funcDelegate([&](const std::any& v) { posted.push_back(std::any_cast<MapDragAreaStruct>(v)); }));
    run("LuaUtil.updateMapDragInfo(1, 2, 3, 40, 50, 0.5)");
    EXPECT_TRUE(posted.empty()) << "no camera controller";
    auto camRoot = engine::SceneObject::create("camRoot");
    // Gives the look-at point a value that differs from the drag centre, so a mix-up of the two
    // would show.
    CameraControl::Instance()->SetFollowTargetPos(7, 8, 9);
    run("LuaUtil.updateMapDragInfo(1, 2, 3, 40, 50, 0.5)");
    // An assertion that stops the test, because the lines below index the first element.
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_FLOAT_EQ(posted[0].dragRate, 0.5f);
    EXPECT_EQ(posted[0].lookAtPos, (Vector3{7, 8, 9}));
    EXPECT_EQ(posted[0].dragCenterPos, (Vector3{1, 2, 3}));
    EXPECT_EQ(posted[0].dragRange, (Vector2{40, 50}));
    // Three further numbers replace the camera's follow target as the look-at point: -1, -2, -3
    // instead of 7, 8, 9.
    run("LuaUtil.updateMapDragInfo(1, 2, 3, 40, 50, 0.5, -1, -2, -3)");
    EXPECT_EQ(posted.back().lookAtPos, (Vector3{-1, -2, -3}));
}

TEST_F(LuaUtilWidgetsTest, SceneFormOfPlacementNeedsTheOpenedScene) {
    // The icon is first moved off the origin, so a placement at 0, 0, 0 would be visible. Scene 42
    // was not opened here, and the icon stays at 5, 5, 0.
    run("icon = SceneObject('icon') LuaUtil.setObjPos(icon, 5, 5, 0) LuaUtil.setUIObjPos(root, icon, 42, 'hang', 0, 0, 0)");
    EXPECT_EQ(engine::SceneObject::find("icon")->transform().localPosition(), (Vector3{5, 5, 0}));
}

}  // namespace
