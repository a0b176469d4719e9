// Closing window sets and the full-screen windows, with real Lua window tables, the real
// configuration reads ("const", "tb_scene") and a shown 3D scene that full-screen windows
// hide and show again.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/LogManager.h"
#include "scene/SceneFixture.h"
#include "script/ModuleReData.h"
#include "ui/windows/LuaWindow.h"
#include "ui/windows/OperateAlert.h"
#include "ui/windows/Window.h"
#include "ui/windows/WindowMananger.h"

namespace {

// Keeps the base window's settings and has no Lua table, so closing one leaves no entry in the
// scripts' call record.
class PlainWin : public Window {};

// The scripts note every closeWin and dispose in one list, which calls() reads and empties. A test
// opens windows by name, discards what the opening noted, runs one close operation and compares
// the notes and the windows left. A window's flags are read when its Lua table is made, so they
// must be set before the open request.
class WindowSetsTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        // Each of the three constant lists holds one name, N, Skip or Ign, so the surviving
        // windows show which list was applied. Scenes 2001 to 2003 differ only in closeWinType,
        // and 2004 has neither a type nor kept names. openWin and c_addWinData note nothing, which
        // keeps the record down to closing steps.
        lua(R"(
            package.preload["const"] = function() return {
              never_remove_win = { jsonvalue = { "N" } },
              skip_remove_win = { jsonvalue = { "Skip" } },
              ignore_remove_win = { jsonvalue = { "Ign" } },
            } end
            local scenes = package.preload["tb_scene"]
            package.preload["tb_scene"] = function()
              local t = scenes()
              t[2001] = { sceneResId = "town", closeWinType = 1, unCloseWins = { "K" } }
              t[2002] = { sceneResId = "town", closeWinType = 2, unCloseWins = { "K" } }
              t[2003] = { sceneResId = "town", closeWinType = 0, unCloseWins = { "K" } }
              t[2004] = { sceneResId = "town" }
              return t
            end
            calls = {}
            local function note(s) calls[#calls + 1] = s end
            tables = {}
            flags = {}
            function setWindowTable(name)
              local f = flags[name] or {}
              local t = { windowName = name, layer = 4500, isStickTop = false, showBlackMask = false,
                          isFullSizeWin = false, isFullPaving = f.paving or false, isSingleShowWin = false,
                          winSceneId = 0, bInitComplete = true, showWinBgComplete = f.paving or false }
              function t:dispose() note("dispose " .. self.windowName) end
              function t:initSkinPreLoadRes()
                if f.atlas then WindowMananger.getInstance():addWinPreLoadResInfo(name, 6, f.atlas) end
              end
              tables[name] = t
              WindowMananger.getInstance():setWinTable(name, t)
            end
            function openWin(name) end
            function closeWin(name)
              note("closeWin " .. name)
              if onClose then onClose(name) end
            end
            function c_addWinData() end
            function take() local c = calls calls = {} return table.concat(c, ", ") end
        )");
        auto modules = std::make_shared<ModuleReData>();
        // L alone belongs to "shop", whose pack has to be requested, so it stays loading while the
        // windows of "main" can open at once.
        modules->moduleDic = {{"S", "main"}, {"S2", "main"}, {"P1", "main"}, {"P2", "main"},
                              {"L", "shop"}, {"R", "main"}, {"Skip", "main"}, {"N", "main"}, {"Ign", "main"}};
        ConfigManager::getInstance()->configs["moduleRe"] = modules;
        // The completion is stored instead of called, and true reports the request as taken. A
        // test can then finish the load late, or never.
        LuaManager::getInstance()->packSource = [this](const std::string&, LuaManager::PackDone done) {
            packs.push_back(std::move(done));
            return true;
        };
        WindowMananger::init();
        wm = WindowMananger::getInstance();
        // Registered as C++ windows, these two open without an entry in the module map above.
        for (const char* n : {"K", "Native"}) wm->addWindow<PlainWin>(n);
    }
    void request(const std::string& name, int32_t action) {
        // Requests go through the message rather than a direct call, so the manager's handler is
        // exercised as well.
        MsgUtil::callFunc("WIN_SHOW_HIDE", WinParam::createWinParam(name, action, std::any()));
    }
    void open(std::initializer_list<const char*> names) {
        for (const char* n : names) request(n, WinParam::ACTION_OPEN);
    }
    std::string calls() { return luaValue<std::string>("take()"); }
    std::vector<std::string> shownNames() {
        // Sorts a copy, because the manager's own list is ordered by depth and the tests care only
        // about which windows remain.
        auto v = wm->showWinNameList;
        std::sort(v.begin(), v.end());
        return v;
    }
    // mgr comes from SceneFixture and answers for the scene; the window manager is wm. An id of 0
    // means that no scene is hidden.
    bool sceneHidden() { return mgr->curFullPavingWinHideSceneId() != 0; }

