// The login background and the update flow's message dialog: the background's flag for the
// loading screen, the camera mask, the effect and logo made once, background changes (and
// refused paths), showing and hiding from the scripts; the dialog's layout, its button
// action and its cleanup.
#include <gtest/gtest.h>

#include "LoadingFixture.h"
#include "engine/Camera.h"
#include "media/UIEffect.h"
#include "resources/ResourcesManager.h"
#include "script/LuaManager.h"
#include "ui/widgets/Button.h"
#include "ui/widgets/TextField.h"
#include "ui/widgets/TextureImage.h"
#include "ui/windows/TipsData.h"
#include "update/LoadTipsWindow.h"
#include "update/LoginBgWindow.h"

namespace {

// Opens the login background through the window manager and checks what it does to shared state
// and to its own widgets. open() posts the request and runs a frame, because the window starts in
// that frame. After that the tests drive it through bus calls, either straight from C++ or from
// Lua, and read its fields. The later LoadTipsTest does the same for the message dialog, whose
// behaviour comes from the TipsData passed with the request.
class LoginBgTest : public LoadingFixture {
protected:
    std::shared_ptr<LoginBgWindow> open() {
        request("LoginBgWindow", WinParam::ACTION_OPEN);
        frame();
        return shown<LoginBgWindow>("LoginBgWindow");
    }
};

TEST_F(LoginBgTest, WhileOpenTheLoadingScreenShowsNoBackgroundAndTheMainCameraSkipsTheLoginLayers) {
    // The camera has to exist under this name before the window opens, since the mask is expected
    // to have changed by the time open() returns.
    auto camObj = engine::SceneObject::create("Main Camera");
    auto cam = camObj->addComponent<engine::Camera>();
    EXPECT_TRUE(GlobalVar::v().bShowLoadingWinBg);
    auto w = open();
    ASSERT_TRUE(w);
    EXPECT_FALSE(GlobalVar::v().bShowLoadingWinBg);
    // Bits 5, 6, 8, 11 and 12 add up to 32 + 64 + 256 + 2048 + 4096 = 6496. Clearing them from a
    // mask with all bits set, -1, gives -6497.
    EXPECT_EQ(cam->cullingMask, -6497);
    for (int layer : {5, 6, 8, 11, 12}) EXPECT_EQ(cam->cullingMask & (1 << layer), 0) << layer;
    EXPECT_EQ(w->layer(), 4500);
    EXPECT_TRUE(w->isFullSizeWin());
    EXPECT_EQ(w->winImg->url(), "/images/loading/login_bg.jpg");
    request("LoginBgWindow", WinParam::ACTION_CLOSE);
    // The flag must come back at the close, or later loading screens would stay without a
    // background.
    EXPECT_TRUE(GlobalVar::v().bShowLoadingWinBg);
}

TEST_F(LoginBgTest, EffectWaitsForTheCatalogueAndLogoForTheBindingAndEachIsMadeOnce) {
    // Set before the window opens, because the effect takes this offset as its vertical position
    // when it is made.
    GlobalVar::v().screenOffsetTopH = 40;
    auto w = open();
    ASSERT_TRUE(w);
    EXPECT_FALSE(w->winEff);
    EXPECT_FALSE(w->logoImg);
    // The effect needs the resource catalogue, so the event is sent after bInit() reports that it
    // is ready.
    ResourcesManager::init();
    ASSERT_TRUE(pump([] { return ResourcesManager::bInit(); }));
    for (int i = 0; i < 2; ++i) MsgUtil::callFunc("Resource_Config_Init");
    ASSERT_TRUE(w->winEff);
    auto eff = w->winEff;
    // One more event with the effect in place: the pointer must stay the same, since a second
    // effect would be drawn over the first.
    MsgUtil::callFunc("Resource_Config_Init");
    EXPECT_EQ(w->winEff, eff);
    EXPECT_EQ(eff->storedY(), 40);
    // Sent twice for the same reason as the catalogue event: a repeat must find the logo in place
    // and not make another.
    for (int i = 0; i < 2; ++i) MsgUtil::callFunc("CHECK_LIUHAI");
    ASSERT_TRUE(w->logoImg);
    auto logo = w->logoImg;
    MsgUtil::callFunc("CHECK_LIUHAI");
    EXPECT_EQ(w->logoImg, logo);
    EXPECT_EQ(logo->url(), "/images/loading/login_logo.png");
    EXPECT_EQ(logo->storedY(), -175);
    // A screen fit moves the effect below the new notch.
    GlobalVar::v().screenOffsetTopH = 60;
    // The offset is read again on a resize, so the existing effect moves from 40 to 60 without
    // being made anew.
    MsgUtil::callFunc("SCREEN_RESIZE");
    EXPECT_EQ(eff->storedY(), 60);
    request("LoginBgWindow", WinParam::ACTION_CLOSE);
    // The test's own pointer keeps the window object alive after the close, so its released effect
    // can still be checked.
    EXPECT_FALSE(w->winEff);
    MsgUtil::callFunc("Resource_Config_Init");  // no longer listening
}

TEST_F(LoginBgTest, LogoComesAtOnceWhenTheBindingIsComplete) {
    // With the binding already complete there may be no later event to wait for, so the window has
    // to make the logo while it starts.
    LuaManager::getInstance()->isBind = true;
    auto w = open();
    ASSERT_TRUE(w->logoImg);
}

TEST_F(LoginBgTest, BackgroundChangesFromTheScriptsLoadOnlyNewSafePaths) {
    auto w = open();
    L().run("MsgUtil.callFunc('LOGIN_BG_CHANGE', '/images/loading/night.jpg')");
    EXPECT_EQ(w->bgPath, "/images/loading/night.jpg");
    EXPECT_EQ(w->winImg->url(), "/images/loading/night.jpg");
    servePicture("/images/loading/night.jpg", 8, 8);
    ASSERT_TRUE(pump([&] { return w->winImg->bLoadedState(); }));
    L().run("MsgUtil.callFunc('LOGIN_BG_CHANGE', '/images/loading/night.jpg')");
    EXPECT_TRUE(w->winImg->bLoadedState());  // the same path is not loaded again
    // The refused forms are parent steps, a full web address, and a leading double slash, which
    // names another host although it looks like a local path. Each must leave the current path
    // alone and write a log line.
    for (const char* bad : {"../../etc/passwd", "http://evil.example/x.jpg", "//host/share.jpg"}) {
        logs.clear();
        L().run(std::string("MsgUtil.callFunc('LOGIN_BG_CHANGE', '") + bad + "')");
        EXPECT_EQ(w->bgPath, "/images/loading/night.jpg") << bad;
        EXPECT_TRUE(logged("LOGIN_BG_CHANGE")) << bad;
    }
    logs.clear();
    // A number is not a path at all. It takes a separate branch with its own message and must not
    // be turned into the text "12".
    L().run("MsgUtil.callFunc('LOGIN_BG_CHANGE', 12)");
    EXPECT_TRUE(logged("LOGIN_BG_CHANGE without a path"));
    EXPECT_EQ(w->winImg->url(), "/images/loading/night.jpg");
}

TEST_F(LoginBgTest, ShowOrHideFollowsTheArgumentsText) {
    auto w = open();
    struct Case {
        const char* arg;
        bool active;
    };
    // The arguments are pasted in as Lua source, so false is a boolean and 'False' a string. The
    // text is compared without regard to the case of the first letter, 'yes' does not count as
    // true, and nil, meaning no argument, shows the window.
    const Case cases[] = {{"false", false}, {"'True'", true}, {"'False'", false}, {"'yes'", false}, {"true", true},
                          {"'true'", true}, {"nil", true}};
    // One window serves all cases, so its state carries over from one to the next. The list
    // therefore moves between hidden and shown.
    for (const auto& c : cases) {
        L().run(std::string("MsgUtil.callFunc('LOGINBG_WIN_SHOWORHIDE', ") + c.arg + ")");
        EXPECT_EQ(w->content->activeSelf(), c.active) << c.arg;
    }
}

TEST_F(LoginBgTest, FileListsKnownReloadTheBackgroundAndTheEffect) {
    servePicture("/images/loading/login_bg.jpg", 8, 8);
    auto w = open();
    ASSERT_TRUE(pump([&] { return w->winImg->bLoadedState(); }));
    ResourcesManager::init();
    ASSERT_TRUE(pump([] { return ResourcesManager::bInit(); }));
    MsgUtil::callFunc("Resource_Config_Init");
    ASSERT_TRUE(w->winEff);
    MsgUtil::callFunc("FIEL_VERSION_LOADED");
    EXPECT_EQ(w->winImg->url(), "/images/loading/login_bg.jpg");
    EXPECT_TRUE(pump([&] { return w->winImg->bLoadedState(); }));
    // The reload may replace the effect, so its presence is checked here and not its identity.
    ASSERT_TRUE(w->winEff);
}

// ---- The message dialog ----------------------------------------------------------------

class LoadTipsTest : public LoadingFixture {
protected:
    // A null clicks leaves the request without a button action. Otherwise the action keeps the raw
    // pointer, so the caller's vector must outlive the dialog.
    std::shared_ptr<LoadTipsWindow> open(const std::string& des, std::vector<std::string>* clicks = nullptr) {
        auto tips = std::make_shared<TipsData>();
        tips->des = des;
        tips->subName = "OK";
        if (clicks)
            tips->onSubClick = [clicks](const std::shared_ptr<TipsData>& d) { clicks->push_back(d->des.value_or("?")); };
        // Keeps the request alongside the dialog, so a test can see what the window did to it
        // after closing.
        data = tips;
        request("LoadTipsWindow", WinParam::ACTION_OPEN, std::any(tips));
        frame();
        return shown<LoadTipsWindow>("LoadTipsWindow");
    }
    std::shared_ptr<TipsData> data;
};

TEST_F(LoadTipsTest, ShortMessagesStayCentredAndLongOnesWrapInTheirBox) {
    auto w = open("Short");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->layer(), 7500);
    EXPECT_TRUE(w->showBlackMask());
    EXPECT_EQ(w->winWidth, 684);
    EXPECT_EQ(w->winHeight, 408);
    ASSERT_TRUE(w->titleText);
    EXPECT_EQ(w->titleText->text(), "提示");
    EXPECT_EQ(w->titleText->storedY(), 152);
    EXPECT_EQ(w->contentTxt->text(), "Short");
    EXPECT_EQ(w->contentTxt->alignment(), 4);
    // A message that fits keeps its own width below the 580 of the text box and keeps alignment 4.
    EXPECT_LT(w->contentTxt->width(), 580);
    EXPECT_EQ(w->sureBtn->label(), "OK");
    EXPECT_EQ(w->sureBtn->storedY(), -143);
    request("LoadTipsWindow", WinParam::ACTION_CLOSE);

