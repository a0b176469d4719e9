#pragma once
// Shared set-up of the connection tests: a clean registry, a fixed checksum prefix, a
// temporary app package folder, and a recorder of the connection's bus events.
#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <string>
#include <vector>

#include "core/EventsDefine.h"
#include "core/LogManager.h"
#include "core/MsgUtil.h"
#include "engine/Application.h"
#include "engine/Singletons.h"
#include "net/NetSettings.h"
#include "support/TempDir.h"

class NetFixture : public ::testing::Test {
protected:
    static constexpr std::array<uint8_t, 3> kPre{'q', '7', 'Z'};

    void SetUp() override {
        engine::Singletons::destroyAll();
        engine::Application::setStreamingAssetsPath(dir.string());
        LogManager::setOpenDebugLog(false);
        NetSettings::get().preCrcBytes = kPre;
        listen(EventsDefine::SOCKET_CONNECTFAIL_TIPS);
        listen(EventsDefine::CONNECT_SUCCESS);
        listen(EventsDefine::CONNECT_FAIL);
    }
    void TearDown() override { engine::Singletons::destroyAll(); }

    /// Records every post of the event as its name.
    void listen(const std::string& name) {
        MsgUtil::addEventListener(name, funcDelegate([this, name](const std::any& a) {
                                      events.push_back(name);
                                      args.push_back(a);
                                  }));
    }
    size_t count(const std::string& name) const {
        size_t n = 0;
        for (auto& e : events) n += e == name;
        return n;
    }

    testsupport::TempDir temp{"net_test"};
    std::filesystem::path dir = temp.path();
    std::vector<std::string> events;
    std::vector<std::any> args;
};
