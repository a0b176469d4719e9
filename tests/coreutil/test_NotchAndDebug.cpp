// The notch check, the interface switch and the debug command hook, on a bound script host
// whose constant table holds the notch entries.
#include <gtest/gtest.h>

#include "actors/PlayerData.h"
#include "actors/ThingPlayer.h"
#include "actors/ThingUtil.h"
#include "core/DevelopDebugGMMono.h"
#include "core/GameEnter.h"
#include "core/GlobalVar.h"
#include "core/MsgUtil.h"
#include "core/OutLog.h"
#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/Debug.h"
#include "engine/Screen.h"
#include "host/HostFixture.h"
#include "platform/SDKInfo.h"
#include "scene/FirstScene.h"
#include "script/ConfigManager.h"
#include "ui/windows/MainWinDefine.h"
#include "support/TempDir.h"
#include "support/WindowRequestLog.h"
#include "ui/windows/WindowMananger.h"
#include "update/ServerConfig.h"
#include "update/UnpackFileManager.h"

namespace {

// Builds the first scene with a GameEnter on a Lua host whose configuration functions are stubs
// over a small table, then calls GameEnter's handlers directly. The notch check reads the phone
// model, that table, the screen and several process-wide settings. Its effects are seen in
// ServerConfig's heights and in the logged requests for the notch window. Since those settings
// outlive a test, SetUp puts them at a known start before the scene is built. The last test sends
// debug commands as messages to a component of its own.
class NotchTest : public HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        // Start-up goes on to the update flow, which writes version files under the data folder.
        engine::Application::setPersistentDataPath(data.path().string());
        engine::Debug::silence();
        // Entries are split at '|' into model, notch height and bottom height. The stub lookup
        // ignores its first argument, the table name, and finds values by row, column and optional
        // one-based index.
        buildAndBind(R"(
            function addLuaWindow() end
            const = { liuhai_phone = { jsonvalue = { "", "PhoneA|30", "PhoneA|x|1", "PhoneA|30|0", "PhoneA|44|5" } } }
            local function at(_, row, col, i)
              local v = const[row] and (col and const[row][col] or const[row])
              if i then return v and v[i] end
              return v
            end
            function getConfigInLua(...) return at(...) end
            function getConfigInLuaLen(...) return #(at(...) or {}) end
            function getConfigInLuaContain(...) return at(...) ~= nil end
        )");
        winLog = std::make_unique<WindowRequestLog>();
        WindowMananger::init();
        // While this flag is set the notch check is only put off, so tests that want a result need
        // it cleared.
        UnpackFileManager::bNeedUnP() = false;
        ConfigManager::getInstance()->firstConfigLoaded = 1;
        SDKInfo::setPhoneModel("PhoneA");
        ServerConfig::setConfigLiuhaiHight(0);
        ServerConfig::setConfigBottomHight(0);
        // With ratio 1, no bottom offset and the design width, the check asks for the bar window
        // to close. Tests vary one of these at a time to see it open.
        GlobalVar::v().scaleRatio = 1;
        GlobalVar::v().screenOffsetBottomH = 0;
        engine::Screen::setSize(MainWinDefine::V_width, 720);
        root = FirstScene::build();
        enter = root->addComponent<GameEnter>();
    }
    void TearDown() override {
        // Scene objects go first, while the script host they were built on is still up; the base
        // class takes that down further on.
        engine::SceneObject::destroyAllRoots();
        UnpackFileManager::bNeedUnP() = false;
        SDKInfo::setPhoneModel(std::nullopt);
        engine::Debug::setSink(nullptr);
        HostFixture::TearDown();
        engine::Application::setPersistentDataPath("");
    }
    // Picks the notch window's requests out of the log; the second value of each is the action
    // asked for, 1 to open and 2 to close.
    std::vector<std::pair<std::string, int32_t>> notchRequests() {
        std::vector<std::pair<std::string, int32_t>> out;
        for (auto& r : winLog->requests)
            if (r.first == "LiuHaiMaskWindow") out.push_back(r);
        return out;
    }

    testsupport::TempDir data{"notch"};
    std::shared_ptr<engine::SceneObject> root;
    std::shared_ptr<GameEnter> enter;
    std::unique_ptr<WindowRequestLog> winLog;
};

