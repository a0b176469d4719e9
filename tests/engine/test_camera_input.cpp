// Cameras mapping between the world and the screen (perspective and orthographic, viewport,
// target texture), and touches and mouse buttons injected as a test or the runner does.
#include <gtest/gtest.h>

#include <memory>

#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/InputScript.h"
#include "engine/Player.h"
#include "engine/SceneObject.h"
#include "engine/Screen.h"
#include "engine/Singletons.h"
#include "engine/Texture2D.h"
#include "NearVector.h"

namespace {

using namespace engine;

// Checks the camera's mapping between world and pixels, the queueing of injected touches and mouse
// buttons, scripted input, and the screen's size and safe area. The two fixtures clear the shared
// singleton registry before and after each test, because screen, scene and input state live there
// between calls. Camera tests set public fields and read the projection at once, with no frame
// run. Input tests work in two stages: an injected event waits in a queue, and the next frame
// turns it into the state that the query methods report.
class CameraTest : public ::testing::Test {
protected:
    // The registry is cleared before the size is set, since clearing puts the screen back to its
    // default. 200 x 100 pixels give aspect 2, and at 90 degrees half the view's height equals the
    // distance, which keeps the expected numbers round.
    void SetUp() override {
        Singletons::destroyAll();
        Screen::setSize(200, 100);
        obj = SceneObject::create("cam");
        cam = obj->addComponent<Camera>();
        cam->fieldOfView = 90;
    }
    void TearDown() override { Singletons::destroyAll(); }
    std::shared_ptr<SceneObject> obj;
    std::shared_ptr<Camera> cam;
};

TEST_F(CameraTest, PerspectiveMapsWorldPointsToPixelsAndBack) {
    struct Case {
        Vector3 world, screen;
    };
    // Aspect 2, 90 degrees: at distance 10 the view is 40 wide and 20 high.
    const Case cases[] = {
        {{0, 0, 10}, {100, 50, 10}},
        {{10, 10, 10}, {150, 100, 10}},
        {{-20, -5, 10}, {0, 25, 10}},
        {{1, 0.5f, 1}, {150, 75, 1}},
    };
    // Each pair is checked in both directions. For (10, 10, 10) the half width is 20 and the half
    // height 10, so x = 100 + 10/20 * 100 = 150 and y = 50 + 10/10 * 50 = 100; z carries the
    // distance through, which the way back needs.
    for (const Case& c : cases) {
        EXPECT_TRUE(near3(cam->worldToScreenPoint(c.world), c.screen, 1e-3f));
        EXPECT_TRUE(near3(cam->screenToWorldPoint(c.screen), c.world, 1e-3f));
    }
    EXPECT_FLOAT_EQ(cam->aspect(), 2);
    Ray r = cam->screenPointToRay({150, 100, 0});
    // The ray starts at depth 0.3 in front of the camera, not at its position. Pixel (150, 100)
    // looks along (1, 1, 1), so the start is 0.3 on each axis.
    EXPECT_TRUE(near3(r.origin, {0.3f, 0.3f, 0.3f}));
    EXPECT_TRUE(near3(r.direction, Vector3{1, 1, 1}.normalized()));

    // Moved and turned: at (0, 0, -10) facing +x (its right is -z), the point (10, 0, -10)
    // is in the middle.
    obj->transform().setPosition({0, 0, -10});
    // The turn comes after the move because it aims from the current position: from (0, 0, -10)
    // this target lies straight along +x.
    obj->transform().lookAt(Vector3{1, 0, -10});
    EXPECT_TRUE(near3(cam->worldToScreenPoint({10, 0, -10}), {100, 50, 10}, 1e-3f));
    EXPECT_TRUE(near3(cam->worldToScreenPoint({10, 0, -20}), {150, 50, 10}, 1e-3f));
    Ray mid = cam->screenPointToRay({100, 50, 0});
    EXPECT_TRUE(near3(mid.direction, {1, 0, 0}));
    // Viewport coordinates run from 0 to 1 instead of in pixels: 5 up in a view 20 high gives 0.5
    // + 5/20 = 0.75.
    EXPECT_TRUE(near3(cam->worldToViewportPoint({10, 5, -10}), {0.5f, 0.75f, 10}, 1e-3f));
}

TEST_F(CameraTest, OrthographicViewportAndTargetTexture) {
    cam->orthographic = true;
    // The size is half the view's height, so the view is 20 x 10 units and one unit is 10 pixels
    // at any depth: x = -5 lands on 100 - 50 = 50 even at depth 50.
    cam->orthographicSize = 5;
    EXPECT_TRUE(near3(cam->worldToScreenPoint({10, 5, 3}), {200, 100, 3}));
    EXPECT_TRUE(near3(cam->worldToScreenPoint({-5, 0, 50}), {50, 50, 50}));
    EXPECT_TRUE(near3(cam->screenToWorldPoint({50, 50, 7}), {-5, 0, 7}));
    Ray r = cam->screenPointToRay({200, 0, 0});
    EXPECT_TRUE(near3(r.origin, {10, -5, 0.3f}));
    EXPECT_TRUE(near3(r.direction, {0, 0, 1}));

    // The right half of the screen: 100 x 100 pixels from x 100.
    cam->rect = {0.5f, 0, 0.5f, 1};
    // The aspect follows the viewport, not the screen. With aspect 1 the half width is 5, and
    // pixels still count from the screen's corner: 150 + 5 * 10 = 200.
    EXPECT_EQ(cam->pixelRect(), (Rect{100, 0, 100, 100}));
    EXPECT_FLOAT_EQ(cam->aspect(), 1);
    EXPECT_TRUE(near3(cam->worldToScreenPoint({5, 5, 1}), {200, 100, 1}));
    // A viewport reaching past the screen is cut to it.
    cam->rect = {0.5f, 0.5f, 1, 1};
    EXPECT_EQ(cam->pixelRect(), (Rect{100, 50, 100, 50}));
    // With a target texture, the texture's size replaces the screen's. 64 x 32 has aspect 2 again,
    // so (10, 5) is the top right corner.
    cam->targetTexture = std::make_shared<Texture2D>(64, 32);
    cam->rect = {0, 0, 1, 1};
    EXPECT_EQ(cam->pixelWidth(), 64);
    EXPECT_EQ(cam->pixelHeight(), 32);
    EXPECT_TRUE(near3(cam->worldToScreenPoint({10, 5, 1}), {64, 32, 1}));

    // The other fields are plain state.
    EXPECT_EQ(cam->clearFlags, CameraClearFlags::Skybox);
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = Color::black();
    cam->cullingMask = 1 << 5;
    EXPECT_EQ(cam->cullingMask, 32);
}

class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        Singletons::destroyAll();
        player = std::make_unique<Player>(clock);
    }
    // The player goes before the registry it works on.
    void TearDown() override {
        player.reset();
        Singletons::destroyAll();
    }
    /// One frame, then the touches it read as (finger, phase, x, y, dx, dy, taps).
    std::vector<std::tuple<int, TouchPhase, float, float, float, float, int>> frame() {
        player->runFrame();
        std::vector<std::tuple<int, TouchPhase, float, float, float, float, int>> out;
        for (const Touch& t : Input::touches())
            out.emplace_back(t.fingerId, t.phase, t.position.x, t.position.y, t.deltaPosition.x, t.deltaPosition.y,
                             t.tapCount);
        return out;
    }
    // Declared before the player, which reads it, so that it is also destroyed after it.
    ManualClock clock;
    std::unique_ptr<Player> player;
};

