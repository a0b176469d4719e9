// Device and channel values: where each lives, what an unset one reads as, how setters
// normalise, the game tag in the report urls and the scripts' view.
#include <cmath>

#include "PlatformFixture.h"
#include "core/CoreBindings.h"
#include "engine/SystemInfo.h"
#include "platform/PlatformBindings.h"
#include "platform/SDKInfo.h"
#include "support/BoundLua.h"
#include "update/SceneData.h"

namespace {
class SDKInfoTest : public PlatformTest {};
}  // namespace

TEST_F(SDKInfoTest, UnsetValuesReadTheirFallbacks) {
    SceneData::get().market = 12;
    engine::SystemInfo::setSystemMemorySize(3072);
    EXPECT_TRUE(SDKInfo::isWifi());
    EXPECT_EQ(SDKInfo::ChannelID(), "12");
    EXPECT_EQ(SDKInfo::sub_channel_id(), "0");
    EXPECT_EQ(SDKInfo::TotalMemory(), 3072);
    EXPECT_EQ(SDKInfo::Imei(), "");
    EXPECT_EQ(SDKInfo::group_id(), 0);
    EXPECT_FALSE(SDKInfo::is_emulator());
    EXPECT_EQ(SDKInfo::sdkConfigVersion(), std::nullopt);
    EXPECT_EQ(SDKInfo::channelPhpMd5Key(), std::nullopt);
    EXPECT_EQ(SDKInfo::parentMarket(), 0);
    SDKInfo::setTotalMemory(2048);
    EXPECT_EQ(SDKInfo::TotalMemory(), 2048);
    SDKInfo::setChannelID("");
    EXPECT_EQ(SDKInfo::ChannelID(), "12");
}

TEST_F(SDKInfoTest, SettersNormaliseAndNilRemovesExtensionValues) {
    SDKInfo::setNetState("WIFI");
    EXPECT_TRUE(SDKInfo::isWifi());
    SDKInfo::setNetState(std::nullopt);
    EXPECT_EQ(SDKInfo::NetState(), "null");
    EXPECT_FALSE(SDKInfo::isWifi());
    SDKInfo::setIp("FE80::1");
    EXPECT_EQ(SDKInfo::ip(), "fe80::1");
    SDKInfo::setUdid("u-1");
    EXPECT_EQ(SDKInfo::udid(), "u-1");
    SDKInfo::setUdid(std::nullopt);
    EXPECT_EQ(SDKInfo::udid(), "");
    EXPECT_FALSE(SDKInfo::getSceneDataExtend("udid").has_value());
    SDKInfo::setGroup_id(5);
    SDKInfo::setIs_emulator(true);
    EXPECT_EQ(std::any_cast<int32_t>(SDKInfo::getSceneDataExtend("group_id")), 5);
    EXPECT_TRUE(SDKInfo::is_emulator());
}

TEST_F(SDKInfoTest, PackageNameAndTheNoSdkTest) {
    struct Case {
        const char* platform;
        int32_t market;
        const char* name;
        bool noSdk;
    };
    for (const Case& c : {Case{"nosdk", 0, "nosdk", true}, Case{"nosdk", 3, "nosdk_3", true}, Case{"", 0, "", true},
                          Case{"vendor", 7, "vendor_7", false}}) {
        SDKInfo::setSDKPaltform(c.platform);
        SceneData::get().market = c.market;
        EXPECT_EQ(SDKInfo::GetPackageName(), c.name) << c.platform << c.market;
        EXPECT_EQ(SDKInfo::IsNoSdk(), c.noSdk) << c.platform;
    }
}

TEST_F(SDKInfoTest, TheGameTagFillsUrlsStoredBeforeItOnceAndEncoded) {
    SDKInfo::setChannelActivationPhpPostUrl("http://ch/act?tag=game_tag&again=game_tag");
    SDKInfo::setChannelPhpPostUrl("http://ch/ev/game_tag");
    EXPECT_EQ(SDKInfo::channelPhpPostUrl(), "http://ch/ev/game_tag");
    SDKInfo::setGame_tag("a b&c");
    EXPECT_EQ(SDKInfo::channelActivationPhpPostUrl(), "http://ch/act?tag=a%20b%26c&again=a%20b%26c");
    EXPECT_EQ(SDKInfo::channelPhpPostUrl(), "http://ch/ev/a%20b%26c");
    SDKInfo::setGame_tag("second");
    EXPECT_EQ(SDKInfo::channelPhpPostUrl(), "http://ch/ev/a%20b%26c");
    // A url stored after the tag gets it at once; nil removes it.
    SDKInfo::setChannelPhpPostUrl("http://x/game_tag");
    EXPECT_EQ(SDKInfo::channelPhpPostUrl(), "http://x/second");
    SDKInfo::setChannelPhpPostUrl(std::nullopt);
    EXPECT_EQ(SDKInfo::channelPhpPostUrl(), std::nullopt);
}

