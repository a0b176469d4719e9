#pragma once
// Fresh singletons, the fixture app package and a captured log for the update tests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/LogManager.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Singletons.h"

class UpdateTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Singletons::destroyAll();
        engine::Application::setStreamingAssetsPath(std::string(RPG_UPDATE_FIXTURES) + "/app-package");
        engine::Application::setPersistentDataPath("/data/user");
        captureLog();
        LogManager::setOpenDebugLog(true);
    }
    /// Collects engine log lines into `lines` (the sink is engine state, so a test that resets
    /// the singletons calls this again).
    void captureLog() {
        engine::Debug::setSink([this](engine::LogType, const std::string& text) { lines.push_back(text); });
    }
    void TearDown() override {
        engine::Singletons::destroyAll();
        engine::Debug::setSink(nullptr);
        engine::Application::setStreamingAssetsPath("");
        engine::Application::setPersistentDataPath("");
    }
    /// Some captured line contains the text.
    bool logged(const std::string& part) const {
        for (const auto& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> lines;
};
