#pragma once
// The update tests that talk HTTP: UpdateTest plus a frame loop on a manual clock, an app
// package and a data folder of their own, and a loopback CDN / web server.
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "UpdateFixture.h"
#include "core/FrameTimerManager.h"
#include "engine/Clock.h"
#include "engine/Player.h"
#include "engine/WebRequest.h"
#include "engine/WebRequests.h"
#include "support/CdnServer.h"

class WebTest : public UpdateTest {
protected:
    void SetUp() override {
        UpdateTest::SetUp();
        root = std::filesystem::temp_directory_path() /
               ("update-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "app");
        std::filesystem::create_directories(root / "data");
        std::filesystem::copy_file(std::string(RPG_UPDATE_FIXTURES) + "/app-package/settings.json",
                                   root / "app" / "settings.json");
        engine::Application::setStreamingAssetsPath((root / "app").string());
        engine::Application::setPersistentDataPath((root / "data").string());
        player = std::make_unique<engine::Player>(clock);
        ASSERT_TRUE(server.start());
    }
    void TearDown() override {
        server.stop();
        player.reset();
        UpdateTest::TearDown();
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    /// One frame: transfers advance, then the timer list ticks.
    void frame() {
        player->runFrame();
        FrameTimerManager::getInstance()->frameHandle();
    }
    /// Frames (clock moving `step` seconds each) until `done`; false after `max` frames.
    bool pump(const std::function<bool()>& done, double step = 0.02, int max = 500) {
        for (int i = 0; i < max && !done(); ++i) {
            engine::WebRequests::waitForActivity(5);
            clock.advance(step);
            frame();
        }
        return done();
    }
    void writeData(const std::string& rel, const std::string& bytes) {
        auto p = root / "data" / rel;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << bytes;
    }

    std::filesystem::path root;
    engine::ManualClock clock;
    std::unique_ptr<engine::Player> player;
    CdnServer server;
};
