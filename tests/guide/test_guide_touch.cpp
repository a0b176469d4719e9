// Touches on the guide mask: those inside the hole reach an interface target's listeners or,
// for scene targets, a collider found by a ray from the main camera; those outside reach only
// the mask's own listeners.
#include <gtest/gtest.h>

#include "GuideFixture.h"
#include "actors/ThingData.h"
#include "actors/ThingPlayer.h"
#include "actors/ThingUtil.h"
#include "core/GlobalVar.h"
#include "core/LayerDefine.h"
#include "engine/BoxCollider.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"
#include "luabind/Stack.h"
#include "ui/guide/GameFindObjMananger.h"
#include "ui/widgets/TextureImage.h"

namespace {

using engine::SceneObject;

// Simulates touches on a guide mask and compares the callbacks or events they set off, in order,
// with a fixed list. The first fixture gives a widget and its mask Lua listeners that append a
// word to the Lua table `seen`, read back as one comma-joined string. The second builds on it but
// aims the mask at a collider in a small scene, and its tests read the native `events` list and
// the object's state instead.
class GuideTouchTest : public GuideFixture {
protected:
    /// A target widget at (100, 0) whose click, press and release are written to `seen`, and
    /// a rectangle mask on it whose own click and selected callbacks are written too.
    std::shared_ptr<MaskObj> uiTargetMask() {
        target = UICreate::createImage(uiContainer.get(), "", 100, 0, 60, 60);
        // The Lua text below reaches the widget through the global `w`, so it must be set first.
        // The text also expects the mask in the global `m`.
        luabind::push(L().st->L(), target);
        lua_setglobal(L().st->L(), "w");
        auto m = newMask();
        L().run(R"(
            seen = {}
            local function note(s) return function() seen[#seen + 1] = s end end
            w:addClickFuntion({}, note("click"))
            w:addMousDownFuntion({}, note("down"))
            w:addMouseUpFuntion({}, note("up"))
            m.mTypeValue = 1
            m:addSelectedCall({}, note("selected"))
            m:addClickFuntion({}, note("mask click"))
            m:setTarget(w.mainContent, 2)
        )");
        return m;
    }
    void tap(engine::Vector2 p, engine::Vector2 release) {
        touchDown(p);
        touchUp(release);
        frame();
    }
    std::string seen() { return L().text("table.concat(seen, ',')"); }
    std::shared_ptr<TextureImage> target;
};

TEST_F(GuideTouchTest, AReleaseInsideTheHoleClicksPressesAndReleasesTheTarget) {
    auto m = uiTargetMask();
    ASSERT_NEAR(m->centerPosX(), 100, 1e-3);
    tap(screenOf(*m, 100, 0), screenOf(*m, 100, 0));
    // The target's press arrives late: without long press, "down" is delivered at the release,
    // after the click callbacks and just before "up".
    EXPECT_EQ(seen(), "click,selected,mask click,down,up");
    // Outside the hole only the mask's own click listeners run.
    L().run("seen = {}");
    tap(screenOf(*m, -200, 0), screenOf(*m, -200, 0));
    EXPECT_EQ(seen(), "mask click");
    // A long-press target gets its press at press time and no click-time press.
    L().run("seen = {}; m.bTargetCanLongPress = true");
    touchDown(screenOf(*m, 100, 0));
    EXPECT_EQ(seen(), "down");
    touchUp(screenOf(*m, 100, 0));
    // "down" stands once, at the front; had the release sent it again, it would show between "mask
    // click" and "up".
    EXPECT_EQ(seen(), "down,click,selected,mask click,up");
}

TEST_F(GuideTouchTest, WhileAShrinkRunsNothingReachesTheTarget) {
    auto m = uiTargetMask();
    L().run("m:setShrinkValue(5, -1, -1)");
    // The shrink must still be running here, or the tap would test the plain case instead.
    ASSERT_FALSE(m->isShrinkEnd());
    tap(screenOf(*m, 100, 0), screenOf(*m, 100, 0));
    EXPECT_EQ(seen(), "mask click");
}

TEST_F(GuideTouchTest, WithoutTargetHandlingATapInTheHoleOnlySelects) {
    auto m = uiTargetMask();
    L().run("m.bHandleTarget = false");
    tap(screenOf(*m, 100, 0), screenOf(*m, 100, 0));
    EXPECT_EQ(seen(), "selected,mask click");
}

// Lets a mask work on a 3D object: the camera stands at z = -10 and looks at a box 4 units wide
// that nothing here moves away, so a ray through the screen's middle hits it.
class GuideSceneTouchTest : public GuideTouchTest {
protected:
    void SetUp() override {
        GuideTouchTest::SetUp();
        mainCam = SceneObject::create("Main Camera");
        mainCam->addComponent<engine::Camera>();
        mainCam->transform().setPosition({0, 0, -10});
        thing = SceneObject::create("Thing");
        tree = SceneObject::create("tree", thing.get());
        tree->setLayer(9);
        tree->addComponent<engine::BoxCollider>()->setSize({4, 4, 4});
        listen("MAP_COLLIDER_CLICK_DOWN");
        listen("MAP_COLLIDER_CLICK_UP");
    }
    /// A capsule mask whose hole covers the screen's middle, on the scene object "Thing/tree".
    std::shared_ptr<MaskObj> sceneMask(const std::string& name = "tree") {
        auto m = newMask();
        const float key =
            GameFindObjMananger::instance()->findSceneObject(0, 0, "Thing/" + name, {}, true, 0, 0);
        EXPECT_GT(key, 0.0f);
        lua_pushnumber(L().st->L(), key);
        lua_setglobal(L().st->L(), "key");
        L().run(R"(
            selected = 0
            m.mTypeValue = 1
            m:addSelectedCall({}, function() selected = selected + 1 end)
            m:setTargetFindInfo(key, 1, 0, 0, 300, 300, true)
        )");
        return m;
    }
    engine::Vector2 middle() { return {360, 640}; }
    std::shared_ptr<SceneObject> mainCam, thing, tree;
};

TEST_F(GuideSceneTouchTest, ACollidersTapPostsDownAndUpAMoveOfTwoPostsOnlyDown) {
    auto m = sceneMask();
    ASSERT_TRUE(m->bGetTarget());
    touchDown(middle());
    EXPECT_EQ(events, std::vector<std::string>{"MAP_COLLIDER_CLICK_DOWN tree"});
    EXPECT_FLOAT_EQ(tree->transform().localScale().x, 1.05f);
    // A release 1.9 pixels from the press still counts as a tap; the 2 pixels tried further down
    // are already too far.
    touchUp({middle().x + 1.9f, middle().y});
    EXPECT_EQ(events, (std::vector<std::string>{"MAP_COLLIDER_CLICK_DOWN tree", "MAP_COLLIDER_CLICK_UP tree"}));
    EXPECT_FLOAT_EQ(tree->transform().localScale().x, 1.0f);
    // Scene targets under "Thing" never run the selected callbacks on a click.
    L().check({{"selected", "0"}});

    events.clear();
    frame();
    touchDown(middle());
    touchUp({middle().x, middle().y + 2});
    // DOWN went out at the press, so a release too far away can only leave out UP; the enlarged
    // object still has to shrink back.
    EXPECT_EQ(events, std::vector<std::string>{"MAP_COLLIDER_CLICK_DOWN tree"});
    EXPECT_FLOAT_EQ(tree->transform().localScale().x, 1.0f);
}

TEST_F(GuideSceneTouchTest, AnActorPressedThroughTheHoleIsSelectedUntilThePointerLeavesIt) {
    auto record = std::make_shared<ThingData>();
    record->roleId = 42;
    auto actor = ThingPlayer::create<ThingPlayer>();
    actor->setData(record);
    ThingUtil::instance()->add(0, 0, actor);
    // The collider's name is the actor's roleId as text, which ties the hit to the actor. The
    // rename has to come before sceneMask(), which looks the object up by the path "Thing/42".
    tree->setName("42");
    auto m = sceneMask("42");
    touchDown(middle());
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(actor->selected());
    EXPECT_EQ(GlobalVar::v().selectRoleId, 42);
    EXPECT_TRUE(m->timerAdded());
    // The pointer goes to a point off the collider. The deselection comes from the mask's timer,
    // so time has to pass before it shows.
    touchMove({20, 20});
    run(0.1);
    EXPECT_FALSE(actor->selected());
    EXPECT_EQ(GlobalVar::v().selectRoleId, 0);
    EXPECT_FALSE(m->timerAdded());
    touchUp({20, 20});
    EXPECT_TRUE(events.empty());
    // The actor registry is a singleton, so the actor is taken out again before the test ends.
    ThingUtil::instance()->removeAll(0, -1, 0);
}

TEST_F(GuideSceneTouchTest, APressOutsideTheHoleOrMissingEveryColliderPostsNothing) {
    auto m = sceneMask();
    touchDown({30, 30});
    touchUp({30, 30});
    EXPECT_TRUE(events.empty());
    tree->getComponent<engine::BoxCollider>()->setEnabled(false);
    frame();
    touchDown(middle());
    touchUp(middle());
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(m->clickStr());
}

}  // namespace
