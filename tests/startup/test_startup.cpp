// Start-up step machine, event chain, hand-over and frame loop of the start-up component,
// driven frame by frame on a manual clock over the built-in service stand-ins.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>

#include <nlohmann/json.hpp>

#include "actors/PlayerData.h"
#include "android/ScriptedDevice.h"
#include "battle/EffectManager.h"
#include "core/CommonUtil.h"
#include "core/ContainerUtil.h"
#include "core/FrameTimerManager.h"
#include "core/GameEnter.h"
#include "core/GlobalVar.h"
#include "core/HUDFPS.h"
#include "core/MsgUtil.h"
#include "core/OutLog.h"
#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/Player.h"
#include "engine/RenderPipeline.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/Screen.h"
#include "engine/Singletons.h"
#include "engine/Time.h"
#include "engine/WebRequests.h"
#include "media/AudioDefine.h"
#include "media/AudioItem.h"
#include "media/TimeLineUtil.h"
#include "media/TweenUtil.h"
#include "platform/DeviceQuality.h"
#include "platform/GameReported.h"
#include "platform/SDKInterface.h"
#include "resources/LoadManager.h"
#include "scene/FirstScene.h"
#include "scene/Scene3DManager.h"
#include "script/ConfigManager.h"
#include "script/LuaManager.h"
#include "support/CdnServer.h"
#include "support/TempDir.h"
#include "ui/guide/GameFindObjMananger.h"
#include "ui/widgets/PoolManager.h"
#include "ui/windows/WinParam.h"
#include "ui/windows/WindowMananger.h"
#include "update/AESClass.h"
#include "update/SceneData.h"
#include "update/UrlManager.h"

namespace {

// A pooled object that only records what the pool does with it.
struct ProbePoolable : IPoolable {
    bool idle = false, gone = false;
    void doWhenGetOutPool() override { idle = false; }
    void doWhenReturnPool() override { idle = true; }
    void dispose() override { gone = true; }
    std::string getPoolType() override { return "Probe"; }
    bool isPoolDispose() const override { return gone; }
    bool isReturnToPool() const override { return idle; }
    bool isTweenState() const override { return false; }
    void setTweenState(bool) override {}
    void setReturnTime() override {}
    bool checkGetInternval() const override { return true; }
    void setAlpha(float) override {}
};

using Requests = std::vector<std::pair<std::string, int32_t>>;

class StartupTest : public ::testing::Test {
protected:
    testsupport::TempDir dataDir{"startup-data"};

    void SetUp() override {
        engine::Singletons::destroyAll();
        engine::Debug::silence();
        player = std::make_unique<engine::Player>(clock);
        player->setAdvanceClockPerFrame(true);
        CommonUtil::isPlatform64() = true;
        android::ScriptedDevice::install(device);
        engine::Application::setPersistentDataPath(dataDir.path().string());  // the out log lands there
    }
    void TearDown() override {
        android::ScriptedDevice::install(nullptr);
        // The windows' widgets live as long as their objects.
        engine::SceneObject::destroyAllRoots();
        player.reset();
        engine::Singletons::destroyAll();
        engine::Debug::setSink(nullptr);
    }

    GameEnter& boot() {
        // The window requests as start-up posts them (heard before the manager takes them).
        posted.clear();
        MsgUtil::addEventListener("WIN_SHOW_HIDE", funcDelegate([this](const std::any& a) {
            if (auto* p = std::any_cast<std::shared_ptr<WinParam>>(&a); p && *p)
                posted.emplace_back((*p)->winName, (*p)->action);
        }));
        auto obj = FirstScene::build();
        enter = obj->addComponent<GameEnter>();
        return *enter;
    }

