// Screen points mapped onto interface rectangles through the camera that shows them.
#include <gtest/gtest.h>

#include "engine/Camera.h"
#include "engine/RectTransformUtility.h"
#include "engine/SceneObject.h"
#include "engine/Screen.h"
#include "engine/Singletons.h"

namespace {

using namespace engine;

// Checks the mapping from screen points to a rectangle's local space, with a camera, without one,
// and where no point exists. Each test builds its own camera and rectangle on a 720 x 1280 screen,
// and the singletons are destroyed before and after so that no state passes between tests.
class RectUtilityTest : public ::testing::Test {
protected:
    void SetUp() override {
        Singletons::destroyAll();
        Screen::setSize(720, 1280);
    }
    void TearDown() override { Singletons::destroyAll(); }
};

TEST_F(RectUtilityTest, ScreenPointLandsInTheRectanglesLocalSpace) {
    auto camObj = SceneObject::create("cam");
    auto cam = camObj->addComponent<Camera>();
    cam->orthographic = true;
    cam->orthographicSize = 640;
    // Half the view height is 640 and the camera stands over (360, 640), so one world unit is one
    // pixel and screen (0, 0) is world (0, 0).
    camObj->transform().setPosition({360, 640, -100});
    auto obj = SceneObject::create("rect");
    auto rt = obj->addComponent<RectTransform>();
    rt->setSizeDelta({100, 50});
    rt->setPosition({100, 200, 0});

    struct Case {
        Vector2 screen, local;
    };
    const Case cases[] = {{{100, 200}, {0, 0}}, {{150, 225}, {50, 25}}, {{0, 0}, {-100, -200}}};
    for (const Case& c : cases) {
        // No case expects 9, so an output left unwritten fails.
        Vector2 local{9, 9};
        ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, c.screen, cam.get(), local));
        EXPECT_NEAR(local.x, c.local.x, 1e-2f);
        EXPECT_NEAR(local.y, c.local.y, 1e-2f);
    }
    // The rectangle is 100 wide about x = 100 and spans 50 to 150: 140 is inside, 160 outside.
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(*rt, {140, 210}, cam.get()));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*rt, {160, 210}, cam.get()));

    // Without a camera the screen point is taken straight onto the plane; a scaled rectangle
    // maps through its scale.
    rt->setLocalScale({2, 2, 1});
    Vector2 local;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, {120, 210}, nullptr, local));
    // (120 - 100) / 2 = 10, and (210 - 200) / 2 = 5 for y.
    EXPECT_NEAR(local.x, 10, 1e-3f);
    EXPECT_NEAR(local.y, 5, 1e-3f);
}

TEST_F(RectUtilityTest, APlaneSeenEdgeOnGivesNoPoint) {
    auto camObj = SceneObject::create("cam");
    auto cam = camObj->addComponent<Camera>();
    camObj->transform().setPosition({0, 0, -10});
    auto obj = SceneObject::create("rect");
    auto rt = obj->addComponent<RectTransform>();
    // A quarter turn about y makes the plane parallel to the ray through the screen's centre, so
    // they have no single crossing.
    rt->setLocalEulerAngles({0, 90, 0});
    Vector2 local{7, 7};
    EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, {360, 640}, cam.get(), local));
    // On failure the output keeps the value it came with.
    EXPECT_EQ(local.x, 7);
}

}  // namespace
