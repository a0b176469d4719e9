/*
 * Writes a settings.json into a temporary directory and checks which values NetSettings takes from
 * it and when it stays with its defaults. The first test goes through the shared instance and on
 * to a Connection; the others load local objects, so they do not depend on when the shared one was
 * first used.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Singletons.h"
#include "net/Connection.h"
#include "net/NetSettings.h"

namespace {

class NetSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Singletons::destroyAll();
        // The test's name is part of the path, so different tests running at the same time do not
        // share a file.
        dir = std::filesystem::temp_directory_path() /
              ("net_settings_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        engine::Singletons::destroyAll();
        std::filesystem::remove_all(dir);
    }
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before a load reads it.
    void write(const std::string& json) { std::ofstream(dir / "settings.json") << json; }
    std::filesystem::path dir;
};

TEST_F(NetSettingsTest, ReadFromTheAppPackageOnFirstUse) {
    write(R"({"preCrcBytes": "6b3A52", "connectTimeoutMs": 1500, "maxPacketBytes": 4096})");
    // The path must be set before the first get(), because that call reads the file.
    engine::Application::setStreamingAssetsPath(dir.string());
    auto& s = NetSettings::get();
    // The hex digits are read in pairs and in either case: "6b", "3A", "52".
    EXPECT_EQ(s.preCrcBytes, (std::array<uint8_t, 3>{0x6B, 0x3A, 0x52}));
    EXPECT_TRUE(s.preCrcBytesSet);
    EXPECT_EQ(s.connectTimeoutMs, 1500);
    EXPECT_EQ(s.maxPacketBytes, 4096);
    Connection c(Connection::MAIN_SOCKET);
    EXPECT_EQ(c.preCrcBytes, s.preCrcBytes);
}

TEST_F(NetSettingsTest, MalformedValuesKeepTheDefaults) {
    for (const std::string& json : std::vector<std::string>{R"({"preCrcBytes": "6B3A5", "connectTimeoutMs": -1})",
                             R"({"preCrcBytes": "6B3A5G", "connectTimeoutMs": "fast"})",
                             R"({"preCrcBytes": 7})", "not json", "{}",
                             // nested far too deep: damaged as a whole, the good members too
                             R"({"preCrcBytes": "6b3A52", "connectTimeoutMs": 1500, "x": )" + std::string(100000, '[') +
                                 std::string(100000, ']') + "}"}) {
        // Shortened because the nested case is over 200,000 characters long and would flood a
        // failure message.
        const std::string shown = json.substr(0, 60);
        write(json);
        // A new object per input, so values from one round cannot hide a failure in the next.
        NetSettings s;
        s.load((dir / "settings.json").string());
        EXPECT_FALSE(s.preCrcBytesSet) << shown;
        EXPECT_EQ(s.preCrcBytes, (std::array<uint8_t, 3>{0, 0, 0})) << shown;
        EXPECT_EQ(s.connectTimeoutMs, NetSettings::DEFAULT_CONNECT_TIMEOUT_MS) << shown;
        EXPECT_EQ(s.maxPacketBytes, NetSettings::DEFAULT_MAX_PACKET_BYTES) << shown;
    }
}

TEST_F(NetSettingsTest, DemoPackageSetsThePrefix) {
    NetSettings s;
    s.load(std::string(RPG_SOURCE_DIR) + "/demo/app-package/settings.json");
    EXPECT_TRUE(s.preCrcBytesSet);
}

}  // namespace