TEST_F(SDKInfoTest, NumbersKeptAsTextFailWhenTheyDoNotParse) {
    SDKInfo::addSceneDataExtend("group_id", std::string("abc"));
    EXPECT_THROW(SDKInfo::group_id(), std::invalid_argument);
    SDKInfo::addSceneDataExtend("is_emulator", std::string("0"));
    EXPECT_THROW(SDKInfo::is_emulator(), std::invalid_argument);
    SDKInfo::addSceneDataExtend("is_emulator", std::string("TRUE"));
    EXPECT_TRUE(SDKInfo::is_emulator());
    SDKInfo::setChannelID("");
    EXPECT_THROW(SDKInfo::parentMarket(), std::invalid_argument);
    SDKInfo::setChannelID("77");
    EXPECT_EQ(SDKInfo::parentMarket(), 77);
    EXPECT_FALSE(SDKInfo::removeSceneDataExtend(""));
    EXPECT_TRUE(SDKInfo::removeSceneDataExtend("group_id"));
    EXPECT_FALSE(SDKInfo::removeSceneDataExtend("group_id"));
}

TEST_F(SDKInfoTest, ExtensionNumbersReadAsTextWhateverTheirSize) {
    BoundLua lua({CoreBindings::queue, PlatformBindings::queue});
    const std::vector<BoundLua::Case> cases = {
        {"3.0", "3"},
        {"-2.0^63", "-9223372036854775808"},
        {"2.0^63", std::to_string(9223372036854775808.0)},
        {"1e30", std::to_string(1e30)},
        {"2.5", std::to_string(2.5)},
        {"math.huge", std::to_string(HUGE_VAL)},
    };
    for (const auto& c : cases) {
        lua.run("SDKInfo.addSceneDataExtend('udid', " + c.expr + ")");
        EXPECT_EQ(SDKInfo::udid(), c.expected) << c.expr;
    }
    lua.run("SDKInfo.addSceneDataExtend('udid', 0/0)");
    EXPECT_NE(SDKInfo::udid().find("nan"), std::string::npos);
}

TEST_F(SDKInfoTest, ScriptsReadAndSetTheValues) {
    BoundLua lua({CoreBindings::queue, PlatformBindings::queue});
    lua.run(R"(
        SDKInfo.NetState = "4G"
        SDKInfo.game_tag = "gt"
        SDKInfo.group_id = 9
        SDKInfo.is_emulator = true
        SDKInfo.PhoneModel = "Model X"
        SDKInfo.SDKPaltform = "vendor"
        SDKInfo.isIPv4 = false
        SDKInfo.addSceneDataExtend("k", 5)
        SDKInfo.channelPhpMd5Key = nil
    )");
    lua.check({
        {"SDKInfo.NetState", "4g"},
        {"SDKInfo.isWifi()", "false"},
        {"SDKInfo.game_tag", "gt"},
        {"SDKInfo.group_id", "9"},
        {"SDKInfo.is_emulator", "true"},
        {"SDKInfo.PhoneModel", "Model X"},
        {"SDKInfo.IsNoSdk", "false"},
        {"SDKInfo.GetPackageName()", "vendor"},
        {"SDKInfo.isIPv4", "false"},
        {"SDKInfo.getSceneDataExtend('k')", "5"},
        {"SDKInfo.removeSceneDataExtend('k')", "true"},
        {"SDKInfo.getSceneDataExtend('k')", "nil"},
        {"SDKInfo.channelPhpMd5Key", "nil"},
        {"SDKInfo.sub_channel_id", "0"},
        {"SDKInfo.NET_WIFT", "wifi"},
        {"SDKInfo.NO_NET", "null"},
        {"SDKInfo.sdkConfigVersion", "nil"},
        {"SDKInfo.TotalMemory > 0", "true"},
    });
    EXPECT_FALSE(SDKInfo::isIPv4());
    lua.checkErrors({{"SDKInfo.IsNoSdk = true", "read-only"}});
}
