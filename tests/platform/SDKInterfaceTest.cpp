// The platform bridge: packaging configuration, activity calls, platform messages with the
// handshake and the queue replayed at the end of the binding, crash reporting and the key
// watcher.
#include <fstream>
#include <iterator>

#include "PlatformFixture.h"
#include "android/ObjectMessages.h"
#include "core/CoreBindings.h"
#include "engine/Input.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "platform/GameReported.h"
#include "platform/PlatformBindings.h"
#include "platform/SDKInfo.h"
#include "platform/SDKInterface.h"
#include "script/LuaManager.h"
#include "support/BoundLua.h"
#include "update/AESClass.h"
#include "update/SceneData.h"
#include "update/ServerConfig.h"
#include "update/UploadManager.h"
#include "update/UrlManager.h"

namespace {
using android::JavaValue;

class SDKInterfaceTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        SDKInterface::Create();
        sdk = SDKInterface::Instance();
        ASSERT_TRUE(sdk);
    }
    /// One frame holding exactly one fixed step.
    void step() {
        clock.advance(0.02);
        player->runFrame();
    }
    static std::string phoneinfo(const std::string& param) {
        return R"({"func":"phoneinfo","param":)" + nlohmannQuote(param) + "}";
    }
    static std::string nlohmannQuote(const std::string& s) {
        std::string out = "\"";
        for (char c : s) {
            if (c == '"' || c == '\\') out += '\\';
            out += c;
        }
        return out + "\"";
    }
    /// Requests handed to the web request queue so far (a send appends one at once).
    static size_t sends() { return UploadManager::getInstance()->uploadList.size(); }
    void bugly(bool on) { ServerConfig::buglyAppId() = on ? std::optional<std::string>("app-7") : std::nullopt; }
    SDKInterface* sdk = nullptr;
};
}  // namespace

TEST_F(SDKInterfaceTest, CreateMakesOnePersistentObjectAndTheStartValues) {
    SDKInterface::Create();
    auto obj = engine::SceneObject::find("SDKInterface");
    ASSERT_TRUE(obj);
    EXPECT_TRUE(obj->dontDestroyOnLoad());
    EXPECT_EQ(obj->getComponents<SDKInterface>().size(), 1u);
    EXPECT_EQ(SDKInterface::Instance(), sdk);
    EXPECT_EQ(sdk->count, 0);
    EXPECT_FALSE(sdk->_waitSdkMessagesList);
}

TEST_F(SDKInterfaceTest, ThePackagingConfigurationFillsTheStoresAndReturnsTheSign) {
    device->channelSign = "sub-9";
    const std::string json =
        R"({"isPackageAll":"True","sdkPaltform":"vendor","channel":"ch","market":12,"sdkConfigVersion":"v3",)"
        R"("isMiniPackage":false,"isLuaUnPack":"true","isConfigUnPack":"FALSE","cdn_server":"cdn.x",)"
        R"("center_server":"web.x","sign":"S1","isStopGuide":true,"buglyAppId":"bug-1","http":"https://"})";
    const std::string wrapped = AESClass::randomKeyAndEncryContent(json);
    EXPECT_EQ(sdk->parseSkdConfigInfo(wrapped), "S1");
    auto& sd = SceneData::get();
    EXPECT_TRUE(sd.isPackageAll);
    EXPECT_EQ(sd.sdkPaltform, "vendor");
    EXPECT_EQ(sd.channel, "ch");
    EXPECT_EQ(sd.market, 12);
    EXPECT_EQ(sd.sdkConfigVersion, "v3");
    EXPECT_FALSE(sd.isMiniPackage);
    EXPECT_TRUE(sd.isLuaUnPack);
    EXPECT_FALSE(sd.isConfigUnPack);
    EXPECT_EQ(sd.cdn_server, "cdn.x");
    EXPECT_EQ(sd.center_server, "web.x");
    EXPECT_EQ(std::any_cast<bool>(SDKInfo::getSceneDataExtend("isStopGuide")), true);
    EXPECT_EQ(std::any_cast<std::string>(SDKInfo::getSceneDataExtend("sdkConfig")), wrapped);
    EXPECT_EQ(ServerConfig::buglyAppId(), "bug-1");
    EXPECT_EQ(UrlManager::FIX_HTTP(), "https://");
    EXPECT_EQ(sd.subPackageSign, "sub-9");
    EXPECT_TRUE(logged("获取gameChannelId = sub-9"));
    // The configuration's values are not logged, only its length.
    for (const auto& l : LogManager::list()) EXPECT_EQ(l.find(wrapped), std::string::npos);
}