TEST_F(InputTest, TouchesChangePhaseOncePerFrameWithDeltasAndTapCounts) {
    using P = TouchPhase;
    using Frame = std::vector<std::tuple<int, TouchPhase, float, float, float, float, int>>;
    EXPECT_EQ(frame(), Frame{});
    Input::touchDown(0, {10, 10});
    Input::touchMove(0, {15, 10});
    Input::touchDown(1, {100, 50});
    EXPECT_EQ(frame(), (Frame{{0, P::Began, 10, 10, 0, 0, 1}, {1, P::Began, 100, 50, 0, 0, 1}}));
    // Finger 0 went down and moved before one frame, but a finger changes phase once a frame, so
    // the move waited for this one. Finger 1 has no event left and reads as stationary.
    EXPECT_EQ(frame(), (Frame{{0, P::Moved, 15, 10, 5, 0, 1}, {1, P::Stationary, 100, 50, 0, 0, 1}}));
    Input::touchMove(0, {20, 12});
    Input::touchMove(0, {25, 14});
    Input::touchUp(1, {101, 50});
    // Both moves fold into one: from (15, 10) to (25, 14) is a delta of (10, 4). A release carries
    // its own position, hence finger 1's delta of 1.
    EXPECT_EQ(frame(), (Frame{{0, P::Moved, 25, 14, 10, 4, 1}, {1, P::Ended, 101, 50, 1, 0, 1}}));
    EXPECT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::getTouch(1).fingerId, 1);
    // An index past the end gives a default touch instead of failing.
    EXPECT_EQ(Input::getTouch(5).fingerId, 0);
    Input::touchUp(0, {25, 14});
    Input::touchDown(0, {30, 14});  // a second tap close by, soon after
    EXPECT_EQ(frame(), (Frame{{0, P::Ended, 25, 14, 0, 0, 1}}));
    EXPECT_EQ(frame(), (Frame{{0, P::Began, 30, 14, 0, 0, 2}}));
    Input::touchCancel(0);
    EXPECT_EQ(frame(), (Frame{{0, P::Canceled, 30, 14, 0, 0, 2}}));
    EXPECT_EQ(frame(), Frame{});
    // Late or far taps count from 1 again; a move of a finger that is not down is dropped.
    Input::touchMove(3, {0, 0});
    Input::touchDown(0, {30, 14});
    Input::touchUp(0, {30, 14});
    // The second tap is near the previous one, so only the elapsed second sets its count back to
    // 1.
    clock.advance(1.0);
    EXPECT_EQ(std::get<6>(frame()[0]), 1);
    frame();
    Input::touchDown(0, {300, 14});
    EXPECT_EQ(std::get<6>(frame()[0]), 1);
}

