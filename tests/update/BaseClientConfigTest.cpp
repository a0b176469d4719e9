// The base client configuration: the block stored as "phpClientInfo" and its 17 keys handed
// to their services in order, with the forms of wrong values, and the secrets kept out of
// every log line.
#include <array>

#include "UpdateFixture.h"
#include "actors/PlayerData.h"
#include "core/GameEnter.h"
#include "engine/SceneObject.h"
#include "platform/GameReported.h"
#include "platform/SDKInfo.h"
#include "resources/LoadManager.h"
#include "update/AESClass.h"
#include "update/AutoUpdateHotfix.h"
#include "update/PhpDefineData.h"
#include "update/SceneData.h"
#include "update/ServerConfig.h"
#include "update/UrlManager.h"

namespace {

// Each test gets its own GameEnter on a fresh scene object. The results are read from process-wide
// statics and singletons, so a test that needs a known starting value sets it before applying an
// answer.
class BaseClientConfigTest : public UpdateTest {
protected:
    void SetUp() override {
        UpdateTest::SetUp();
        obj = engine::SceneObject::create("boot");
        enter = obj->addComponent<GameEnter>();
    }
    // Takes bare JSON members without outer braces and puts them in the "data" object of an answer
    // with code 0.
    void apply(const std::string& data) { enter->SetBaseClientData("{\"code\":0,\"data\":{" + data + "}}", true); }
    // Returns a copy of the array, so a later SetDefaultLoadingLimit call does not alter a result
    // already taken.
    std::array<int32_t, 6> limits() const { return LoadManager::getInstance()->loadingLimit; }
    std::shared_ptr<engine::SceneObject> obj;
    std::shared_ptr<GameEnter> enter;
};

TEST_F(BaseClientConfigTest, EveryKeyReachesItsService) {
    SDKInfo::setGame_tag("gt");
    SDKInfo::addSceneDataExtend(GameReported::ACTIVATION, LocalTime::now());
    // Numbers and numeric text are mixed on purpose: isSecret "1" reads as true and
    // hotfixMaxDownNum "9" as 9.
    apply(R"("is_copyright":1,"isSecret":"1","user_protocol":"http://p","user_secret":"http://s",
        "client_ip":"1.2.3.4","channelPostP1Url":"http://a/game_tag","channelPostP2Url":"http://b",
        "channelPostMd5Key":"SECRETKEY","cdnRootPath":"res2","closeDebugLog":1,"is_ts":0,"buglyAppId":"bug",
        "hotfixSaveInterval":7,"hotfixMaxDownNum":"9","httpVersionType":2,"loadingLimit":"1,2,3,4,5,6,7",
        "hotfixLoadingLimit":"11,12,13,14,15,16")");
    const auto& sc = ServerConfig::values();
    EXPECT_TRUE(sc.bShowZhuzuoInfo);
    EXPECT_TRUE(sc.isSecret);
    EXPECT_EQ(sc.protocolUrl.value_or(""), "http://p");
    EXPECT_EQ(sc.privacyUrl.value_or(""), "http://s");
    EXPECT_EQ(SceneData::get().ip, "1.2.3.4");
    EXPECT_EQ(SDKInfo::channelActivationPhpPostUrl().value_or(""), "http://a/gt") << "the tag filled in";
    EXPECT_EQ(SDKInfo::channelPhpPostUrl().value_or(""), "http://b");
    EXPECT_EQ(SDKInfo::channelPhpMd5Key().value_or(""), "SECRETKEY");
    // The configured "res2" gains a leading slash.
    EXPECT_EQ(UrlManager::serverRootPath(), "/res2");
    // The key is inverted: closeDebugLog 1 turns the debug log off.
    EXPECT_FALSE(LogManager::bOpenDebugLog());
    EXPECT_FALSE(PhpDefineData::bTishenServer());
    EXPECT_EQ(sc.buglyAppId.value_or(""), "bug");
    EXPECT_TRUE(ServerConfig::bOpenBugly());
    EXPECT_EQ(AutoUpdateHotfix::SAVE_INTERVAL(), 7);
    EXPECT_EQ(AutoUpdateHotfix::MAX_DOWNLOAD_NUM(), 9);
    EXPECT_EQ(UrlManager::httpVersionType(), 2);
    // The hotfix limits are in force straight after apply; the loadingLimit values show only once
    // SetDefaultLoadingLimit is called. The extra parentheses keep the commas in the braces from
    // splitting the macro arguments.
    EXPECT_EQ((std::array<int32_t, 6>{11, 12, 13, 14, 15, 16}), limits());
    LoadManager::getInstance()->SetDefaultLoadingLimit();
    EXPECT_EQ((std::array<int32_t, 6>{1, 2, 3, 4, 5, 6}), limits()) << "the first six of seven are the defaults";
    EXPECT_EQ(PlayerData::getPhpConfigStringValue("phpClientInfo", {"client_ip"}).value_or(""), "1.2.3.4");
    EXPECT_FALSE(SDKInfo::getSceneDataExtend(GameReported::ACTIVATION).has_value()) << "the activation report went";
    for (const auto& l : lines) EXPECT_EQ(l.find("SECRETKEY"), std::string::npos) << l;
}

TEST_F(BaseClientConfigTest, AbsentAndWrongFormsKeepOrSetAsTheKeysSay) {
    // A start value other than 0 proves that the fractional 1.5 is written as 0, neither truncated
    // to 1 nor ignored, which would leave 20.
    AutoUpdateHotfix::SAVE_INTERVAL() = 20;
    UrlManager::setServerRootPath(std::string("/before"));
    apply(R"("closeDebugLog":"off","is_ts":"x","hotfixMaxDownNum":"many","hotfixSaveInterval":1.5,
        "httpVersionType":"v2","loadingLimit":"1,2,3")");
    EXPECT_TRUE(LogManager::bOpenDebugLog()) << "no integer changes nothing";
    EXPECT_FALSE(PhpDefineData::bTishenServer());
    EXPECT_EQ(AutoUpdateHotfix::MAX_DOWNLOAD_NUM(), 0) << "stored as 0; the pre-download reads it as 50";
    EXPECT_EQ(AutoUpdateHotfix::SAVE_INTERVAL(), 0);
    EXPECT_EQ(UrlManager::httpVersionType(), 0);
    EXPECT_EQ(UrlManager::serverRootPath(), "") << "no cdnRootPath: the empty root";
    EXPECT_FALSE(ServerConfig::values().bShowZhuzuoInfo);
    EXPECT_FALSE(ServerConfig::values().protocolUrl.has_value());
    EXPECT_FALSE(SceneData::get().ip.has_value()) << "no client_ip: null, not the empty text";
    EXPECT_EQ((std::array<int32_t, 6>{30, 30, 10, 10, 10, 10}), limits()) << "no hotfixLoadingLimit";
    LoadManager::getInstance()->SetDefaultLoadingLimit();
    EXPECT_EQ((std::array<int32_t, 6>{10, 10, 1, 5, 3, 3}), limits()) << "three parts change nothing";
}

TEST_F(BaseClientConfigTest, LimitsBelowOneKeepTheBuiltInOnes) {
    apply(R"("loadingLimit":"0,x,4,-2,6,7","hotfixLoadingLimit":"0,0,2,2,2,2")");
    // A hotfix part below one leaves 10 in its slot, not the 30 that the first two slots get when
    // the whole key is absent.
    EXPECT_EQ((std::array<int32_t, 6>{10, 10, 2, 2, 2, 2}), limits());
    LoadManager::getInstance()->SetDefaultLoadingLimit();
    // Each slot is judged alone: 0, x and -2 keep the built-in 10, 10 and 5, while 4, 6 and 7 are
    // taken.
    EXPECT_EQ((std::array<int32_t, 6>{10, 10, 4, 5, 6, 7}), limits());
}

TEST_F(BaseClientConfigTest, ReviewServerModeSkipsTheCrashReportIdAndTheLocalFiles) {
    apply(R"("is_ts":1,"buglyAppId":"bug")");
    EXPECT_TRUE(PhpDefineData::bTishenServer());
    // With is_ts 0 the same buglyAppId is stored and crash reporting opens.
    EXPECT_FALSE(ServerConfig::values().buglyAppId.has_value());
    EXPECT_FALSE(ServerConfig::bOpenBugly());
}

TEST_F(BaseClientConfigTest, AnswersThatAreNoObjectOrHaveNoDataApplyNothing) {
    struct Case {
        std::string text;
        // 0 means the text is rejected before any key is handled; 1 means the outer object is
        // accepted and every key counts as absent.
        int applied;
    };
    const Case cases[] = {{"", 0}, {"[1,2]", 0}, {"not json", 0}, {R"({"code":0})", 1}, {R"({"data":[1]})", 1}};
    for (const auto& c : cases) {
        // Run again for each case, so that each text meets a new GameEnter.
        SetUp();
        // The root path serves as the probe: an absent cdnRootPath empties it, so "/kept" survives
        // only if no key was handled. It is set again each round because an accepted answer clears
        // it.
        UrlManager::setServerRootPath(std::string("/kept"));
        enter->SetBaseClientData(c.text, true);
        EXPECT_TRUE(logged(" isSecret = ")) << "the closing line always runs: " << c.text;
        if (c.applied == 0) EXPECT_EQ(UrlManager::serverRootPath(), "/kept") << c.text;
        else EXPECT_EQ(UrlManager::serverRootPath(), "") << "every key absent: " << c.text;
        // "code" belongs to the outer object, so it must not turn up in the stored block even when
        // the answer has no usable data.
        EXPECT_FALSE(PlayerData::hasPhpConfigValue("phpClientInfo", {"code"})) << c.text;
    }
}

TEST_F(BaseClientConfigTest, WrappedAnswerIsUnwrappedAndTheRootPathIsReset) {
    UrlManager::setServerRootPath(std::string("/old"));
    // The JSON is wrapped by the AESClass helper, so the callback has to undo that before
    // client_ip can be read.
    const std::string wrapped = AESClass::randomKeyAndEncryContent(std::string(R"({"data":{"client_ip":"9.9.9.9"}})"));
    enter->onBaseClientDataLoaded(wrapped, std::any());
    EXPECT_EQ(SceneData::get().ip, "9.9.9.9");
    EXPECT_EQ(enter->initGameStep, 2);
    // The answer carries no cdnRootPath, so "/old" must not survive the load.
    EXPECT_EQ(UrlManager::serverRootPath(), "");
}

}  // namespace