TEST_F(SDKInterfaceTest, ADamagedConfigurationKeepsEarlierValuesAndStillAsksTheSign) {
    device->channelSign = "s";
    struct Case {
        std::string text;
        int32_t market;
        std::string channel;
    };
    for (const Case& c : {Case{R"({"channel":"c1","market":"twelve","sign":"never"})", 0, "c1"},
                          Case{"[1,2]", 0, ""}, Case{"not json at all, long enough to unwrap", 0, ""},
                          Case{R"({"http":"","market":"5"})", 5, ""}}) {
        SceneData::get() = SceneData::Store();
        UrlManager::FIX_HTTP() = "http://";
        lines.clear();
        device->calls.clear();
        EXPECT_EQ(sdk->parseSkdConfigInfo(c.text), "") << c.text;
        EXPECT_EQ(SceneData::get().market, c.market) << c.text;
        EXPECT_EQ(SceneData::get().channel, c.channel) << c.text;
        EXPECT_EQ(UrlManager::FIX_HTTP(), "http://");
        EXPECT_EQ(logged("sdkConfig parse err:"), c.market == 0) << c.text;
        EXPECT_EQ(SceneData::get().subPackageSign, "s");
    }
}

TEST_F(SDKInterfaceTest, DeeplyNestedConfigurationAndMessagesAreDamagedAndKeepNothing) {
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    EXPECT_EQ(sdk->parseSkdConfigInfo(R"({"channel":"c1","sign":"s","x":)" + deep + "}"), "");
    EXPECT_EQ(SceneData::get().channel, "");
    EXPECT_TRUE(logged("nested deeper"));
    // A handshake whose message or whose parameter text is that deep stores nothing.
    for (const std::string& msg : {R"({"func":"phoneinfo","param":"{\"mac\":\"m1\"}","x":)" + deep + "}",
                                   phoneinfo(R"({"mac":"m1","x":)" + deep + "}")}) {
        lines.clear();
        sdk->OnMessage(msg);
        EXPECT_EQ(SDKInfo::MACAddress(), "");
        EXPECT_TRUE(logged("nested deeper"));
    }
}

TEST_F(SDKInterfaceTest, NoConfigurationAsksNothingAndTheBuiltInTextStandsIn) {
    EXPECT_EQ(sdk->parseSkdConfigInfo(std::nullopt), "");
    EXPECT_EQ(sdk->parseSkdConfigInfo(""), "");
    EXPECT_TRUE(device->calls.empty());
    EXPECT_EQ(LogManager::list().size(), 2u);
    EXPECT_NE(LogManager::list().back().find("未读取到sdkConfig配置文件 ---"), std::string::npos);
    std::filesystem::create_directories(dir / "builtin" / "loading");
    std::ofstream(dir / "builtin" / "loading" / "sdkConfig.txt") << R"({"sign":"B"})";
    engine::Resources::setBuiltInFolder((dir / "builtin").string());
    EXPECT_EQ(sdk->parseSkdConfigInfo(""), "B");
    engine::Resources::setBuiltInFolder("");
}

TEST_F(SDKInterfaceTest, AFailingChannelSignIsLoggedAndTheBootGoesOn) {
    SceneData::get().subPackageSign = "kept";
    device->failing.insert("getChannelSign");
    EXPECT_EQ(sdk->parseSkdConfigInfo(R"({"sign":"S"})"), "S");
    EXPECT_EQ(SceneData::get().subPackageSign, "kept");
    EXPECT_TRUE(logged("getChannelSign failed"));
    android::ScriptedDevice::install(nullptr);
    EXPECT_THROW(SDKInterface::getGameChannelSign(), android::JavaException);
}