    Requests windows() { return posted; }
    Requests posted;
    /// Runs frames until `done` (failed loads need a few polls); false after 300 frames.
    bool runUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 300 && !done(); ++i) {
            engine::WebRequests::waitForActivity(5);
            player->runFrame();
        }
        return done();
    }
    static std::array<int32_t, 6> defaults() { return {10, 10, 1, 5, 3, 3}; }
    static bool has(const Requests& r, const std::string& name, int32_t action) {
        return std::find(r.begin(), r.end(), std::make_pair(name, action)) != r.end();
    }

    /// Positions of the start-up reports that reached the report server, once `count` have
    /// (frames run meanwhile). The web server's endpoint is cached on first use, so the
    /// server is named only for it; it answers 500, so the base client configuration fails.
    std::vector<int32_t> reportsAt(CdnServer& server, size_t count) {
        std::vector<int32_t> out;
        for (int i = 0; i < 300; ++i) {
            out.clear();
            for (const auto& req : server.requests()) {
                if (req.path != "/connector/client") continue;
                for (const auto& [name, value] : req.fields) {
                    if (name != "tokenstr") continue;
                    auto j = nlohmann::json::parse(AESClass::getDecryptPhpContent(value), nullptr, false);
                    if (j.is_object() && j.value("func", "") == "device") out.push_back(j.value("location", 0));
                }
            }
            if (out.size() >= count) break;
            engine::WebRequests::waitForActivity(5);
            player->runFrame();
        }
        return out;
    }
    void reportTo(CdnServer& server) {
        server.setPostAnswer("/connector/client", "", 500);
        ASSERT_TRUE(server.start());
        SceneData::get().center_server = "127.0.0.1:" + std::to_string(server.port());
        UrlManager::prefixRequestReportUrl();
        SceneData::get().center_server.clear();
    }

    engine::ManualClock clock;
    std::unique_ptr<engine::Player> player;
    std::shared_ptr<GameEnter> enter;
    std::shared_ptr<android::ScriptedDevice> device = std::make_shared<android::ScriptedDevice>();
};

TEST_F(StartupTest, WakingSetsSixtyFramesBackgroundRunningAndNoScreenSleep) {
    boot();
    EXPECT_EQ(engine::Application::targetFrameRate(), 60);
    EXPECT_TRUE(engine::Application::runInBackground());
    EXPECT_EQ(engine::Screen::sleepTimeout(), engine::SleepTimeout::NeverSleep);
}

TEST_F(StartupTest, FirstFrameCachesRootsAndPreparesTheFramework) {
    CdnServer server;
    reportTo(server);
    boot();
    player->runFrame();
    for (const char* name : {"Main Camera", "UISceneCamera", "UISceneRoot", "UISceneContainer", "UICamera", "ExtraRoot",
                             "TimeLine"}) {
        auto found = ContainerUtil::getContainer(name, false);
        ASSERT_TRUE(found) << name;
        EXPECT_EQ(found->name(), name);
    }
    auto uiScene = ContainerUtil::getContainer("UISceneCamera", false);
    EXPECT_TRUE(uiScene->getComponent<engine::CameraRenderData>()->renderPostProcessing);
    EXPECT_TRUE(engine::GraphicsSettings::renderPipelineAsset()->setting("m_AdditionalLightShadowsSupported"));
    ASSERT_FALSE(device->addMethobCalls.empty());
    EXPECT_EQ(device->addMethobCalls.front(), std::make_pair(std::string("Init"), std::string()));
    EXPECT_TRUE(enter->sceneObject()->getComponent<OutLog>());
    EXPECT_TRUE(enter->sceneObject()->getComponent<HUDFPS>());
    EXPECT_TRUE(WindowMananger::getInstance()->initialised);
    // The first frame reports the start (1200) and the configuration request (1300); each is
    // its own request, so they may arrive in either order.
    auto reports = reportsAt(server, 2);
    std::sort(reports.begin(), reports.end());
    EXPECT_EQ(reports, (std::vector<int32_t>{1200, 1300}));
}

