// LuaUtil's window requests, loading screens, update and development calls and diagnostic
// switches, called from Lua.
#include <filesystem>
#include <fstream>

#include "UtilFixture.h"
#include "core/AndroidPowerBehaviour.h"
#include "core/GlobalVar.h"
#include "core/OutLog.h"
#include "core/RenderStatsScript.h"
#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/EngineState.h"
#include "engine/ProfilerRecorder.h"
#include "engine/Screen.h"
#include "script/ErrorCodeConfigData.h"
#include "script/LoadingTipsConfigData.h"
#include "support/TempDir.h"
#include "support/WindowRequestLog.h"
#include "ui/windows/OperateAlert.h"
#include "ui/windows/WinParam.h"
#include "ui/windows/WindowMananger.h"
#include "update/AutoUpdateDefine.h"
#include "update/AutoUpdateManager.h"
#include "update/LoadingScreenData.h"
#include "update/VideoLoadingScreenData.h"

namespace fs = std::filesystem;

namespace {

// Runs each test with a request log in place, so window calls are checked by what they asked for
// and not by a window on screen. The log is created before the window manager is initialised.
class LuaUtilWindowsTest : public UtilFixture {
protected:
    void SetUp() override {
        UtilFixture::SetUp();
        log = std::make_unique<WindowRequestLog>();
        WindowMananger::init();
    }
    void TearDown() override {
        engine::SceneObject::destroyAllRoots();
        // Counters and the platform name are global to the process; without these resets, a test
        // that changes them would affect the ones that follow.
        engine::ProfilerRecorder::clearCounters();
        engine::EngineState::get().platform = "LinuxPlayer";
        UtilFixture::TearDown();
    }
    // Needs at least one recorded request, since back() on an empty container is undefined. The
    // same goes for lastRequest().
    std::any lastData() { return log->data.back(); }
    std::pair<std::string, int32_t> lastRequest() { return log->requests.back(); }
    std::unique_ptr<WindowRequestLog> log;
    // Until a test calls this, it has registered no main camera. The tests use that to check a
    // switch both before and after the camera exists.
    std::shared_ptr<engine::Camera> mainCamera() {
        auto obj = engine::SceneObject::create("MainCamera");
        auto cam = obj->addComponent<engine::Camera>();
        GlobalVar::v()._mainCamera = cam;
        return cam;
    }
};

TEST_F(LuaUtilWindowsTest, WindowRequestsCarryTheirData) {
    run("LuaUtil.winShowHide('BagWindow', 0)");
    EXPECT_EQ(lastRequest(), (std::pair<std::string, int32_t>{"BagWindow", 0}));
    // The optional third argument travels as a std::string inside the std::any; any_cast throws if
    // the stored type is a different one.
    run("LuaUtil.winShowHide('BagWindow', 1, 'page2')");
    EXPECT_EQ(std::any_cast<std::string>(lastData()), "page2");

    // Fractions do not survive: 100.5 arrives as 100 and 2.5 as 2. The type 3 is filled in by the
    // call, as the script passes none.
    run("LuaUtil.showProgressWindow(100.5, 2.5, 'loading')");
    EXPECT_EQ(lastRequest(), (std::pair<std::string, int32_t>{"LoadingScreenWindow", 1}));
    auto d = std::any_cast<std::shared_ptr<LoadingScreenData>>(lastData());
    EXPECT_EQ(d->maxValue, 100);
    EXPECT_EQ(d->curValue, 2);
    EXPECT_EQ(d->str, "loading");
    EXPECT_EQ(d->type, 3);
    // 3e9 is above the int32 maximum of 2147483647, so the call raises an error instead of
    // wrapping round.
    EXPECT_NE(errorOf("LuaUtil.showProgressWindow(3e9, 1, '')").find("Int32"), std::string::npos);
}

TEST_F(LuaUtilWindowsTest, VideoLoadingScreenFormsFillTheirDefaults) {
    // Reads the newest request on each call, so it has to be called again after every run().
    auto video = [this] { return std::any_cast<std::shared_ptr<VideoLoadingScreenData>>(lastData()); };
    run("LuaUtil.showVideoLoadingScreenWin('s', 'img', 'vid')");
    EXPECT_EQ(lastRequest().first, "VideoLoadingScreenWindow");
    auto v = video();
    EXPECT_EQ(std::tie(v->sign, v->imgUrl, v->videoUrl), std::make_tuple("s", "img", "vid"));
    EXPECT_EQ(std::make_tuple(v->imgWidth, v->videoHeight, v->ratioVal, v->loopTimes, v->skipBtnShowFrame,
                              v->isPlayEndClose, v->needNotifyClose, v->showSkipBtnTime, v->showFrame),
              std::make_tuple(-1, -1, 2, -1, -1, false, false, -1, int64_t{11}));
    // The number of arguments selects the form, so one position can have different meanings. With
    // five values after the urls the fifth is showFrame (50); with six it is the ratio (7) and the
    // sixth the loop count. A last extra value in the longer forms is again showFrame, which is 11
    // when left out.
    struct Case {
        const char* args;
        int32_t imgW, ratio, loops, skipFrame, skipTime;
        bool endClose;
        int64_t showFrame;
    } cases[] = {
        {"40", -1, 2, -1, -1, -1, false, 40},
        {"1, 2, 3, 4", 1, 2, -1, -1, -1, false, 11},
        {"1, 2, 3, 4, 50", 1, 2, -1, -1, -1, false, 50},
        {"1, 2, 3, 4, 7, 8", 1, 7, 8, -1, -1, false, 11},
        {"1, 2, 3, 4, 7, 8, 60", 1, 7, 8, -1, -1, false, 60},
        {"1, 2, 3, 4, 7, 8, 9, true, true, 10", 1, 7, 8, 9, 10, true, 11},
        {"1, 2, 3, 4, 7, 8, 9, true, false, 10, 70", 1, 7, 8, 9, 10, true, 70},
    };
    for (auto& c : cases) {
        run(std::string("LuaUtil.showVideoLoadingScreenWin('s', 'i', 'v', ") + c.args + ")");
        v = video();
        EXPECT_EQ(std::make_tuple(v->imgWidth, v->ratioVal, v->loopTimes, v->skipBtnShowFrame, v->showSkipBtnTime,
                                  v->isPlayEndClose, v->showFrame),
                  std::make_tuple(c.imgW, c.ratio, c.loops, c.skipFrame, c.skipTime, c.endClose, c.showFrame))
            << c.args;
    }
}

TEST_F(LuaUtilWindowsTest, TipsAndErrorTextsNeedTheirConfigurations) {
    EXPECT_TRUE(eval<bool>("LuaUtil.getRandomLoadingTips() == nil"));
    EXPECT_TRUE(eval<bool>("LuaUtil.getErrCodeStr(5) == nil"));
    auto tips = std::make_shared<LoadingTipsConfigData>();
    // Each tip is one character long, so the size check below holds whichever one is drawn.
    tips->_list = {"a", "b", "c", "d", "e", "f"};
    ConfigManager::getInstance()->configs["loadingTips"] = tips;
    auto errors = std::make_shared<ErrorCodeConfigData>();
    errors->configs[5] = "no gold";
    ConfigManager::getInstance()->configs["error"] = errors;
    // Another kind under the name answers nothing.
    ConfigManager::getInstance()->configs["loadingTips2"] = errors;
    const std::string first = eval<std::string>("LuaUtil.getRandomLoadingTips()");
    EXPECT_EQ(first.size(), 1u);
    // After 4.9 on the clock the earlier tip is still returned: the choice is held for a while and
    // not drawn anew on each call.
    clock.advance(4.9);
    EXPECT_EQ(eval<std::string>("LuaUtil.getRandomLoadingTips()"), first);
    EXPECT_EQ(eval<std::string>("LuaUtil.getErrCodeStr(5)"), "no gold");
    EXPECT_TRUE(eval<bool>("LuaUtil.getErrCodeStr(6) == nil"));
    // Code 5 gave a text a moment ago. With a configuration of another kind under the same name it
    // gives nil, so the lookup checks the kind and reads the registry on each call.
    ConfigManager::getInstance()->configs["error"] = tips;
    EXPECT_TRUE(eval<bool>("LuaUtil.getErrCodeStr(5) == nil"));
}

TEST_F(LuaUtilWindowsTest, RepairDeletesTheLocalUpdateListsAndToasts) {
    testsupport::TempDir data("luautil-repair");
    // Set before the file names are asked for and before the repair runs, to keep both inside the
    // temporary directory.
    engine::Application::setPersistentDataPath(data.path().string());
    for (const std::string& f : {AutoUpdateDefine::localAllFile(), AutoUpdateDefine::localResFile()})
        std::ofstream(f) << "x";
    installLang({123728});
    run("LuaUtil.repairUpdateData()");
    EXPECT_FALSE(fs::exists(AutoUpdateDefine::localAllFile()));
    EXPECT_FALSE(fs::exists(AutoUpdateDefine::localResFile()));
    // Stops the test on an empty list, where back() would be undefined.
    ASSERT_FALSE(log->toasts().empty());
    EXPECT_EQ(log->toasts().back(), "[123728]");

    // No game-server resource root: nothing to wait for.
    EXPECT_TRUE(eval<bool>("LuaUtil.checkServerUpdate()"));
    run("LuaUtil.refreshConfigs('configs/tb_skill') LuaUtil.pause() LuaUtil.selectFile('png')");
    EXPECT_TRUE(eval<bool>("LuaUtil.selectPath() == nil"));
}

TEST_F(LuaUtilWindowsTest, LogWritesOnlyWithNoTips) {
    // The line list is shared, so the test compares with the count found at the start and not with
    // zero.
    const size_t before = OutLog::mLines().size();
    run("LuaUtil.log('quiet')");
    EXPECT_EQ(OutLog::mLines().size(), before);
    GlobalVar::v().no_tips = true;
    clock.advance(1.5);
    run("LuaUtil.log('loud')");
    ASSERT_EQ(OutLog::mLines().size(), before + 1);
    // rfind with position 0 is a prefix test: the message and three spaces must open the line, and
    // whatever follows is not compared.
    EXPECT_EQ(OutLog::mLines().back().rfind("loud   ", 0), 0u) << OutLog::mLines().back();
    run("LuaUtil.showFps(true)");
    EXPECT_TRUE(GlobalVar::v().bShowFPS);
}

TEST_F(LuaUtilWindowsTest, RenderStatsAreAddedOnlyWhenShownOrRead) {
    run("LuaUtil.showRenderStats(true)");  // no main camera: only remembered
    auto cam = mainCamera();
    // Switching off with a camera present adds no component. The read of renderStatsStr below is
    // what adds it, and it starts with the GUI hidden because false was the last value set.
    run("LuaUtil.showRenderStats(false)");
    EXPECT_EQ(cam->sceneObject()->getComponent<RenderStatsScript>(), nullptr);
    EXPECT_TRUE(eval<bool>("LuaUtil.renderStatsStr == nil"));
    auto stats = cam->sceneObject()->getComponent<RenderStatsScript>();
    ASSERT_NE(stats, nullptr);
    EXPECT_FALSE(stats->bShowGUI);
    run("LuaUtil.showRenderStats(true)");
    EXPECT_TRUE(stats->bShowGUI);
    engine::ProfilerRecorder::setCounter(engine::ProfilerCategory::Memory, "Total Used Memory", 123456789);
    // The counter was set after the component had been added, so the component is switched off and
    // on again before the value is read.
    stats->setEnabled(false);
    stats->setEnabled(true);
    EXPECT_EQ(eval<int64_t>("LuaUtil.totalUsedMemory"), 123456789);
    EXPECT_NE(errorOf("LuaUtil.totalUsedMemory = 1").find("read-only"), std::string::npos);
}

TEST_F(LuaUtilWindowsTest, BatteryOverlaySwitch) {
    run("LuaUtil.showAndroidPower(true)");
    auto cam = mainCamera();
    // Off with nothing there creates nothing. Later the first on adds the component, off disables
    // it but keeps it, and on enables that same object again, as the one pointer taken below
    // shows.
    run("LuaUtil.showAndroidPower(false)");
    EXPECT_EQ(cam->sceneObject()->getComponent<AndroidPowerBehaviour>(), nullptr);
    run("LuaUtil.showAndroidPower(true)");
    auto power = cam->sceneObject()->getComponent<AndroidPowerBehaviour>();
    ASSERT_NE(power, nullptr);
    run("LuaUtil.showAndroidPower(false)");
    EXPECT_FALSE(power->enabled());
    run("LuaUtil.showAndroidPower(true)");
    EXPECT_TRUE(power->enabled());
}

TEST_F(LuaUtilWindowsTest, WindowedResolutionOnlyOnWindows) {
    // A starting size unlike the 450 x 900 default, so a change and the lack of one can be told
    // apart.
    engine::Screen::setSize(1280, 720);
    run("LuaUtil.setScreenResolution(0, 0)");
    EXPECT_EQ(engine::Screen::width(), 1280);
    engine::EngineState::get().platform = "WindowsPlayer";
    run("LuaUtil.setScreenResolution(0, 0)");
    EXPECT_EQ(engine::Screen::lastResolution().width, 450);
    EXPECT_EQ(engine::Screen::lastResolution().height, 900);
    EXPECT_FALSE(engine::Screen::lastResolution().fullscreen);
    // Width and height fall back separately: 800 is taken, while the height of -2 is replaced by
    // 900.
    run("LuaUtil.setScreenResolution(800, -2)");
    EXPECT_EQ(engine::Screen::width(), 800);
    EXPECT_EQ(engine::Screen::height(), 900);
}

}  // namespace
