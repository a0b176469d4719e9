#pragma once
// A fresh singleton registry, a manual clock driving a Player, and helpers to build the
// script host's state on an in-memory chunk store and to bind it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/FrameTimerManager.h"
#include "engine/Clock.h"
#include "engine/Player.h"
#include "engine/Singletons.h"
#include "luabind/BindingRegistry.h"
#include "luabind/LuaError.h"
#include "script/LuaManager.h"

class HostFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Singletons::destroyAll();
        player = std::make_unique<engine::Player>(clock);
        host = LuaManager::getInstance();
    }
    void TearDown() override {
        engine::Singletons::destroyAll();
        player.reset();
    }

    /// Builds the state with `boot` as the binding layer's start-up chunk.
    void build(const std::string& boot) {
        host->onDecompress(luabind::LuaState::START_CHUNK_NAME, boot);
        host->buildLua();
    }
    /// Builds and binds completely in one timer run (the clock does not move).
    void buildAndBind(const std::string& boot) {
        build(boot);
        host->onLuaUpdate(0);
        ASSERT_TRUE(host->isBind);
    }
    /// Runs Lua text in the host's state; fails the test on a Lua error.
    void run(const std::string& code) {
        try {
            host->lua->doString(code, "=test");
        } catch (const luabind::LuaError& e) {
            FAIL() << e.what() << "\n" << e.traceback();
        }
    }
    template <class R>
    R eval(const std::string& expr) {
        run("__result = " + expr);
        return host->lua->callGlobal<R>("__get_result");
    }
    void defineResultGetter() { run("function __get_result() return __result end"); }

    engine::ManualClock clock;
    std::unique_ptr<engine::Player> player;
    LuaManager* host = nullptr;
};