    WindowMananger* wm = nullptr;
    std::vector<LuaManager::PackDone> packs;
};

TEST_F(WindowSetsTest, CloseAllKeepsTheNamedWindowAndClosesTheLoadingAndTheShownOnes) {
    open({"K", "L", "S"});
    ASSERT_TRUE(wm->bLoadingWindow());
    // Throws away the notes of the opening, so the next read holds only what the close did.
    calls();
    EXPECT_TRUE(luaValue<bool>("WindowMananger.getInstance():closeWinsExcept({'K'})"));
    // L is still loading and has no table yet, so it gets closeWin but no dispose. S has both, in
    // that order, and the kept K has neither.
    EXPECT_EQ(calls(), "closeWin L, closeWin S, dispose S");
    EXPECT_EQ(shownNames(), std::vector<std::string>{"K"});
    EXPECT_FALSE(wm->isOpenWin("L"));
    EXPECT_FALSE(wm->bLoadingWindow());
    // The request order list must lose the closed names too, not just the list of shown windows.
    EXPECT_EQ(wm->winNameList, std::vector<std::string>{"K"});
    // With "shop" marked as loaded, the completion below would be able to open L; the cancelled
    // request is what stops it.
    LuaManager::getInstance()->moduleDic["shop"] = true;
    packs[0](nullptr);  // the cancelled pack arriving late opens nothing
    EXPECT_EQ(calls(), "");
    EXPECT_FALSE(wm->isOpenWin("L"));
}

TEST_F(WindowSetsTest, CloseAllWithdrawsTheWaitingPreloads) {
    // The atlas flag makes R declare a resource of kind 6 when its table is made, so R waits for
    // that resource instead of opening.
    lua("flags.R = { atlas = 'common_altas_9' }");
    open({"R"});
    ASSERT_TRUE(wm->loadingResWinDic.contains("R"));
    calls();
    // The cast picks the overload taking a pointer to a list of names. Null there keeps no window.
    EXPECT_TRUE(wm->closeWinsExcept(static_cast<const std::vector<std::string>*>(nullptr)));
    // R already has a table, but it was never shown, and no dispose is noted for it.
    EXPECT_EQ(calls(), "closeWin R");
    EXPECT_TRUE(wm->loadingResWinDic.empty());
    EXPECT_FALSE(wm->isOpenWin("R"));
    EXPECT_FALSE(wm->bLoadingWindow());
    // Runs enough frames for a load that was not really withdrawn to finish and open R.
    for (int i = 0; i < 30; ++i) sceneFrame();
    EXPECT_FALSE(wm->isWindowShowing("R")) << "a withdrawn load opens nothing";
    EXPECT_TRUE(wm->winNameList.empty());
}

TEST_F(WindowSetsTest, CloseAllWithNothingToCloseStillShowsTheSceneAgain) {
    openLoaded(1001);
    // Hides the scene directly, without any full-screen window, so the close call has a scene to
    // restore but no window to close.
    mgr->checkFullPavingWinShowScene(false);
    ASSERT_TRUE(sceneHidden());
    // The answer tells whether something was closed, not whether the scene changed: it is false
    // here although the scene comes back.
    EXPECT_FALSE(luaValue<bool>("WindowMananger.getInstance():closeWinsExcept(nil)"));
    EXPECT_FALSE(sceneHidden());
}

TEST_F(WindowSetsTest, ACloseAskedForFromCloseWinWaitsForTheFinalResort) {
    open({"K", "Native", "S"});
    calls();
    // The hook runs inside closeWin for S, in the middle of the bulk close, and asks for K, a
    // window that the same call was told to keep.
    lua(R"(function onClose(name)
             if name == "S" then MsgUtil.callFunc("WIN_SHOW_HIDE", WinParam.getWinParam("K", 2)) end
           end)");
    // The two arguments give kept windows in both accepted forms: a list of names and a table with
    // names as keys.
    EXPECT_TRUE(luaValue<bool>("WindowMananger.getInstance():closeWinsExcept({'K'}, {Native = true})"));
    EXPECT_EQ(calls(), "closeWin S, dispose S") << "K is closed without asking the scripts";
    // K is gone although it was in the kept set: that set guards against the bulk close, not
    // against a separate request.
    EXPECT_EQ(shownNames(), std::vector<std::string>{"Native"});
    // The queue must be drained and the stop flag released, or later requests would find the
    // manager still in the middle of a bulk close.
    EXPECT_TRUE(wm->delayCloseList.empty());
    EXPECT_FALSE(wm->bStopResortShowList);
}