TEST_F(StartupTest, StepsRunInOrderAndFailedLoadsAdvanceLikeSuccesses) {
    CdnServer server;
    reportTo(server);
    boot();
    auto* loader = LoadManager::getInstance();
    // The configuration request finds no web server; its failure advances to step 2, which
    // asks for the resource path file; with no CDN it fails and the step advances.
    ASSERT_TRUE(runUntil([&] { return enter->initGameStep == 2 && enter->bLoadingInProgress; }));
    std::string resPath = UrlManager::GetServerRootFilePath("/res_path.txt");
    EXPECT_TRUE(loader->isLoading(resPath, DownCompleteDelegate::bind<&GameEnter::onResPathLoaded>(enter.get())));
    ASSERT_TRUE(runUntil([&] { return enter->initGameStep == 3; }));
    EXPECT_EQ(loader->errorCount(resPath), 1);
    // Step 3: login background; its failure opens the three login windows. The start-up
    // graph's backdrop widget asked for the same picture first and failed too.
    ASSERT_TRUE(runUntil([&] { return enter->initGameStep == 4; }));
    EXPECT_EQ(loader->errorCount("/images/loading/login_bg.jpg"), 2);
    Requests expected{{"LoginBgWindow", 1}, {"ClickEffectWindow", 1}, {"OperateAlertWindow", 1}};
    EXPECT_EQ(windows(), expected);
    for (const auto& [name, action] : expected) EXPECT_TRUE(WindowMananger::getInstance()->isWindowShowing(name)) << name;
    // Step 4: the UI font.
    ASSERT_TRUE(runUntil([&] { return enter->initGameStep == 5; }));
    EXPECT_EQ(loader->errorCount("/uiatlas/heiti_font.ab"), 1);
    // Step 5: no unpacking, so the update check runs; the catalogue fails to load and its
    // "Resource_Config_Init" still brings the chain to the script pack.
    ASSERT_TRUE(runUntil([&] { return enter->bEnterUpdateEnd; }));
    EXPECT_EQ(enter->initGameStep, 6);
    EXPECT_TRUE(enter->bLoadingInProgress);
    EXPECT_TRUE(LuaManager::getInstance()->loadRequested);
    EXPECT_EQ(ConfigManager::getInstance()->firstListRequests, 1);
    std::vector<int32_t> reports{1200, 1300, 1500, 1600, 1700};
    auto sent = reportsAt(server, reports.size());
    std::sort(sent.begin(), sent.end());  // each report is its own request
    EXPECT_EQ(sent, reports);
    EXPECT_TRUE(has(windows(), "LoadingScreenWindow", 1));
    // Later frames start nothing more.
    player->runFrames(5);
    EXPECT_EQ(enter->initGameStep, 6);
    EXPECT_EQ(ConfigManager::getInstance()->firstListRequests, 1);
}

TEST_F(StartupTest, KnownRootPathSkipsTheResourcePathFileAndBaseBecomesTheCdnRoot) {
    struct Case {
        std::string root;
        std::string after;
    };
    for (const Case& c : {Case{"/res2", "/res2"}, Case{"/base", ""}}) {
        TearDown();
        SetUp();
        SceneData::get().serverRootPath = c.root;
        boot();
        // Step 1's request fails (no web server); step 2 then finishes at once.
        ASSERT_TRUE(runUntil([&] { return enter->initGameStep >= 3; })) << c.root;
        EXPECT_EQ(enter->initGameStep, 3) << c.root;
        EXPECT_TRUE(LoadManager::getInstance()->waitingRequests().empty()) << c.root;
        EXPECT_TRUE(LoadManager::getInstance()->runningRequests().empty()) << c.root;
        EXPECT_EQ(SceneData::get().serverRootPath.value_or("?"), c.after) << c.root;
        player->runFrame();  // step 3 starts only now (beside the login music's bundle)
        int others = 0;
        for (const auto& r : LoadManager::getInstance()->runningRequests())
            others += r->url() != AudioDefine::LOGIN_WIN_BG_FILEPATH();
        EXPECT_EQ(others, 1) << c.root;
    }
}

TEST_F(StartupTest, StepNumbersAboveFiveRunNothing) {
    boot();
    player->runFrame();
    enter->initGameStep = 7;
    player->runFrames(3);
    EXPECT_EQ(enter->initGameStep, 7);
    EXPECT_TRUE(LoadManager::getInstance()->waitingRequests().empty());
    EXPECT_TRUE(LoadManager::getInstance()->runningRequests().empty());
}

