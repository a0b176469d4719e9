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
        temp = std::make_unique<testsupport::TempDir>("net_test");
        dir = temp->path();
        engine::Application::setStreamingAssetsPath(dir.string());
        LogManager::setOpenDebugLog(false);
        NetSettings::get().preCrcBytes = kPre;
        listen(EventsDefine::SOCKET_CONNECTFAIL_TIPS);
        listen(EventsDefine::CONNECT_SUCCESS);
        listen(EventsDefine::CONNECT_FAIL);
    }
    void TearDown() override {
        engine::Singletons::destroyAll();
        temp.reset();
    }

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

    std::unique_ptr<testsupport::TempDir> temp;
    std::filesystem::path dir;
    std::vector<std::string> events;
    std::vector<std::any> args;
};