TEST_F(InputTest, MouseButtonsAndPosition) {
    struct Step {
        // A plain function pointer, so the lambdas in the table can capture nothing.
        void (*inject)();
        bool held, down, up;
        Vector3 position;
    };
    const Step steps[] = {
        {[] { Input::mouseMove({5, 6}); }, false, false, false, {5, 6, 0}},
        {[] { Input::mouseButtonDown(0, {7, 8}); }, true, true, false, {7, 8, 0}},
        {[] {}, true, false, false, {7, 8, 0}},
        // Up and down together: one change a frame.
        {[] {
             Input::mouseButtonUp(0, {9, 9});
             Input::mouseButtonDown(0, {9, 9});
         },
         false, false, true, {9, 9, 0}},
        {[] {}, true, true, false, {9, 9, 0}},
        {[] { Input::mouseButtonUp(0, {1, 1}); }, false, false, true, {1, 1, 0}},
    };
    // The steps share one player and depend on their order: the empty step after the combined one
    // sees the press that was held back.
    for (const Step& s : steps) {
        s.inject();
        player->runFrame();
        EXPECT_EQ(Input::getMouseButton(0), s.held);
        EXPECT_EQ(Input::getMouseButtonDown(0), s.down);
        EXPECT_EQ(Input::getMouseButtonUp(0), s.up);
        EXPECT_EQ(Input::mousePosition(), s.position);
    }
    EXPECT_FALSE(Input::getMouseButton(1));
    EXPECT_FALSE(Input::getMouseButton(7));
    Input::mouseButtonDown(9, {0, 0});  // no such button: ignored
    player->runFrame();
}

TEST_F(InputTest, AnInputScriptInjectsEachFramesActionsAndRefusesDamagedLines) {
    InputScript script;
    std::string error;
    // The lines are out of frame order and mixed with comments and a blank; only the five actions
    // count.
    ASSERT_TRUE(script.parse("# a tap and a click\n2 touch down 3 10 20\n1 mouse down 1 5 5\n"
                             "3 touch up 3 12 20   # lifted\n\n3 key escape\n4 mouse move 7 8\n",
                             error))
        << error;
    EXPECT_EQ(script.size(), 5u);
    EXPECT_EQ(script.lastFrame(), 4);
    std::vector<std::string> seen;
    for (int64_t f = 1; f <= 4; ++f) {
        // Injection must come before the frame that is to read it. The phase is noted as a number,
        // 0 for began and 3 for ended.
        script.injectFor(f);
        player->runFrame();
        std::string s;
        for (const Touch& t : Input::touches()) s += "touch" + std::to_string(t.fingerId) + ":" + std::to_string(int(t.phase));
        if (Input::getMouseButtonDown(1)) s += "click";
        if (Input::mousePosition() == Vector3{7, 8, 0}) s += "moved";
        seen.push_back(s);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"click", "touch3:0", "touch3:3", "moved"}));

    const char* bad[] = {
        "0 touch down 1 2 3",   "x key escape",       "1 touch down 1 2",       "1 touch down -1 2 3",
        "1 mouse down 3 1 1",   "1 key space",        "1 touch down 1 2 3 4",   "1 wave",
        "1 touch down 1 nan 3", "1 mouse move 1 2x",  "1 touch hover 1 2 3",
    };
    for (const char* line : bad) {
        InputScript s;
        std::string why;
        // A good first line shows that the error names the right line and that nothing of a
        // refused script is kept.
        EXPECT_FALSE(s.parse(std::string("1 key home\n") + line, why)) << line;
        EXPECT_NE(why.find("line 2: expected"), std::string::npos) << why;
        EXPECT_EQ(s.size(), 0u);
    }
}

// Setting the size makes the safe area the whole screen, so a custom area has to be set
// afterwards: 60 + 2200 = 2260.
TEST(ScreenTest, SizeAndSafeAreaAreSettable) {
    Singletons::destroyAll();
    Screen::setSize(1080, 2340);
    EXPECT_EQ(Screen::width(), 1080);
    EXPECT_EQ(Screen::safeArea(), (Rect{0, 0, 1080, 2340}));
    Screen::setSafeArea({0, 60, 1080, 2200});
    EXPECT_EQ(Screen::safeArea().yMax(), 2260);
    Singletons::destroyAll();
    EXPECT_EQ(Screen::width(), 1280);
}

}  // namespace