TEST_F(StartupTest, HandOverWaitsForConfigurationAndBindingInEitherOrder) {
    for (bool configFirst : {true, false}) {
        TearDown();
        SetUp();
        // The configuration files stay loading; the test posts the end of phase 1 itself.
        ConfigManager::getInstance()->fileSource = [](int32_t, const std::string&, ConfigManager::FileDone) {
            return true;
        };
        // The script pack stays loading too; the test marks the binding complete itself.
        LuaManager::getInstance()->packSource = [](const std::string&, LuaManager::PackDone) { return true; };
        boot();
        ASSERT_TRUE(runUntil([&] { return enter->bEnterUpdateEnd; }));
        ASSERT_EQ(enter->initGameStep, 6);
        auto* loader = LoadManager::getInstance();
        loader->SetLoadingLimit(30, 30, 10, 10, 10, 10);
        auto* lua = LuaManager::getInstance();
        if (configFirst) {
            MsgUtil::callFunc("FIRST_CONFIG_LOADED");
            EXPECT_TRUE(enter->bWaitLuaInitComplete);
            EXPECT_FALSE(has(windows(), "Lua_StartWindow", 1));
            player->runFrame();
            EXPECT_FALSE(has(windows(), "Lua_StartWindow", 1));
            lua->isBind = true;
            player->runFrame();
        } else {
            lua->isBind = true;
            player->runFrame();
            EXPECT_FALSE(has(windows(), "Lua_StartWindow", 1));
            MsgUtil::callFunc("FIRST_CONFIG_LOADED");
        }
        auto w = windows();
        EXPECT_FALSE(enter->bWaitLuaInitComplete);
        EXPECT_TRUE(has(w, "LoadingScreenWindow", 2)) << configFirst;
        EXPECT_TRUE(has(w, "Lua_StartWindow", 1)) << configFirst;
        EXPECT_TRUE(has(w, "MapClickWindow", 1)) << configFirst;
        EXPECT_EQ(loader->loadingLimit, defaults()) << configFirst;
    }
}

TEST_F(StartupTest, LaterCatalogueEventOpensOnlyTheStartWindow) {
    boot();
    ASSERT_TRUE(runUntil([&] { return enter->bEnterUpdateEnd; }));
    LoadManager::getInstance()->SetLoadingLimit(30, 30, 10, 10, 10, 10);
    auto before = windows().size();
    MsgUtil::callFunc("Resource_Config_Init");
    auto w = windows();
    Requests added(w.begin() + static_cast<long>(before), w.end());
    Requests expected{{"LoadingScreenWindow", 2}, {"Lua_StartWindow", 1}};
    EXPECT_EQ(added, expected);
    EXPECT_EQ(LoadManager::getInstance()->loadingLimit, defaults());
    EXPECT_EQ(ConfigManager::getInstance()->firstListRequests, 1);
}

TEST_F(StartupTest, UpdateEndWithCatalogueReadyHandlesItWithoutAPost) {
    boot();
    int posts = 0;
    MsgUtil::addEventListener("Resource_Config_Init", funcDelegate([&posts](const std::any&) { ++posts; }));
    ASSERT_TRUE(runUntil([&] { return enter->bEnterUpdateEnd; }));
    EXPECT_EQ(posts, 1);
    MsgUtil::callFunc("UPDATE_END");
    EXPECT_EQ(posts, 1);
    EXPECT_TRUE(has(windows(), "Lua_StartWindow", 1));
}

TEST_F(StartupTest, FrameCallbacksDriveTheFrameworkInOrder) {
    boot();
    PoolManager::registPoolableType("Probe", 1);
    ASSERT_TRUE(PoolManager::returnPoolObject(std::make_shared<ProbePoolable>()));
    // A polled target request, looked at after a frame.
    auto holder = engine::SceneObject::create("finderProbe");
    engine::SceneObject::create("target", holder.get());
    auto* finder = GameFindObjMananger::instance();
    const float key = finder->findContainerTf(&holder->transform(), std::string("target"), std::nullopt, false, 0, 0);
    EXPECT_FALSE(finder->bFindedTarget(key));
    // A timer sees the fixed-step start time already set and the effect scheduler not yet run.
    // The scheduler's clock is the real time of its previous step.
    struct Seen {
        float startOffset, start, schedulerTime;
    };
    std::vector<Seen> seen;
    FrameTimerManager::getInstance()->add(
        "probe", -1.0f,
        OnTick0([&seen](float) {
            const float start = GlobalVar::v().frameStartTime;
            seen.push_back({start - engine::Time::realtimeSinceStartup(), start,
                            EffectManager::getInstance()->curTime()});
        }),
        -1);
    player->runFrames(7);  // 60 fps: the first frame takes no time, then 6 frames of 1/60 s give 5 fixed steps
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_FLOAT_EQ(EffectManager::getInstance()->curTime(), seen.back().start);
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_FLOAT_EQ(seen[i].startOffset, 0.0f);
        EXPECT_FLOAT_EQ(seen[i].schedulerTime, i == 0 ? 0.0f : seen[i - 1].start);
    }
    EXPECT_EQ(PoolManager::idleCount("Probe"), 1u);  // the frame's pool move ran
    EXPECT_EQ(Scene3DManager::instance()->frames, 7);
    EXPECT_EQ(TweenUtil::frames(), 7);
    EXPECT_TRUE(finder->bFindedTarget(key));
    EXPECT_TRUE(finder->pollingKeys().empty());
}

