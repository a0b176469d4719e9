#pragma once
// A fresh singleton registry, a frame loop on a manual clock and a Lua state with the engine
// and media classes bound. frame(dt) moves the clock, runs one frame and the tween pass, as
// the start-up component does after every frame.
#include <gtest/gtest.h>

#include <any>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "android/ScriptedDevice.h"
#include "core/FrameTimerManager.h"
#include "core/MsgUtil.h"
#include "engine/Debug.h"
#include "engine/Player.h"
#include "engine/SceneObject.h"
#include "engine/Singletons.h"
#include "media/MediaBindings.h"
#include "media/TweenUtil.h"
#include "script/engine/EngineBindings.h"
#include "support/BoundLua.h"

class MediaFixture : public ::testing::Test {
protected:
    /// The phone: it holds the runtime permissions.
    std::shared_ptr<android::ScriptedDevice> device = std::make_shared<android::ScriptedDevice>();
    void SetUp() override {
        engine::Singletons::destroyAll();
        engine::Debug::setSink([this](engine::LogType, const std::string& text) {
            logs.push_back(text);
        });
        player = std::make_unique<engine::Player>(clock);
        player->runFrame();
        android::ScriptedDevice::install(device);
    }
    void TearDown() override {
        android::ScriptedDevice::install(nullptr);
        lua.reset();
        engine::SceneObject::destroyAllRoots();
        player.reset();
        engine::Singletons::destroyAll();
        engine::Debug::setSink(nullptr);
    }
    BoundLua& L() {
        if (!lua) lua = std::make_unique<BoundLua>(std::vector<BoundLua::Queue>{EngineBindings::queue, MediaBindings::queue});
        return *lua;
    }
    void frame(double dt) {
        clock.advance(dt);
        player->runFrame();
        FrameTimerManager::getInstance()->frameHandle();
        TweenUtil::onEnterFrame(0);
    }
    /// Frames of dt until `seconds` have passed.
    void run(double seconds, double dt = 0.01) {
        for (double t = 0; t < seconds - 1e-9; t += dt) frame(dt);
    }
    /// Every post of the event, its argument as given.
    std::vector<std::any>& listen(const std::string& event) {
        auto& out = posts[event];
        MsgUtil::addEventListener(event, funcDelegate([&out](const std::any& a) { out.push_back(a); }));
        return out;
    }

    engine::ManualClock clock;
    std::unique_ptr<engine::Player> player;
    std::unique_ptr<BoundLua> lua;
    std::vector<std::string> logs;
    std::map<std::string, std::vector<std::any>> posts;
};
