// The tap effect window on the real loader: no effect until the shared shader bundle has
// loaded from the loopback CDN; then each new press plays the one effect at the pressed point.
#include <gtest/gtest.h>

#include <memory>

#include "core/MsgUtil.h"
#include "engine/EventSystem.h"
#include "engine/Input.h"
#include "engine/RectTransformUtility.h"
#include "media/UIEffect.h"
#include "resources/BundleFixture.h"
#include "resources/ShaderMananger.h"
#include "ui/windows/ClickEffectWindow.h"
#include "ui/windows/MainWinDefine.h"
#include "ui/windows/WinParam.h"
#include "ui/windows/WindowMananger.h"

namespace {

// Opens the window by message instead of constructing it, so the tests work on the instance that
// the window manager holds.
class ClickEffectTest : public BundleFixture {
protected:
    void SetUp() override {
        BundleFixture::SetUp();
        WindowMananger::init();
        MsgUtil::callFunc("WIN_SHOW_HIDE", WinParam::createWinParam("ClickEffectWindow", WinParam::ACTION_OPEN, {}));
        // The window gets a frame in which to start, which isStart() checks below.
        frame();
        win = std::dynamic_pointer_cast<ClickEffectWindow>(WindowMananger::getInstance()->getShowWindow("ClickEffectWindow"));
        // A fatal failure here keeps the test body from running, so the tests may use win without
        // a null check.
        ASSERT_TRUE(win && win->isStart());
    }
    void TearDown() override {
        // The test's own reference goes first, so it does not hold the window past the destruction
        // of the scene roots.
        win.reset();
        engine::SceneObject::destroyAllRoots();
        BundleFixture::TearDown();
    }
    // Press and release are given a frame apiece, so finger 0 is up again before the next
    // touchDown and that one counts as a new press.
    void tap(engine::Vector2 p) {
        engine::Input::touchDown(0, p);
        frame();
        engine::Input::touchUp(0, p);
        frame();
    }
    engine::Vector2 local(engine::Vector2 screen) {
        engine::Vector2 out;
        EXPECT_TRUE(engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*win->rect, screen, nullptr, out));
        return out;
    }
    std::shared_ptr<ClickEffectWindow> win;
};

TEST_F(ClickEffectTest, TapsPassThroughAndPlayNothingBeforeTheShadersHaveLoaded) {
    EXPECT_EQ(win->layer(), MainWinDefine::MASK_LAYER);
    auto ray = win->sceneObject()->getComponent<engine::GraphicRaycaster>();
    ASSERT_TRUE(ray);
    // The raycaster exists but is disabled, which is what lets taps reach the windows beneath this
    // top layer.
    EXPECT_FALSE(ray->enabled());
    tap({100, 200});
    EXPECT_FALSE(win->_clickEff);
}

TEST_F(ClickEffectTest, EachPressRestartsTheOneEffectAtThePressedPoint) {
    serve("/shader/shader.ab", "shader");
    ShaderMananger::init();
    ASSERT_TRUE(pump([] { return ShaderMananger::getInstance()->initState() == 2; }));
    tap({100, 200});
    ASSERT_TRUE(win->_clickEff);
    // This second reference keeps the effect alive after the window lets go of it, so disposed()
    // can still be read at the end.
    auto eff = win->_clickEff;
    EXPECT_EQ(eff->url(), std::string(ClickEffectWindow::kEffectUrl) + ".ab");
    EXPECT_EQ(eff->modelName(), "ui_dianji_001");
    const auto first = local({100, 200});
    EXPECT_FLOAT_EQ(eff->storedX(), first.x);
    EXPECT_FLOAT_EQ(eff->storedY(), first.y);
    // A held finger is not a new press.
    engine::Input::touchDown(0, {300, 400});
    frame();
    engine::Input::touchMove(0, {500, 600});
    frame();
    // The pointer is unchanged, so the second press reused the effect. Its position must come from
    // the press at (300, 400), not from the move to (500, 600).
    EXPECT_EQ(win->_clickEff, eff);
    const auto second = local({300, 400});
    EXPECT_FLOAT_EQ(eff->storedX(), second.x);
    EXPECT_FLOAT_EQ(eff->storedY(), second.y);
    EXPECT_TRUE(eff->isActive());
    MsgUtil::callFunc("WIN_SHOW_HIDE", WinParam::createWinParam("ClickEffectWindow", WinParam::ACTION_CLOSE, {}));
    EXPECT_FALSE(win->_clickEff);
    EXPECT_TRUE(eff->disposed());
}

}  // namespace