TEST_F(StartupTest, LowMemoryRunsItsThreeStagesOnThreeFrames) {
    boot();
    player->runFrame();
    auto* lua = LuaManager::getInstance();
    engine::Application::raiseLowMemory();
    EXPECT_EQ(lua->gcCount, 1);
    EXPECT_EQ(engine::GC::collections(), 0);
    // The loader's own release of unused assets ran on the first frame.
    auto unloads = engine::Resources::unloadRequests();
    player->runFrame();
    EXPECT_EQ(engine::GC::collections(), 1);
    EXPECT_EQ(engine::Resources::unloadRequests(), unloads);
    player->runFrame();
    EXPECT_EQ(engine::Resources::unloadRequests(), unloads + 1);
    player->runFrames(3);
    EXPECT_EQ(enter->routineCount(), 0u);
    // Every signal starts a routine of its own.
    engine::Application::raiseLowMemory();
    engine::Application::raiseLowMemory();
    EXPECT_EQ(lua->gcCount, 3);
    EXPECT_EQ(enter->routineCount(), 2u);
}

TEST_F(StartupTest, LoginMusicKeepsPlayingTheSameNameAndStopsOnAnEmptyOne) {
    boot();
    player->runFrame();
    enter->playLoginAudio(std::string("bgm_denglu"));
    auto first = GlobalVar::v().loginAudio;
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->loop());
    EXPECT_FLOAT_EQ(first->volume(), 0.0f);
    EXPECT_EQ(first->fadeType(), 1);
    EXPECT_FLOAT_EQ(first->endVolume, 1.0f);
    EXPECT_EQ(first->audioUrl(), "/audio/bgm_denglu.ab");
    enter->playLoginAudio(std::string("bgm_denglu"));
    EXPECT_EQ(GlobalVar::v().loginAudio, first);
    MsgUtil::callFunc("Audio_Login_Play");  // needs step 4's listeners
    ASSERT_TRUE(runUntil([&] { return enter->initGameStep >= 5; }));
    MsgUtil::callFunc("Audio_Login_Play");
    EXPECT_FALSE(GlobalVar::v().loginAudio);
    EXPECT_TRUE(first->disposed());
    enter->playLoginAudio(std::string("bgm_other"));
    ASSERT_TRUE(GlobalVar::v().loginAudio);
    EXPECT_NE(GlobalVar::v().loginAudio, first);
}

TEST_F(StartupTest, FpsUpdateClampsAndIsIgnoredBeforeTheScriptsAreReady) {
    boot();
    player->runFrames(2);
    auto hud = enter->sceneObject()->getComponent<HUDFPS>();
    ASSERT_TRUE(hud);
    EXPECT_EQ(hud->_curTargetFps, 60);
    MsgUtil::callFunc("FPS_UPDATE", std::any(std::string("5")));
    EXPECT_EQ(engine::Application::targetFrameRate(), 60);
    ConfigManager::getInstance()->firstConfigLoaded = 1;
    LuaManager::getInstance()->isBind = true;
    MsgUtil::callFunc("FPS_UPDATE", std::any(std::string("5")));
    EXPECT_EQ(engine::Application::targetFrameRate(), 12);
    MsgUtil::callFunc("FPS_UPDATE", std::any(std::string("30")));
    EXPECT_EQ(engine::Application::targetFrameRate(), 30);
    // Without an argument the normal rate applies: 30 when the constant is missing.
    engine::Application::setTargetFrameRate(45);
    hud->_curTargetFps = 45;
    MsgUtil::callFunc("FPS_UPDATE");
    EXPECT_EQ(engine::Application::targetFrameRate(), 30);
}