    // Eighty wide letters cannot fit on one line of 580. The text then changes to alignment 3 and
    // takes the fixed box of 580 by 100.
    w = open(std::string(80, 'W'));
    ASSERT_TRUE(w);
    EXPECT_EQ(w->contentTxt->alignment(), 3);
    EXPECT_EQ(w->contentTxt->horizontalOverflow(), 0);
    EXPECT_EQ(w->contentTxt->width(), 580);
    EXPECT_EQ(w->contentTxt->height(), 100);
}

TEST_F(LoadTipsTest, ButtonRunsTheActionWithTheRequestThenTheDialogClosesAndCleansIt) {
    std::vector<std::string> clicks;
    auto w = open("Update failed", &clicks);
    ASSERT_TRUE(w);
    // Calls the click handler of the button's background directly, so no touch position is needed.
    w->sureBtn->background()->callUIItemClick(nullptr);
    // The recorded text is the request's own message, which shows that the action was handed the
    // request itself.
    EXPECT_EQ(clicks, std::vector<std::string>{"Update failed"});
    EXPECT_FALSE(mgr->isWindowShowing("LoadTipsWindow"));
    // The request is shared and outlives the dialog. Clearing the action in it releases whatever
    // the action had captured.
    EXPECT_FALSE(data->onSubClick);
    // Without an action the button only closes.
    w = open("No action");
    w->sureBtn->background()->callUIItemClick(nullptr);
    EXPECT_FALSE(mgr->isWindowShowing("LoadTipsWindow"));
}

}  // namespace
