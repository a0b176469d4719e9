/*
 * Gives each test a freshly reset engine: SetUp clears the singletons, routes console output into
 * a list and builds the player on the fixture's clock, and TearDown takes these apart in reverse.
 * A derived fixture that overrides SetUp has to call this one before it makes objects. Tests move
 * time through the clock and frames through the player, then examine the captured console lines or
 * the log file.
 */
#pragma once
// A fresh engine with a manual clock, the console captured and a temporary persistent
// data folder; the zone is pinned to UTC.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cctype>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/Debug.h"
#include "engine/Player.h"
#include "engine/Singletons.h"
#include "support/TempDir.h"

struct ConsoleLine {
    engine::LogType type;
    std::string text;
};

class LogFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Singletons::destroyAll();
        setenv("TZ", "UTC", 1);
        tzset();
        engine::Debug::setSink([this](engine::LogType t, const std::string& s) { console.push_back({t, s}); });
        engine::Application::setPersistentDataPath(dir.string());
        player = std::make_unique<engine::Player>(clock);
    }

    void TearDown() override {
        player.reset();
        engine::Singletons::destroyAll();
        // Unset after the other teardown steps, so their output still lands in console; the sink
        // holds this fixture's address and must not outlive it.
        engine::Debug::setSink(nullptr);
    }

    std::filesystem::path logFile() const { return dir / "outLog.txt"; }

    /// The text is a date and time line "YYYY-MM-DD hh:mm:ss".
    static bool isDateTime(const std::string& s) {
        // A '0' stands for any digit and other characters must match exactly; ranges aren't
        // checked, so "9999-99-99 99:99:99" passes.
        static constexpr std::string_view kForm = "0000-00-00 00:00:00";
        if (s.size() != kForm.size()) return false;
        for (size_t i = 0; i < s.size(); ++i)
            if (kForm[i] == '0' ? !std::isdigit(static_cast<unsigned char>(s[i])) : s[i] != kForm[i]) return false;
        return true;
    }

    std::string readLogFile() const {
        // A missing file reads as an empty string, just like an empty one.
        std::ifstream in(logFile(), std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

    std::vector<std::string> consoleTexts(engine::LogType type) const {
        std::vector<std::string> out;
        for (auto& l : console)
            if (l.type == type) out.push_back(l.text);
        return out;
    }

    engine::ManualClock clock;
    std::unique_ptr<engine::Player> player;
    testsupport::TempDir temp{"corestate"};
    // Initialized from temp, so it has to stay declared after it.
    std::filesystem::path dir = temp.path();
    std::vector<ConsoleLine> console;
};