class ShellBoot : public engine::Behaviour {
    ENGINE_COMPONENT(CodeUpdateC)
public:
    bool callMethod(const std::string& m) override {
        called = m;
        return true;
    }
    std::string called;
};

TEST_F(StartupTest, OlderShellsLoadingWindowIsClosedAndItsComponentRemoved) {
    boot();
    auto shell = enter->sceneObject()->addComponent<ShellBoot>();
    ASSERT_TRUE(runUntil([&] { return enter->initGameStep >= 4; }));  // step 3 ends in closeShellWins
    EXPECT_EQ(shell->called, "closeLoadingWin");
    EXPECT_TRUE(shell->isDestroyed());
    EXPECT_FALSE(enter->sceneObject()->getComponent("CodeUpdateC"));
}

TEST_F(StartupTest, QuitDisposesInOrderAndUnhooksLowMemory) {
    boot();
    ASSERT_TRUE(runUntil([&] { return GlobalVar::v().loginAudio != nullptr; }));
    auto audio = GlobalVar::v().loginAudio;
    ASSERT_TRUE(audio);
    PoolManager::registPoolableType("Probe", 1);
    auto probe = std::make_shared<ProbePoolable>();
    ASSERT_TRUE(PoolManager::returnPoolObject(probe));
    auto widgetParent = engine::SceneObject::create("timelineWidgets");
    TimeLineUtil::getInstance()->InitDirector(widgetParent);
    player->quit();
    EXPECT_TRUE(audio->disposed());
    EXPECT_FALSE(GlobalVar::v().loginAudio);
    EXPECT_TRUE(GlobalVar::v().isAppQuit);
    EXPECT_TRUE(LuaManager::getInstance()->disposed);
    EXPECT_TRUE(probe->gone);  // the pool was emptied
    EXPECT_FALSE(PoolManager::hasPoolObject("Probe"));
    EXPECT_FALSE(TimeLineUtil::getInstance()->content());  // the timeline let go of its widget parent
    EXPECT_EQ(engine::Application::lowMemory().size(), 0u);
}

TEST_F(StartupTest, DestroyedGameEnterHearsNothingOfItsListenersSignalsOrPendingFont) {
    auto obj = FirstScene::build();
    // Held by its object only (not even weakly), so destroying it frees its memory and any
    // call into it would be a use after free.
    GameEnter* raw = obj->addComponent<GameEnter>().get();
    raw->loadGameFont();  // bus listeners and the font load
    const std::string font = "/uiatlas/heiti_font.ab";
    auto* loader = LoadManager::getInstance();
    EXPECT_TRUE(loader->isLoading(font, DownCompleteDelegate::bind<&GameEnter::onFontLoaded>(raw)));
    const int32_t uiState = PlayerData::uiShowState();

    engine::SceneObject::destroyImmediate(obj.get());
    obj.reset();
    raw = nullptr;
    for (const char* event : {"UI_SHOW_STATE", "CHECK_LIUHAI", "SCREEN_RESIZE", "Audio_Login_Play", "UPDATE_END",
                              "FILE_PACK_INIT", "Resource_Config_Init", "FIRST_CONFIG_LOADED"})
        MsgUtil::callFunc(event, std::any());
    engine::Application::lowMemory().emit();
    EXPECT_EQ(PlayerData::uiShowState(), uiState);
    EXPECT_EQ(engine::Application::lowMemory().size(), 0u);
    // The font load still ends (it fails here) with nobody left to tell; with the component
    // gone the loader is stepped by hand.
    ASSERT_TRUE(runUntil([&] {
        loader->OnFrame(0);
        return loader->errorCount(font) == 1;
    }));
    EXPECT_TRUE(loader->runningRequests().empty());
}

}  // namespace
