#pragma once
// Fixture of the web, bundle and texture tests: a fresh engine, a Player on a manual clock,
// log lines captured, and a bounded pump that runs frames until a request is done.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/Debug.h"
#include "engine/Player.h"
#include "engine/Singletons.h"
#include "engine/WebRequest.h"
#include "engine/WebRequests.h"

class EngineWebTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Singletons::destroyAll();
        engine::Debug::setSink([this](engine::LogType t, const std::string& text) {
            if (t == engine::LogType::Error) errors.push_back(text);
        });
        player = std::make_unique<engine::Player>(clock);
    }
    void TearDown() override {
        player.reset();
        engine::Singletons::destroyAll();
        engine::Debug::setSink(nullptr);
    }

    /// Runs frames until `done` holds; network waits are bounded to 10 s of wall time.
    bool pumpUntil(const std::function<bool()>& done, double stepSeconds = 0.02) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            engine::WebRequests::waitForActivity(20);
            clock.advance(stepSeconds);
            player->runFrame();
        }
        return true;
    }
    bool pump(const std::shared_ptr<engine::WebRequest>& r) {
        return pumpUntil([&] { return r->isDone(); });
    }

    static std::vector<uint8_t> readFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    static std::string asText(const std::vector<uint8_t>& b) { return std::string(b.begin(), b.end()); }

    engine::ManualClock clock;
    std::unique_ptr<engine::Player> player;
    std::vector<std::string> errors;
};