// All cases start from the same five windows, so the names in left show directly which sets were
// joined. Scene 2001 has type 1 and keeps only its own K; scene 2002 has type 2 and also keeps
// Skip. Type 0, a missing type and an unknown scene close nothing and answer false. The last case
// closes nothing either, because no checkCloseWinsExceptNever is defined here.
TEST_F(WindowSetsTest, TheKeptSetsComeFromTheConstantTable) {
    struct Case {
        const char* call;
        bool answer;
        std::vector<std::string> left;
    } cases[] = {
        {"closeWinsExcept({'S'}, {K = true})", true, {"K", "S"}},
        {"closeWinsExcept({N = 1}, {'Skip'})", true, {"N", "Skip"}},
        {"closeWinsExceptSkip({'K'})", true, {"K", "Skip"}},
        {"closeWinsExceptIgnore(nil)", true, {"Ign"}},
        {"closeWinsExceptBySceneId(2001)", true, {"K"}},
        {"closeWinsExceptBySceneId(2002)", true, {"K", "Skip"}},
        {"closeWinsExceptBySceneId(2003)", false, {"Ign", "K", "N", "S", "Skip"}},
        {"closeWinsExceptBySceneId(2004)", false, {"Ign", "K", "N", "S", "Skip"}},
        {"closeWinsExceptBySceneId(9999)", false, {"Ign", "K", "N", "S", "Skip"}},
        {"closeWinsExceptNever({'S'})", false, {"Ign", "K", "N", "S", "Skip"}},
    };
    for (const auto& c : cases) {
        open({"K", "S", "Skip", "N", "Ign"});
        EXPECT_EQ(luaValue<bool>(std::string("WindowMananger.getInstance():") + c.call), c.answer) << c.call;
        // The expected names are written in alphabetical order, since shownNames() sorts.
        EXPECT_EQ(shownNames(), c.left) << c.call;
        // Empties the manager for the next case; the assertion stops the test if a leftover window
        // would distort it.
        wm->removeAllWindow();
        ASSERT_TRUE(wm->showWinNameList.empty());
    }
}

// A missing function, a false answer and a Lua error all count as a refusal and leave both windows
// open. Only a true answer closes S and keeps N.
TEST_F(WindowSetsTest, TheNeverSetAppliesOnlyWhenTheScriptsAgree) {
    struct Case {
        const char* check;
        bool answer;
        std::vector<std::string> left;
    } cases[] = {
        {"checkCloseWinsExceptNever = nil", false, {"N", "S"}},
        {"function checkCloseWinsExceptNever() return false end", false, {"N", "S"}},
        {"function checkCloseWinsExceptNever() error('broken') end", false, {"N", "S"}},
        {"function checkCloseWinsExceptNever() return true end", true, {"N"}},
    };
    for (const auto& c : cases) {
        // Each case replaces the global function, so nothing carries over from the case before.
        lua(c.check);
        open({"S", "N"});
        EXPECT_EQ(luaValue<bool>("WindowMananger.getInstance():closeWinsExceptNever(nil)"), c.answer) << c.check;
        EXPECT_EQ(shownNames(), c.left) << c.check;
        wm->removeAllWindow();
    }
    open({"S"});
    // The last case left a check that answers true, so the refusal below comes from isBind alone.
    // S is opened first, while the scripts are still bound.
    LuaManager::getInstance()->isBind = false;
    EXPECT_FALSE(wm->closeWinsExceptNever(nullptr)) << "not bound yet";
    EXPECT_TRUE(wm->isWindowShowing("S"));
}

TEST_F(WindowSetsTest, BeforeTheFirstConfigurationNothingCloses) {
    open({"S", "L"});
    // Cleared only after S is shown and L is loading, so the calls below have both a shown and a
    // loading window that they must leave alone.
    ConfigManager::getInstance()->firstConfigLoaded = 0;
    calls();
    EXPECT_FALSE(luaValue<bool>("WindowMananger.getInstance():closeWinsExcept(nil)"));
    EXPECT_FALSE(wm->closeWinsExceptBySceneId(2001));
    EXPECT_EQ(calls(), "");
    EXPECT_TRUE(wm->isWindowShowing("S"));
    EXPECT_TRUE(wm->isOpenWin("L"));
}

