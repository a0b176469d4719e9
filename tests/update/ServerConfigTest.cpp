// Server, channel and device values: address finishing, channel id, sub-package sign,
// notch heights, crash reporting and the local-test defaults.
#include <unistd.h>

#include <filesystem>

#include "UpdateFixture.h"
#include "platform/PlayerPrefsUtil.h"
#include "ui/windows/WindowMananger.h"
#include "update/AppSettings.h"
#include "update/PhpDefineData.h"
#include "update/SceneData.h"
#include "update/ServerConfig.h"
#include "update/UrlManager.h"

namespace {

// Addresses, ids and switches are set through ServerConfig or directly in SceneData, and the
// finished values are read back. The two share storage: what is written through one is seen
// through the other. Several values depend on others, such as the channel id on the market and the
// sub-package sign on the channel id, so the tests set the source first and read the result
// afterwards. resetServer and the sub-package sign also keep state between calls, which is why
// some tests call them repeatedly.
class ServerConfigTest : public UpdateTest {};

TEST_F(ServerConfigTest, ResetServerFillsTheChannelAndPrefixesTheSchemeOnce) {
    auto& sd = SceneData::get();
    sd._channelID = "7";
    sd.cdn_server = "cdn.example.net/{1}/";
    sd.center_server = "https://center.example.net/{1}";
    ServerConfig::resetServer();
    EXPECT_EQ(sd.cdn_server, "http://cdn.example.net/7/");
    EXPECT_EQ(sd.center_server, "https://center.example.net/7");
    // The prefix is used up by the first call. With FIX_HTTP empty, later calls have nothing to
    // put in front, and repeating resetServer leaves the addresses as they are.
    EXPECT_EQ(UrlManager::FIX_HTTP(), "");
    ServerConfig::resetServer();
    EXPECT_EQ(sd.cdn_server, "http://cdn.example.net/7/");
    // A template given after the first call is only filled.
    sd.cdn_server = "cdn2/{1}";
    ServerConfig::resetServer();
    EXPECT_EQ(sd.cdn_server, "cdn2/7");
}

TEST_F(ServerConfigTest, ResetServerUsesThePackagePrefixAndTheMarketWithoutChannelId) {
    auto& sd = SceneData::get();
    // No channel id is set, so the market number takes its place in {1}: "cdn/{1}" becomes
    // "cdn/50001" behind the prefix.
    sd.market = 50001;
    sd.cdn_server = "cdn/{1}";
    UrlManager::FIX_HTTP() = "https://";
    ServerConfig::resetServer();
    EXPECT_EQ(sd.cdn_server, "https://cdn/50001");
}

TEST_F(ServerConfigTest, ChannelIdFallsBackToTheMarket) {
    // With neither a channel id nor a market set, the id is still the text "0", never empty, and
    // the sign follows it.
    EXPECT_EQ(ServerConfig::ChannelID(), "0");
    EXPECT_EQ(ServerConfig::subPackageSign(), "0");
    ServerConfig::setChannelID(std::string("12"));
    EXPECT_EQ(ServerConfig::ChannelID(), "12");
    // An empty channel id counts as missing, the same as one never set, so the market is used
    // again.
    ServerConfig::setChannelID(std::string(""));
    SceneData::get().market = 3;
    EXPECT_EQ(ServerConfig::ChannelID(), "3");
}

TEST_F(ServerConfigTest, SubPackageSignAppendsTheMembersOfAJsonObject) {
    SceneData::get()._channelID = "12";
    struct Case {
        std::optional<std::string> value;
        std::string sign;
    };
    // A JSON object adds each name and value behind the channel id, joined by "_", in the order
    // they are written: b before a gives "12_b_x_a_1". Anything else, whether a number, an array,
    // damaged text or no value, leaves the bare id and raises no error.
    const Case cases[] = {
        {std::string("{\"a\":1,\"b\":\"x\"}"), "12_a_1_b_x"},
        {std::string("{\"b\":\"x\",\"a\":1}"), "12_b_x_a_1"},
        {std::string("0"), "12"},
        {std::string(""), "12"},
        {std::nullopt, "12"},
        {std::string("[1,2]"), "12"},
        {std::string("{broken"), "12"},
    };
    for (const auto& c : cases) {
        // Setting a sign replaces the one computed for the case before, so the cases do not run
        // into each other.
        ServerConfig::setSubPackageSign(c.value);
        EXPECT_EQ(ServerConfig::subPackageSign(), c.sign) << c.value.value_or("(null)");
    }
    EXPECT_TRUE(logged("subPackageSign = 12"));
}

TEST_F(ServerConfigTest, SubPackageSignIsComputedOnceFromTheStoredSign) {
    SceneData::get()._channelID = "12";
    SceneData::get().subPackageSign = "sub9";
    EXPECT_EQ(ServerConfig::subPackageSign(), "sub9");
    // The first read keeps its result. A later change of the stored field is not picked up, so
    // code that needs a new sign has to go through setSubPackageSign.
    SceneData::get().subPackageSign = "other";
    EXPECT_EQ(ServerConfig::subPackageSign(), "sub9");
}

TEST_F(ServerConfigTest, NotchHeightsOtherThanZeroMakeTheWindowManagerFitAgain) {
    auto* wm = WindowMananger::getInstance();
    using Setter = void (*)(int32_t);
    const Setter setters[] = {&ServerConfig::setSdkLiuhaiHight, &ServerConfig::setConfigLiuhaiHight,
                              &ServerConfig::setConfigBottomHight};
    for (Setter set : setters) {
        // The size is restored on each pass, because the previous setter has left it at zero.
        wm->curScreenWidth = 720;
        wm->curScreenHeight = 1280;
        set(0);
        EXPECT_EQ(wm->curScreenWidth, 720);
        set(44);
        // A width and height of zero no longer match any real screen, which is how the window
        // manager is made to fit again. Setting 0 above left 720 in place.
        EXPECT_EQ(wm->curScreenWidth, 0);
        EXPECT_EQ(wm->curScreenHeight, 0);
    }
    EXPECT_EQ(ServerConfig::sdkLiuhaiHight(), 44);
    EXPECT_EQ(ServerConfig::configLiuhaiHight(), 44);
    EXPECT_EQ(ServerConfig::values().configBottomHight, 44);
    EXPECT_TRUE(logged("ServerConfig.configLiuhaiHight = 44"));
}

TEST_F(ServerConfigTest, CrashReportingNeedsAnAppIdAndIsOffOnTheReviewServer) {
    EXPECT_FALSE(ServerConfig::bOpenBugly());
    ServerConfig::buglyAppId() = "app-1";
    EXPECT_TRUE(ServerConfig::bOpenBugly());
    // The review server switch wins over the app id, which is still set here.
    PhpDefineData::bTishenServer() = true;
    EXPECT_FALSE(ServerConfig::bOpenBugly());
}

TEST_F(ServerConfigTest, LocalTestDefaultsComeFromTheSettingsFile) {
    // The preferences are a real file: give them a folder of their own.
    const auto prefsDir = std::filesystem::temp_directory_path() / ("prefs-" + std::to_string(::getpid()));
    std::filesystem::create_directories(prefsDir);
    engine::Application::setPersistentDataPath(prefsDir.string());
    PlayerPrefsUtil::instance()->SetString("USERID", "u42");
    ServerConfig::initLocalTest();
    auto& sd = SceneData::get();
    EXPECT_EQ(sd.userID, "u42");
    // The addresses, ip and key are compared with the settings file itself, so editing that file
    // does not break the test. The values below are fixed in the code.
    EXPECT_EQ(sd.center_server, *AppSettings::getString(AppSettings::LOCALTEST_CENTER_SERVER));
    EXPECT_EQ(sd.cdn_server, *AppSettings::getString(AppSettings::LOCALTEST_CDN_SERVER));
    EXPECT_EQ(sd.ip, *AppSettings::getString(AppSettings::LOCALTEST_IP));
    EXPECT_EQ(sd.key, *AppSettings::getString(AppSettings::LOCALTEST_KEY));
    EXPECT_EQ(sd.single_port, 8080);
    EXPECT_EQ(sd.time, "1234214");
    EXPECT_EQ(sd.flag, "hi");
    EXPECT_EQ(sd.sign, "test");
    EXPECT_EQ(sd.paltform, "test");
    EXPECT_EQ(sd.channel, "rozuzazid");
    EXPECT_EQ(sd.market, 50001);
    EXPECT_EQ(sd.sdkPaltform, "nosdk");
    // The singletons go before the folder, so no live preferences object is left working on
    // deleted files.
    engine::Singletons::destroyAll();
    std::filesystem::remove_all(prefsDir);
}

TEST_F(ServerConfigTest, LocalTestWithBothAddressesSetOnlyReadsTheUser) {
    auto& sd = SceneData::get();
    sd.center_server = std::string("c");
    sd.cdn_server = std::string("d");
    sd.market = 9;
    // With both addresses present the defaults are skipped as a whole: market stays 9 and key
    // stays empty. Only the user id is read, and it is empty because none is stored.
    ServerConfig::initLocalTest();
    EXPECT_EQ(sd.userID, "");
    EXPECT_EQ(sd.center_server, "c");
    EXPECT_EQ(sd.market, 9);
    EXPECT_EQ(sd.key, "");
}

TEST_F(ServerConfigTest, ForwardedPropertiesAreTheStoredValues) {
    ServerConfig::cdn_server() = "cdn";
    ServerConfig::values().inlayFileListStr = "/a,1\n";
    EXPECT_EQ(SceneData::get().cdn_server, "cdn");
    EXPECT_EQ(SceneData::get().inlayFileListStr, "/a,1\n");
    EXPECT_EQ(ServerConfig::inlayFileListStr(), "/a,1\n");
    EXPECT_EQ(ServerConfig::values().serverId, -1);
    EXPECT_EQ(ServerConfig::values().serverName, "1区");
    EXPECT_TRUE(SceneData::get().extend);
    EXPECT_EQ(SceneData::get().netState, "wifi");
}

}  // namespace