// The fourth entry, "PhoneA|30|0", is the first with three parts and integer heights. The search
// stops there, so the 44 and 5 of the fifth are not used.
TEST_F(NotchTest, FirstWholeEntryOfTheModelSetsBothHeightsOnce) {
    enter->onCheckLiuHai(std::any());
    EXPECT_TRUE(enter->bInitLiuhaiConfig);
    // "PhoneA|30" has too few parts and "PhoneA|x|1" no integer heights: neither matches.
    EXPECT_EQ(ServerConfig::configLiuhaiHight(), 30);
    EXPECT_EQ(ServerConfig::configBottomHight(), 0);
    // The table is read once while the application runs.
    host->lua->doString("const.liuhai_phone.jsonvalue = { 'PhoneA|50|50' }", "=t");
    // The table now says 50, so a height still at 30 shows that the second check did not read it
    // again.
    enter->onCheckLiuHai(std::any());
    EXPECT_EQ(ServerConfig::configLiuhaiHight(), 30);
}

TEST_F(NotchTest, UnknownOrEmptyModelLeavesTheHeights) {
    for (const char* model : {"", "PhoneB"}) {
        SDKInfo::setPhoneModel(model);
        // The first check marks the table as read. Without clearing the mark, the second model
        // would pass without being looked up.
        enter->bInitLiuhaiConfig = false;
        enter->onCheckLiuHai(std::any());
        EXPECT_EQ(ServerConfig::configLiuhaiHight(), 0) << model;
    }
}

TEST_F(NotchTest, ResizeDuringUnpackingOnlyDefersTheCheck) {
    // During unpacking a check only sets bUpdateLiuhai: the table stays unread and no window is
    // requested. The next check after unpacking does the work and clears the mark.
    UnpackFileManager::bNeedUnP() = true;
    enter->onCheckLiuHai(std::any());  // as "SCREEN_RESIZE" calls it
    EXPECT_TRUE(enter->bUpdateLiuhai);
    EXPECT_FALSE(enter->bInitLiuhaiConfig);
    EXPECT_TRUE(notchRequests().empty());
    UnpackFileManager::bNeedUnP() = false;
    enter->onCheckLiuHai(std::any());
    EXPECT_FALSE(enter->bUpdateLiuhai);
    EXPECT_EQ(notchRequests().size(), 1u);
}

TEST_F(NotchTest, BarWindowClosesOnlyForADesignWideScreenWithoutBottomOffset) {
    struct Case {
        int32_t bottom;
        int width;
        // Only the first row, with no bottom offset and the design width, expects the closing
        // action; each other row changes one condition and expects opening.
        int32_t action;
    } cases[] = {{0, MainWinDefine::V_width, 2}, {1, MainWinDefine::V_width, 1}, {0, 1600, 1}};
    for (auto& c : cases) {
        // The log is emptied each round so that exactly one request per check can be asserted.
        winLog->clear();
        GlobalVar::v().screenOffsetBottomH = c.bottom;
        engine::Screen::setSize(c.width, 720);
        enter->onCheckLiuHai(std::any());
        ASSERT_EQ(notchRequests().size(), 1u);
        EXPECT_EQ(notchRequests()[0].second, c.action) << c.bottom << " " << c.width;
    }
}

// A ratio that makes either width leave the int range (0 makes the first infinite) gives
// clamped widths that differ, so the bar window opens.
TEST_F(NotchTest, RatiosThatOverflowTheWidthsOpenTheBarWindow) {
    // Screen width and bottom offset keep their SetUp values, under which ratio 1 would close the
    // window. Any opening here therefore comes from the ratio alone.
    for (float ratio : {0.0f, 1e30f, -1e30f, 1e-30f}) {
        winLog->clear();
        GlobalVar::v().scaleRatio = ratio;
        enter->onCheckLiuHai(std::any());
        ASSERT_EQ(notchRequests().size(), 1u) << ratio;
        EXPECT_EQ(notchRequests()[0].second, 1) << ratio;
    }
}