TEST_F(WindowSetsTest, RemoveAllKeepsThePermanentWindowsAndLeavesTheLoadingState) {
    // Brings up OperateAlertWindow, one of the three windows expected to survive.
    OperateAlert::show("kept");
    open({"ClickEffectWindow", "LiuHaiMaskWindow", "K", "S", "L"});
    // Set before P1 is opened, because its table copies the flag when it is made.
    lua("flags.P1 = { paving = true }");
    open({"P1"});
    // The message carries the window's name. P1's table says that its background is complete, so
    // it joins the full-screen list.
    MsgUtil::callFunc("WINDOW_FULLPAVING_WINBG_SHOW", std::string("P1"));
    ASSERT_TRUE(wm->bFullPavingWin);
    ASSERT_TRUE(wm->bLoadingWindow());
    calls();
    lua("WindowMananger.getInstance():removeAllWindow()");
    // K is removed without a note because it has no Lua table, and L because its table was never
    // made.
    EXPECT_EQ(calls(), "dispose P1, dispose S") << "no closeWin for any window";
    EXPECT_EQ(shownNames(), (std::vector<std::string>{"ClickEffectWindow", "LiuHaiMaskWindow", "OperateAlertWindow"}));
    EXPECT_FALSE(wm->bLoadingWindow());
    EXPECT_FALSE(wm->isOpenWin("L"));
    EXPECT_FALSE(wm->bFullPavingWin);
    EXPECT_TRUE(wm->fullPavingWinsList.empty());
    // The three kept windows also stay in the request order list.
    EXPECT_EQ(wm->winNameList.size(), 3u);
}

TEST_F(WindowSetsTest, FullScreenWindowsHideTheSceneUntilTheLastOneGoes) {
    openLoaded(1001);
    lua("flags.P1 = { paving = true } flags.P2 = { paving = true }");
    // S is an ordinary window, there to show that being open does not make a window count as
    // full-screen.
    open({"S", "P1", "P2"});
    MsgUtil::callFunc("WINDOW_FULLPAVING_WINBG_SHOW", std::string("P1"));
    EXPECT_TRUE(wm->bFullPavingWin);
    EXPECT_TRUE(sceneHidden());
    // An integer is a position in the shown list (from 1); 0 and positions outside do nothing.
    const auto pos = std::find(wm->showWinNameList.begin(), wm->showWinNameList.end(), "P2") - wm->showWinNameList.begin();
    // pos is P2's zero-based index, passed on unchanged. Index 0 is ignored by the handler, so P2
    // must not be first; opened last of three windows in one layer, it is not.
    ASSERT_GE(pos, 1);
    lua("MsgUtil.callFunc('WINDOW_FULLPAVING_WINBG_SHOW', " + std::to_string(pos) + ")");
    EXPECT_EQ(wm->fullPavingWinsList, (std::vector<std::string>{"P1", "P2"}));
    // Covers index 0, an index past the end, a value of the wrong type, a shown window that is not
    // full-screen and a name that is not shown.
    for (const char* ignored : {"0", "99", "true", "'S'", "'nobody'"})
        lua(std::string("MsgUtil.callFunc('WINDOW_FULLPAVING_WINBG_SHOW', ") + ignored + ")");
    EXPECT_EQ(wm->fullPavingWinsList, (std::vector<std::string>{"P1", "P2"}));

    EXPECT_TRUE(luaValue<bool>("WindowMananger.getInstance().bFullPavingWin"));
    lua("WindowMananger.getInstance():showFullPavingWinsInfo()");
    ASSERT_FALSE(LogManager::list().empty());
    // rfind with position 0 tests for a prefix, so text after the names does not matter. The log
    // names P2 first, the reverse of fullPavingWinsList.
    EXPECT_EQ(LogManager::list().back().rfind("FullPavingWins：P2,P1", 0), 0u) << LogManager::list().back();

    // P1's background hides: P2 still covers the scene.
    lua("tables.P1.showWinBgComplete = false");
    // The same message serves both directions: the handler looks at showWinBgComplete, now false,
    // and takes P1 off the list.
    MsgUtil::callFunc("WINDOW_FULLPAVING_WINBG_SHOW", std::string("P1"));
    EXPECT_EQ(wm->fullPavingWinsList, std::vector<std::string>{"P2"});
    EXPECT_TRUE(sceneHidden());
    // P2 goes inactive: the scene shows again; active again: hidden again.
    wm->getShowWindow("P2")->setActive(false);
    // P2 was the last one on the list, so its going inactive is enough to clear the flag.
    EXPECT_FALSE(wm->bFullPavingWin);
    EXPECT_FALSE(sceneHidden());
    wm->getShowWindow("P2")->setActive(true);
    EXPECT_TRUE(sceneHidden());
    // Closing it posts "WIN_DISPOSE", which drops it.
    request("P2", WinParam::ACTION_CLOSE);
    EXPECT_TRUE(wm->fullPavingWinsList.empty());
    EXPECT_FALSE(sceneHidden());
}

}  // namespace
