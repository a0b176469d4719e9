#pragma once
// Boots what a load needs: a fresh singleton registry, a frame loop on a manual clock, an
// app-package folder and a data folder of its own, and a loopback CDN.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "LoopbackCdn.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Player.h"
#include "engine/Singletons.h"
#include "engine/WebRequests.h"
#include "resources/LoadManager.h"
#include "update/AutoUpdateManager.h"
#include "update/SceneData.h"
#include "support/Pump.h"
#include "update/UrlManager.h"

class LoaderFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Singletons::destroyAll();
        engine::Debug::silence();
        root = std::filesystem::temp_directory_path() /
               ("loader-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "app" / "muResources");
        std::filesystem::create_directories(root / "data");
        engine::Application::setStreamingAssetsPath((root / "app").string());
        engine::Application::setPersistentDataPath((root / "data").string());
        player = std::make_unique<engine::Player>(clock);
        player->setAdvanceClockPerFrame(true);
        SceneData::get().cdn_server = cdn.host();
        UrlManager::FIX_HTTP() = "http://";
        loader = LoadManager::getInstance();
    }
    void TearDown() override {
        player.reset();
        engine::Singletons::destroyAll();
        engine::Debug::setSink(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }

    /// Later resolutions go to the CDN (the package and local lists have been read).
    void useCdn() { AutoUpdateManager::getInstance()->bInitInlayAndLocalFileList = true; }
    void putInPackage(const std::string& path, const std::string& bytes) {
        auto p = root / "app" / ("muResources" + path);
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << bytes;
    }
    /// One frame of the loop with the loader's step, as the start-up component runs it.
    void frame() {
        player->runFrame();
        loader->OnFrame(0);
    }
    /// Frames until `done`, waiting briefly for the network between frames; false after `max`.
    bool pump(const std::function<bool()>& done, int max = 400) {
        return pumpFrames([this] { frame(); }, done, max);
    }

    LoopbackCdn cdn;
    std::filesystem::path root;
    engine::ManualClock clock;
    std::unique_ptr<engine::Player> player;
    LoadManager* loader = nullptr;
};
