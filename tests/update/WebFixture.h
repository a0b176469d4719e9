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
#include "platform/SDKInfo.h"
#include "support/CdnServer.h"

#include <nlohmann/json.hpp>
#include <vector>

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
    /// n bytes of a pattern that shows where a piece came from.
    static std::string bytes(size_t n) {
        std::string s(n, 0);
        for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>('a' + i % 23);
        return s;
    }
    static std::string readFile(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    /// Sends the channel event reports to this server's "/channel".
    void useChannelReports() {
        SDKInfo::setGame_tag("gt");
        SDKInfo::setChannelPhpPostUrl(server.url("/channel"));
        SDKInfo::setChannelPhpMd5Key("key");
    }
    /// The channel report bodies of the event that reached the server, waiting for `count`.
    std::vector<nlohmann::json> channelReports(const std::string& event, size_t count, int maxFrames = 500) {
        std::vector<nlohmann::json> out;
        pump(
            [&] {
                out.clear();
                for (const auto& req : server.requests()) {
                    if (req.path != "/channel") continue;
                    auto j = nlohmann::json::parse(req.body, nullptr, false);
                    if (j.is_object() && j.value("event", "") == event) out.push_back(j);
                }
                return out.size() >= count;
            },
            0.02, maxFrames);
        return out;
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