// A web-server answer nested far deeper than any real one is damaged: logged, nothing
// stored, and start-up goes on (its copy of the block would otherwise run out of stack).
TEST_F(NotchTest, ADeeplyNestedBaseClientAnswerIsRefusedAndStartUpGoesOn) {
    auto logged = [](const std::string& part) {
        for (const auto& l : OutLog::mLines())
            if (l.find(part) != std::string::npos) return true;
        return false;
    };
    // The brackets are balanced, so nesting depth is the only thing wrong with this text.
    const std::string deep = R"({"data":{"k":)" + std::string(100000, '[') + std::string(100000, ']') + "}}";
    enter->SetBaseClientData(deep, true);
    EXPECT_FALSE(PlayerData::hasPhpConfigValue("phpClientInfo", {"k"}));
    EXPECT_TRUE(logged("SetBaseClientData Error: the answer is damaged: nested deeper than 512"));
    // A shallow answer under the same key is stored, which shows that the refusal came from the
    // depth and that an earlier refusal does not block later answers.
    enter->SetBaseClientData(std::string(R"({"data":{"k":[[1]]}})"), true);
    EXPECT_TRUE(PlayerData::hasPhpConfigValue("phpClientInfo", {"k"}));
}

TEST_F(NotchTest, TwoInterfaceSwitchesRestoreTheInterface) {
    // An actor of the shown scene instance whose twin notes the name refreshes.
    run(R"(
      names = {}
      Lua_ThingTableGen = { genPlayerTable = function(cls) return {
        hideName = function() names[#names + 1] = "hide" end,
        loadBodyComplete = function() names[#names + 1] = "show" end } end }
    )");
    // The actor has to be registered in the scene instance, since the switch reaches actors
    // through it and not through this test's pointer.
    auto record = std::make_shared<ThingData>();
    record->roleId = 7;
    auto actor = ThingPlayer::create<ThingPlayer>();
    actor->setData(record);
    ThingUtil::instance()->add(0, 0, actor);
    // Setting up the actor may already have called the twin, so the notes are emptied to leave
    // just what the two switches cause.
    run("names = {}");
    auto log = root->getComponent<OutLog>();
    // The built scene may already carry the log overlay; one is added only if it does not.
    if (!log) log = root->addComponent<OutLog>();
    auto camObj = engine::SceneObject::create("UICamera");
    auto cam = camObj->addComponent<engine::Camera>();
    GlobalVar::v()._uiCamera = cam;
    PlayerData::uiShowState() = 1;
    // The first switch takes the state from 1 to 0 and turns off the log overlay, the interface
    // camera and the names together. The second must restore all of them.
    enter->onUIStateChange(std::any());
    EXPECT_EQ(PlayerData::uiShowState(), 0);
    EXPECT_FALSE(log->enabled());
    EXPECT_FALSE(cam->enabled);
    enter->onUIStateChange(std::any());
    EXPECT_EQ(PlayerData::uiShowState(), 1);
    EXPECT_TRUE(log->enabled());
    EXPECT_TRUE(cam->enabled);
    defineResultGetter();
    // Exactly one hide and one show, in that order, so a switch refreshes each name once.
    EXPECT_EQ(eval<std::string>("table.concat(names, ',')"), "hide,show");
    actor->dispose();
}

TEST_F(NotchTest, DebugCommandsAreParsedAndNeverCarriedOut) {
    auto obj = engine::SceneObject::create("MainCamera");
    auto gm = obj->addComponent<DevelopDebugGMMono>();
    player->runFrames(1);
    std::vector<std::pair<engine::LogType, std::string>> lines;
    // The fixture silenced logging, so a sink is put in after the first frame to collect what the
    // commands alone produce.
    engine::Debug::setSink([&](engine::LogType t, const std::string& s) { lines.push_back({t, s}); });
    MsgUtil::callFunc("DEVELOP_DEBUG_OPERATE_SURE", std::any(std::string(R"({"desc":"d","proity":"3","gm":"add"})")));
    EXPECT_EQ(gm->parsedCount, 1);
    // Plain text, an array, empty text and an unfinished object are all dropped: the count stays
    // at 1 and nothing is logged. A message with no argument, sent next, is treated the same way.
    for (const char* bad : {"not json", "[1,2]", "", "{"})
        MsgUtil::callFunc("DEVELOP_DEBUG_OPERATE_CANCLE", std::any(std::string(bad)));
    MsgUtil::callFunc("DEVELOP_DEBUG_OPERATE_CANCLE");
    EXPECT_EQ(gm->parsedCount, 1);
    // A disabled component still hears the commands.
    gm->setEnabled(false);
    MsgUtil::callFunc("DEVELOP_DEBUG_OPERATE_CANCLE", std::any(std::string(R"({"param5":7})")));
    EXPECT_EQ(gm->parsedCount, 2);
    EXPECT_TRUE(lines.empty());
    // The sink holds a reference to the local lines, so it has to be removed before that vector
    // goes out of scope.
    engine::Debug::setSink(nullptr);
}

}  // namespace
