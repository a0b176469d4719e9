#pragma once
// Start-up on the fixture app package (tests/fixtures/config_views, built by mkdemo): the
// script pack and the first configuration phase come from the package folder through the
// loader, exactly as at start-up, and the tests start the second phase when they need it.
// The fixture's read globals count their calls, so a test can tell how many script calls
// a view made.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/GameEnter.h"
#include "engine/Clock.h"
#include "engine/Debug.h"
#include "engine/Player.h"
#include "engine/SceneObject.h"
#include "engine/Singletons.h"
#include "engine/WebRequests.h"
#include "luabind/LuaError.h"
#include "scene/FirstScene.h"
#include "script/ConfigManager.h"
#include "script/LuaManager.h"
#include "support/AppPackage.h"
#include "support/TempDir.h"

class ViewsFixture : public ::testing::Test {
protected:
    testsupport::TempDir dataDir{"views-data"};  // the persistent data folder (the out log lands there)

    void SetUp() override {
        engine::Singletons::destroyAll();
        engine::Debug::setSink([this](engine::LogType, const std::string& s) { console.push_back(s); });
        player = std::make_unique<engine::Player>(clock);
        player->setAdvanceClockPerFrame(true);
        ASSERT_TRUE(useAppPackage(RPG_CONFIG_VIEWS_PACKAGE, dataDir.path().string())) << "fixture package not built";
        FirstScene::build()->addComponent<GameEnter>();
        auto* cm = ConfigManager::getInstance();
        runUntil([&] { return cm->bLoadedFirstConfig() && LuaManager::getInstance()->isBind; });
        ASSERT_TRUE(cm->bLoadedFirstConfig() && LuaManager::getInstance()->isBind) << "start-up did not hand over";
    }
    void TearDown() override {
        engine::SceneObject::destroyAllRoots();
        player.reset();
        engine::Singletons::destroyAll();
        engine::Debug::setSink(nullptr);
    }

    /// The scripts start the second configuration phase; runs frames until it has loaded.
    void loadSecondPhase() {
        auto* cm = ConfigManager::getInstance();
        cm->loadOtherConfig();
        runUntil([&] { return cm->hasLoaded; });
        ASSERT_TRUE(cm->hasLoaded) << "second configuration phase did not end";
    }

    template <class Done>
    void runUntil(Done done) {
        for (int i = 0; i < 600 && !done(); ++i) {
            engine::WebRequests::waitForActivity(5);
            player->runFrame();
        }
    }

    /// Calls of the read globals so far (of one global, or of all four).
    int64_t readCalls() { return LuaManager::getInstance()->lua->callGlobal<int64_t>("readCallTotal"); }
    int64_t readCalls(const std::string& global) {
        return LuaManager::getInstance()->lua->callGlobal<int64_t>("readCallsOf", global);
    }

    /// Runs Lua text in the host's state; fails the test on a Lua error.
    void lua(const std::string& code) {
        try {
            LuaManager::getInstance()->lua->doString(code, "=test");
        } catch (const luabind::LuaError& e) {
            FAIL() << e.what() << "\n" << e.traceback();
        }
    }
    /// The text of the error a Lua snippet raises ("" when it runs).
    std::string luaError(const std::string& code) {
        try {
            LuaManager::getInstance()->lua->doString(code, "=test");
        } catch (const luabind::LuaError& e) {
            return e.what();
        }
        return "";
    }

    /// Console lines that contain `text`.
    size_t consoleCount(const std::string& text) const {
        return static_cast<size_t>(std::count_if(
            console.begin(), console.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; }));
    }

    engine::ManualClock clock;
    std::unique_ptr<engine::Player> player;
    std::vector<std::string> console;
};

/// A fixture whose tests all run after both configuration phases.
class LoadedViewsFixture : public ViewsFixture {
protected:
    void SetUp() override {
        ViewsFixture::SetUp();
        if (HasFatalFailure()) return;
        loadSecondPhase();
    }
};
