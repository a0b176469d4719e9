/*
 * Checks how the window manager fits the 720-unit-wide layout to the device screen and how it
 * watches the main camera. A test sets a screen size and safe area, runs the manager's check by
 * hand, then reads the outcome from the global values, the layout sizes and a list of events
 * filled by two listeners. The manager remembers what it saw at the last check, so the order of
 * the steps inside a test matters, and the event list is cleared before a step that is measured
 * alone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/GlobalVar.h"
#include "core/MsgUtil.h"
#include "engine/Camera.h"
#include "engine/Screen.h"
#include "engine/SceneObject.h"
#include "engine/Singletons.h"
#include "ui/windows/MainWinDefine.h"
#include "ui/windows/WindowMananger.h"
#include "update/ServerConfig.h"

namespace {

class ScreenFitTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Singletons::destroyAll();
        // The lambda copies e, a pointer to a string literal, so it stays valid after the loop. It
        // also holds the fixture, which must outlive every post.
        for (const char* e : {"SCREEN_RESIZE", "CAMERA_RESIZE"})
            MsgUtil::addEventListener(e, funcDelegate([this, e](const std::any&) { posted.emplace_back(e); }));
    }
    void TearDown() override {
        engine::SceneObject::destroyAllRoots();
        // Puts the 720x1280 screen back, so the next test starts from scale 1.
        engine::Screen::setSize(720, 1280);
        engine::Screen::setSafeArea({0, 0, 720, 1280});
        engine::Singletons::destroyAll();
    }
    /// Sets the screen and runs the manager's check.
    void fit(int w, int h, engine::Rect safe) {
        engine::Screen::setSize(w, h);
        engine::Screen::setSafeArea(safe);
        WindowMananger::getInstance()->onCheckScreenChange(0.5f);
    }
    std::vector<std::string> posted;
};

TEST_F(ScreenFitTest, ScaleAndVirtualSizeFollowTheScreen) {
    // The expected scale is the smaller of w/720 and h/1280: 1536x2048 gives 2.13 and 1.6, so 1.6.
    // The virtual height is h/scale, as in 2340/1.5 = 1560, while the virtual width stays 720 even
    // where w/scale is larger (1536/1.6 = 960).
    struct Case {
        int w, h;
        float scale;
        int32_t vw, vh;
    } cases[] = {{1080, 2340, 1.5f, 720, 1560}, {1536, 2048, 1.6f, 720, 1280}, {480, 800, 0.625f, 720, 1280}};
    for (const auto& c : cases) {
        fit(c.w, c.h, {0, 0, static_cast<float>(c.w), static_cast<float>(c.h)});
        EXPECT_FLOAT_EQ(GlobalVar::v().scaleRatio, c.scale) << c.w;
        EXPECT_EQ(MainWinDefine::V_width, c.vw) << c.w;
        EXPECT_EQ(MainWinDefine::V_height, c.vh) << c.w;
        EXPECT_EQ(MainWinDefine::bgWidth, c.vw) << c.w;
        EXPECT_EQ(MainWinDefine::bgHeight, c.vh) << c.w;
    }
    // One event per changed size and no CAMERA_RESIZE, since this test creates no camera.
    EXPECT_EQ(posted, (std::vector<std::string>(3, "SCREEN_RESIZE")));
}

TEST_F(ScreenFitTest, NotchOffsetsComeFromTheNotchHeightOrTheSafeArea) {
    ServerConfig::setSdkLiuhaiHight(80);
    fit(1080, 2340, {0, 0, 1080, 2340});
    // 80 pixels at scale 1.5 are 53.3 virtual units, cut to 53. The safe area covers the full
    // screen here, so the value can only come from the notch height.
    EXPECT_EQ(GlobalVar::v().screenOffsetTopH, 53);
    EXPECT_EQ(GlobalVar::v().screenOffsetBottomH, 0);
    // With the notch height at zero, the next fits take the top offset from the safe area.
    ServerConfig::setSdkLiuhaiHight(0);
    // The safe area's y: a bottom offset of 20 virtual units, and the top from that y.
    fit(720, 1280, {0, 34, 720, 1200});
    EXPECT_EQ(GlobalVar::v().screenOffsetBottomH, 20);
    EXPECT_EQ(GlobalVar::v().screenOffsetTopH, 34);
    // Without a y, the height the safe area leaves.
    fit(720, 1300, {0, 0, 720, 1240});
    // 1300 - 1240 = 60, and the scale is 1 because the width ratio 720/720 is the smaller one.
    EXPECT_EQ(GlobalVar::v().screenOffsetTopH, 60);
    ServerConfig::setConfigBottomHight(30);  // resets the remembered size: the next check fits
    WindowMananger::getInstance()->onCheckScreenChange(0.5f);
    EXPECT_EQ(GlobalVar::v().screenOffsetBottomH, 30);
}

TEST_F(ScreenFitTest, AnUnchangedScreenDoesNotFitAgainAndAZeroScreenIsSkipped) {
    fit(1080, 2340, {0, 0, 1080, 2340});
    posted.clear();
    WindowMananger::getInstance()->onCheckScreenChange(0.5f);
    EXPECT_TRUE(posted.empty());
    fit(0, 0, {0, 0, 0, 0});
    EXPECT_TRUE(posted.empty());
    // The ratio of the last real fit survives a zero-sized screen.
    EXPECT_FLOAT_EQ(GlobalVar::v().scaleRatio, 1.5f);
    engine::Screen::setOrientation(engine::ScreenOrientation::LandscapeLeft);
    // The size equals the one fitted at the start; the orientation is what differs from that fit,
    // and one event is expected.
    fit(1080, 2340, {0, 0, 1080, 2340});
    EXPECT_EQ(posted, std::vector<std::string>{"SCREEN_RESIZE"});
    // TearDown does not restore the orientation. A failed EXPECT does not end the test, so this
    // line is still reached.
    engine::Screen::setOrientation(engine::ScreenOrientation::Portrait);
}

TEST_F(ScreenFitTest, AMainCameraChangePostsCameraResize) {
    // Fits once before the camera exists, so the later checks can post only camera events.
    fit(720, 1280, {0, 0, 720, 1280});
    posted.clear();
    auto camObj = engine::SceneObject::create("Main Camera");
    auto cam = camObj->addComponent<engine::Camera>();
    auto* wm = WindowMananger::getInstance();
    wm->onCheckScreenChange(0.5f);
    EXPECT_EQ(posted, std::vector<std::string>{"CAMERA_RESIZE"});
    EXPECT_FLOAT_EQ(wm->curViewValue, cam->fieldOfView);
    wm->onCheckScreenChange(0.5f);
    EXPECT_EQ(posted.size(), 1u);
    cam->orthographic = true;
    wm->onCheckScreenChange(0.5f);
    EXPECT_EQ(posted.size(), 2u);
    EXPECT_TRUE(wm->isOrthographic);
    // Disabled before the size changes, so the new size is a real difference that the check must
    // pass over.
    cam->enabled = false;
    cam->orthographicSize = 9;
    wm->onCheckScreenChange(0.5f);
    EXPECT_EQ(posted.size(), 2u);  // a disabled camera is not looked at
}

}  // namespace
