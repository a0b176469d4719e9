/*
 * Gives each platform test a small process of its own. SetUp drops the singletons, makes an app
 * and a data folder, points the engine at them and installs the clock, player, device and log
 * sink; TearDown takes these down and deletes the folder. In between, a test can call restart,
 * which drops the singletons and sets the paths, settings and sink again over the same folders, so
 * it can tell what reached the files from what was only in memory.
 */
#pragma once
// Fresh singletons, a scripted phone, a frame loop on a manual clock, an app package and a
// persistent data folder of the test's own (real preference files), and a captured log.
#include <gtest/gtest.h>
#include <unistd.h>

#include <any>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "android/MainThreadQueue.h"
#include "android/ScriptedDevice.h"
#include "core/LogManager.h"
#include "core/MsgUtil.h"
#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/Debug.h"
#include "engine/Player.h"
#include "engine/Singletons.h"
#include "update/AppSettings.h"

class PlatformTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Singletons::destroyAll();
        android::MainThreadQueue::clear();
        // The process id separates test processes running side by side, and the serial separates
        // tests within one process: the second test of process 4321 gets platform-4321-2.
        static int serial = 0;
        dir = std::filesystem::temp_directory_path() /
              ("platform-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "app");
        std::filesystem::create_directories(dir / "data");
        // Must be written before usePackage, whose AppSettings::load runs against this folder.
        std::ofstream(dir / "app" / AppSettings::FILE_NAME) << R"({"ProtectedStorage.keyFile": "protected.key"})";
        usePackage();
        clock.setUnixTime(1700000000);
        player = std::make_unique<engine::Player>(clock);
        android::ScriptedDevice::install(device);
        captureLog();
        LogManager::setOpenDebugLog(true);
    }
    void TearDown() override {
        android::ScriptedDevice::install(nullptr);
        android::MainThreadQueue::clear();
        player.reset();
        engine::Singletons::destroyAll();
        // The sink captures this fixture, so it has to go before the object does. It goes after
        // destroyAll, so lines logged during that call are still caught.
        engine::Debug::setSink(nullptr);
        engine::Application::setStreamingAssetsPath("");
        engine::Application::setPersistentDataPath("");
        std::filesystem::remove_all(dir);
    }
    /// As after a restart of the process: fresh singletons over the same files.
    void restart() {
        // The captured lines are kept, so logged also matches text from before the restart. A test
        // that needs only the later lines clears them itself.
        engine::Singletons::destroyAll();
        usePackage();
        captureLog();
    }
    void usePackage() {
        engine::Application::setStreamingAssetsPath((dir / "app").string());
        engine::Application::setPersistentDataPath((dir / "data").string());
        AppSettings::load();
    }
    void captureLog() {
        engine::Debug::setSink([this](engine::LogType, const std::string& text) { lines.push_back(text); });
    }
    bool logged(const std::string& part) const {
        for (const auto& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    /// Every text argument of the event's posts, in order.
    std::shared_ptr<std::vector<std::string>> listen(const std::string& event) {
        // The delegate holds its own reference, so the vector stays valid for posts that come
        // after the test has let go of its copy.
        auto seen = std::make_shared<std::vector<std::string>>();
        MsgUtil::addEventListener(event, funcDelegate([seen](const std::any& a) {
                                      // The pointer form of any_cast gives null for another type
                                      // instead of throwing, so a post without text still counts
                                      // as one entry.
                                      auto* s = std::any_cast<std::string>(&a);
                                      seen->push_back(s ? *s : "<none>");
                                  }));
        return seen;
    }

    std::filesystem::path dir;
    engine::ManualClock clock;
    std::unique_ptr<engine::Player> player;
    std::shared_ptr<android::ScriptedDevice> device = std::make_shared<android::ScriptedDevice>();
    std::vector<std::string> lines;
};