TEST_F(SDKInterfaceTest, ActivityCallsSendTheEmptyTextForNilAndSwallowFailures) {
    SDKInterface::CallSDKInterface("GoAppStore", std::nullopt);
    SDKInterface::CallSDKInterface("Init", "{}");
    EXPECT_EQ(device->addMethobCalls, (std::vector<std::pair<std::string, std::string>>{{"GoAppStore", ""}, {"Init", "{}"}}));
    device->failing.insert("AddMethob");
    SDKInterface::CallSDKInterface("Other", "x");
    android::ScriptedDevice::install(nullptr);
    SDKInterface::CallSDKInterface("Other", "x");
    EXPECT_EQ(device->addMethobCalls.size(), 2u);
}

TEST_F(SDKInterfaceTest, TheHandshakeStoresEveryKeyThroughItsSetter) {
    SDKInfo::setCustomDevice("cd");
    const std::string param =
        R"({"mac":"m","sys_model":"Model","sys_version":"13","avail_memory":"2048","openGl":"gl","group_id":4,)"
        R"("platform_tag":"pt","channel_id":"55","sub_channel_id":"2","brand":"b","device_model":"dm",)"
        R"("os_version":"os","udid_random":"ur","imei":"im","idfa":"id","oaid":"oa","caid":"ca","android_id":"an",)"
        R"("app_channel":"ac","network_type":"WIFI","app_version":"1.2","is_emulator":"False","appkey":"ak",)"
        R"("game_tag":"gt","timezone_offset":"-480"})";
    sdk->OnMessage(phoneinfo(param));
    EXPECT_EQ(SDKInfo::MACAddress(), "m");
    EXPECT_EQ(SDKInfo::PhoneModel(), "Model");
    EXPECT_EQ(SDKInfo::AvailMemory(), 2048);
    EXPECT_EQ(SDKInfo::group_id(), 4);
    EXPECT_EQ(SDKInfo::Paltform(), "pt");
    EXPECT_EQ(SDKInfo::ChannelID(), "55");
    EXPECT_EQ(SDKInfo::udid(), "cd");  // no "udid": the custom device id
    EXPECT_EQ(SDKInfo::NetState(), "wifi");
    EXPECT_FALSE(SDKInfo::is_emulator());
    EXPECT_EQ(SDKInfo::game_tag(), "gt");
    EXPECT_EQ(SDKInfo::timezone_offset(), -480);
    EXPECT_EQ(SDKInfo::android_id(), "an");
    EXPECT_EQ(sends(), 1u);  // report 1100; no activation moment, so no activation report
    EXPECT_FALSE(sdk->_waitSdkMessagesList);
    // Identifiers never reach the log.
    for (const auto& l : lines) EXPECT_EQ(l.find("\"an\""), std::string::npos) << l;
    EXPECT_TRUE(logged("Deserialize phoneinfo success"));
}

TEST_F(SDKInterfaceTest, HandshakeEdgesAndFailuresPartWay) {
    struct Case {
        std::string msg;
        bool reported;
        bool queued;
        std::string mac;
    };
    const std::vector<Case> cases = {
        {R"({"func":"phoneinfo"})", true, false, ""},
        {phoneinfo(R"({"mac":"m1","sys_model":"s","sys_version":"v","avail_memory":"lots","imei":"i"})"), false, true,
         "m1"},
        {phoneinfo(R"({"mac":"m2","is_emulator":0})"), false, true, "m2"},
        {phoneinfo(R"({"mac":null})"), false, true, ""},
        {phoneinfo("[1]"), false, true, ""},
        {R"({"func":"login","param":"{}"})", false, true, ""},
        {"plain text", false, true, ""},
    };
    for (const auto& c : cases) {
        SceneData::get() = SceneData::Store();
        sdk->_waitSdkMessagesList.reset();
        const size_t before = sends();
        sdk->OnMessage(c.msg);
        EXPECT_EQ(sends() - before, c.reported ? 1u : 0u) << c.msg;
        EXPECT_EQ(sdk->_waitSdkMessagesList.has_value(), c.queued) << c.msg;
        if (c.queued) {
            EXPECT_EQ(sdk->_waitSdkMessagesList->front(), c.msg);
        }
        EXPECT_EQ(SDKInfo::MACAddress(), c.mac) << c.msg;
    }
    EXPECT_EQ(SDKInfo::Imei(), "");  // stored after the failing key: never reached
    // A wrapped handshake is understood as well.
    const size_t before = sends();
    sdk->OnMessage(AESClass::randomKeyAndEncryContent(phoneinfo(R"({"brand":"wrapped"})")));
    EXPECT_EQ(SDKInfo::brand(), "wrapped");
    EXPECT_EQ(sends() - before, 1u);
    sdk->OnMessage("");
    EXPECT_EQ(sdk->_waitSdkMessagesList->size(), 1u);
}

