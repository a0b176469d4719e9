// Start-up on the demo content: the script pack "main" comes from the app package through
// the loader, the binding runs on its timer, "addLuaWindow" is called, the first
// configuration phase loads and the start-up hands over to the scripts.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/GameEnter.h"
#include "core/MsgUtil.h"
#include "engine/Clock.h"
#include "engine/Debug.h"
#include "engine/Player.h"
#include "engine/SceneObject.h"
#include "engine/Singletons.h"
#include "engine/WebRequests.h"
#include "scene/FirstScene.h"
#include "script/ConfigManager.h"
#include "script/LanUtil.h"
#include "script/LuaManager.h"
#include "support/AppPackage.h"
#include "support/TempDir.h"
#include "support/WindowRequestLog.h"
#include "ui/windows/WindowMananger.h"

namespace {

class DemoStartupTest : public ::testing::Test {
protected:
    testsupport::TempDir dataDir{"startup-data"};  // the persistent data folder

    void SetUp() override {
        engine::Singletons::destroyAll();
        engine::Debug::silence();
        player = std::make_unique<engine::Player>(clock);
        player->setAdvanceClockPerFrame(true);
        packageBuilt = useAppPackage(RPG_DEMO_APP_PACKAGE, dataDir.path().string());
    }
    void TearDown() override {
        engine::SceneObject::destroyAllRoots();
        player.reset();
        engine::Singletons::destroyAll();
        engine::Debug::setSink(nullptr);
    }
    bool opened(const std::string& name) {
        return log && log->has(name, 1);
    }

    std::unique_ptr<WindowRequestLog> log;
    engine::ManualClock clock;
    std::unique_ptr<engine::Player> player;
    bool packageBuilt = false;
};

TEST_F(DemoStartupTest, PackFromTheAppPackageBindsAndStartUpHandsOver) {
    ASSERT_TRUE(packageBuilt) << "demo content not built";
    log = std::make_unique<WindowRequestLog>();
    FirstScene::build()->addComponent<GameEnter>();
    for (int i = 0; i < 300 && !opened("MapClickWindow"); ++i) {
        engine::WebRequests::waitForActivity(5);
        player->runFrame();
    }
    auto* host = LuaManager::getInstance();
    EXPECT_TRUE(host->checkLoadCompleted("main"));
    EXPECT_TRUE(host->isBind);
    EXPECT_TRUE(ConfigManager::getInstance()->bLoadedFirstConfig());
    EXPECT_EQ(LanUtil::getValue(105030), "Loading configuration");
    EXPECT_TRUE(opened("Lua_StartWindow"));
    EXPECT_TRUE(opened("MapClickWindow"));
    // The scripts' beats run once bound.
    player->runFrames(3);
    host->lua->doString("function framesSeen() return frames end");
    EXPECT_GT(host->lua->callGlobal<int>("framesSeen"), 0);
}

}  // namespace