TEST_F(SDKInterfaceTest, MessagesBeforeTheBindingArriveInOrderAfterTheBindingSteps) {
    auto* host = LuaManager::getInstance();
    host->onDecompress(luabind::LuaState::START_CHUNK_NAME, R"(
        seen = {}
        function addLuaWindow()
            seen[#seen + 1] = "addLuaWindow"
            MsgUtil.addEventListener("CHECK_LIUHAI", nil, function() seen[#seen + 1] = "CHECK_LIUHAI" end)
            MsgUtil.addEventListener("SDK_MESSAGE_UPDATE", nil, function(_, m) seen[#seen + 1] = m end)
        end
        function seenText() return table.concat(seen, "|") end
    )");
    // Messages reach the object through the platform's delivery on the main thread.
    android::ObjectMessages::send("SDKInterface", "OnMessage", "one");
    android::ObjectMessages::send("SDKInterface", "OnMessage", R"({"func":"netState"})");
    player->runFrame();
    sdk->OnMessage("three");
    host->buildLua();
    host->onLuaUpdate(0);
    ASSERT_TRUE(host->isBind);
    sdk->OnMessage(phoneinfo(R"({"brand":"late"})"));
    EXPECT_EQ(host->lua->callGlobal<std::string>("seenText"),
              R"(addLuaWindow|CHECK_LIUHAI|one|{"func":"netState"}|three|{"func":"phoneinfo","param":"{\"brand\":\"late\"}"})");
    EXPECT_FALSE(sdk->_waitSdkMessagesList);
    EXPECT_EQ(SDKInfo::brand(), "");  // after the binding nothing is read
}

TEST_F(SDKInterfaceTest, CrashReportingPassesArgumentsUpToTheLastNonNullAndOnlyKnownMethods) {
    SDKInterface::CallBuglyInterface("setUserId", {}, std::string("x"));
    EXPECT_TRUE(device->buglyCalls.empty());  // off
    bugly(true);
    SDKInterface::CallBuglyInterface("setUserId", {}, std::string("x"));
    SDKInterface::CallBuglyInterface("buglylog");
    SDKInterface::CallBuglyInterface("putUserData", std::string("k"), {}, {}, int64_t{4});
    SDKInterface::CallBuglyInterface("exec", std::string("rm"));
    ASSERT_EQ(device->buglyCalls.size(), 3u);
    EXPECT_EQ(device->buglyCalls[0].method, "setUserId");
    EXPECT_EQ(device->buglyCalls[0].args, (android::JavaArgs{std::monostate{}, std::string("x")}));
    EXPECT_TRUE(device->buglyCalls[1].args.empty());
    EXPECT_EQ(device->buglyCalls[2].args.size(), 4u);
    EXPECT_TRUE(logged("crash-report method refused: exec"));
    device->failing.insert("buglylog");
    SDKInterface::CallBuglyInterface("buglylog");  // swallowed
}

TEST_F(SDKInterfaceTest, InitBuglySendsItsSettingsAndHooksTheLogOnce) {
    SDKInterface::InitBugly();
    EXPECT_TRUE(device->buglyCalls.empty());
    bugly(true);
    SceneData::get().sdkPaltform = "vendor";
    SDKInterface::InitBugly();
    SDKInterface::InitBugly();
    ASSERT_EQ(device->buglyCalls.size(), 2u);
    EXPECT_EQ(device->buglyCalls[0].method, "Init");
    EXPECT_EQ(device->buglyCalls[0].args,
              (android::JavaArgs{std::string(R"({"AppChannel":"vendor","EnableCatchAnrTrace":0,)"
                                             R"("EnableRecordAnrMainStack":0,"AppId":"app-7","isDebug":0,"AppReportDelay":0})")}));
    device->buglyCalls.clear();
    clock.setUnixTime(0);
    engine::Application::logMessageReceived().emit("boom", "stack", engine::LogType::Error);
    engine::Application::logMessageReceived().emit("warn", "", engine::LogType::Warning);
    engine::Application::logMessageReceived().emit("ex", "st", engine::LogType::Exception);
    ASSERT_EQ(device->buglyCalls.size(), 2u);  // hooked once, errors and exceptions only
    EXPECT_EQ(device->buglyCalls[0].method, "postException");
    ASSERT_EQ(device->buglyCalls[0].args.size(), 3u);
    EXPECT_EQ(device->buglyCalls[0].args[0], JavaValue(std::string("LogType.Error")));
    auto when = std::get<std::string>(device->buglyCalls[0].args[1]);
    EXPECT_EQ(when.size(), std::string("yyyy-MM-dd HH:mm:ss boom").size());
    EXPECT_EQ(when.substr(when.size() - 5), " boom");
    EXPECT_EQ(device->buglyCalls[1].args[0], JavaValue(std::string("LogType.Exception")));
}

TEST_F(SDKInterfaceTest, EscapeOrHomePostsOnceThenCoolsDownForTenFixedSteps) {
    auto posts = std::make_shared<int>(0);
    MsgUtil::addEventListener("ESC_EIXT", funcDelegate([posts](const std::any& a) { *posts += a.has_value() ? 100 : 1; }));
    player->runFrame();
    std::vector<int> postedAt;
    for (int i = 0; i < 13; ++i) {
        engine::Input::injectKeyDown(i == 11 ? engine::KeyCode::Home : engine::KeyCode::Escape);
        const int before = *posts;
        step();
        if (*posts != before) postedAt.push_back(i);
    }
    EXPECT_EQ(postedAt, (std::vector<int>{0, 11}));
    EXPECT_EQ(*posts, 2);
}

TEST_F(SDKInterfaceTest, ScriptsReachTheBridge) {
    bugly(true);
    BoundLua lua({CoreBindings::queue, PlatformBindings::queue});
    lua.run(R"(
        SDKInterface.Create()
        SDKInterface.CallSDKInterface("GoAppStore", nil)
        SDKInterface.CallBuglyInterface("setUserId", nil, "x")
        SDKInterface.CallBuglyInterface("buglylog", "a", "b", "c", "d")
        SDKInterface.CallBuglyInterface("setDeviceId", "d")
        SDKInterface.CallBuglyInterface("testJavaCrash")
        SDKInterface.CallBuglyInterface("putUserData", "k", 3, true)
        SDKInterface.InitBugly()
        SDKInterface.Instance:uploadChannelActivationPost()
    )");
    lua.check({{"SDKInterface.Instance ~= nil", "true"}});
    EXPECT_EQ(device->addMethobCalls.back(), std::make_pair(std::string("GoAppStore"), std::string()));
    ASSERT_EQ(device->buglyCalls.size(), 6u);
    EXPECT_EQ(device->buglyCalls[0].args, (android::JavaArgs{std::monostate{}, std::string("x")}));
    EXPECT_EQ(device->buglyCalls[1].args.size(), 4u);
    EXPECT_EQ(device->buglyCalls[4].args, (android::JavaArgs{std::string("k"), int64_t{3}, true}));
    EXPECT_EQ(device->buglyCalls[5].method, "Init");
}

TEST_F(SDKInterfaceTest, TheDemoPackagesConfigurationIsReadThroughTheBridge) {
    std::ifstream in(std::string(RPG_DEMO_APP_PACKAGE) + "/sdkConfig.txt", std::ios::binary);
    ASSERT_TRUE(in) << "the demo package is built by the demo_content target";
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text.find("isLuaUnPack"), std::string::npos) << "written wrapped";
    EXPECT_EQ(sdk->parseSkdConfigInfo(text), "demo");
    EXPECT_TRUE(SceneData::get().isLuaUnPack);
    EXPECT_FALSE(SceneData::get().isConfigUnPack);
    EXPECT_EQ(SDKInfo::GetPackageName(), "nosdk");
    EXPECT_FALSE(logged("sdkConfig parse err:"));
}
