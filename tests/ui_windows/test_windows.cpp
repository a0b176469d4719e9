// The window manager with real Lua window tables: script windows load, open, show again and
// close; native windows are made at once; the re-sort gives depths and hides windows behind
// single-show and above stick-top windows; the native window base places its content.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/GlobalVar.h"
#include "core/MsgUtil.h"
#include "engine/Debug.h"
#include "engine/SceneObject.h"
#include "host/HostFixture.h"
#include "script/ConfigManager.h"
#include "script/ModuleReData.h"
#include "ui/widgets/AtlasImage.h"
#include "ui/widgets/UIBaseSkin.h"
#include "ui/widgets/UIComponent.h"
#include "ui/windows/LuaWindow.h"
#include "resources/PreLoadData.h"
#include "ui/windows/MainWinDefine.h"
#include "ui/windows/WinParam.h"
#include "ui/windows/Window.h"
#include "ui/windows/WindowMananger.h"

namespace {

/// A native window with the configuration of the case.
template <int Layer, bool Single = false, bool Stick = false>
class TestWin : public Window {
public:
    // The settings are given in the constructor, so they are in place before the manager first
    // sorts the window. Each set of template arguments is a type of its own, which addWindow needs
    // because it takes the window as a type.
    TestWin() {
        _layer = Layer;
        _isSingleShowWin = Single;
        _isStickTop = Stick;
    }
};

// Has a close button and a fixed content size, so the placement test can expect exact positions.
class ClosableWin : public Window {
public:
    ClosableWin() {
        _showClose = true;
        winWidth = 684;
        winHeight = 408;
    }
};

/// A bound host whose window globals record their calls in `calls`, and one script window
/// "BagWindow" in the pack "main", and "ShopWindow" in the pack "shop".
class WindowsTest : public HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        engine::Debug::silence();
        // Each global notes its name and arguments, so a test can compare the exact order of
        // steps. The note for openWin also tells whether the table passed in is the very one that
        // setWindowTable stored. The global preload is optional and lets a test declare resources
        // while the table is being set up.
        buildAndBind(R"(
            function addLuaWindow() end
            calls = {}
            local function note(s) calls[#calls + 1] = s end
            tables = {}
            function makeTable(name)
                local t = { windowName = name, layer = 4500, isStickTop = false, showBlackMask = false,
                            isFullSizeWin = false, isFullPaving = false, isSingleShowWin = false,
                            winSceneId = 0, bInitComplete = true, showWinBgComplete = false,
                            openSound = "open_" .. name }
                function t:setShowData(d) note("setShowData " .. self.windowName) end
                function t:updateWindowDepth(d, z) self.depth = d end
                function t:dispose() note("dispose " .. self.windowName) end
                function t:initSkinPreLoadRes() if preload then preload(self.windowName) end end
                return t
            end
            function setWindowTable(name)
                note("setWindowTable " .. name)
                tables[name] = makeTable(name)
                WindowMananger.getInstance():setWinTable(name, tables[name])
            end
            function openWin(name, t, ui) note("openWin " .. name .. " " .. tostring(t == tables[name])) end
            function closeWin(name) note("closeWin " .. name) end
            function c_addWinData(name, d) note("c_addWinData " .. name .. " " .. tostring(d)) end
        )");
        defineResultGetter();
        auto modules = std::make_shared<ModuleReData>();
        // The two windows differ in their module: "main" is ready at once, while "shop" has to be
        // requested through the hook below.
        modules->moduleDic = {{"BagWindow", "main"}, {"ShopWindow", "shop"}};
        ConfigManager::getInstance()->configs["moduleRe"] = modules;
        // Keeps the completion for the test to call, which makes the moment a pack arrives, or
        // fails to, a step of the test.
        host->packSource = [this](const std::string& url, LuaManager::PackDone done) {
            packUrls.push_back(url);
            packs.push_back(std::move(done));
            return true;
        };
        WindowMananger::init();
        mgr = WindowMananger::getInstance();
        // The pointer form of any_cast gives null for other types, so payloads that are not
        // strings are skipped instead of throwing.
        MsgUtil::addEventListener("Audio_Play_Id", funcDelegate([this](const std::any& a) {
            if (auto* s = std::any_cast<std::string>(&a)) sounds.push_back(*s);
        }));
    }
    void TearDown() override {
        // Window objects go first, while the host set up by the base fixture still exists.
        engine::SceneObject::destroyAllRoots();
        HostFixture::TearDown();
    }
    void request(const std::string& name, int32_t action, std::any data = {}) {
        MsgUtil::callFunc("WIN_SHOW_HIDE", WinParam::createWinParam(name, action, std::move(data)));
    }
    // Lua lists count from 1, hence the loop bounds. The list is replaced at the end, so each call
    // returns only what was noted since the one before; the scripts look up the global by name and
    // so write to the new list.
    std::vector<std::string> calls() {
        std::vector<std::string> out;
        const int n = eval<int>("#calls");
        for (int i = 1; i <= n; ++i) out.push_back(eval<std::string>("calls[" + std::to_string(i) + "]"));
        run("calls = {}");
        return out;
    }
    std::shared_ptr<IWindow> shown(const std::string& name) { return mgr->getShowWindow(name); }

    // Here mgr is the window manager, owned by its singleton and not by the fixture.
    WindowMananger* mgr = nullptr;
    std::vector<std::string> packUrls, sounds;
    std::vector<LuaManager::PackDone> packs;
};

TEST_F(WindowsTest, ScriptWindowOpensThroughItsTableAndClosesBackThroughTheScripts) {
    request("BagWindow", WinParam::ACTION_OPEN, std::string("page2"));
    // The data reaches the scripts before the table exists, and setShowData comes last, once the
    // window is open.
    EXPECT_EQ(calls(), (std::vector<std::string>{"c_addWinData BagWindow page2", "setWindowTable BagWindow",
                                                 "openWin BagWindow true", "setShowData BagWindow"}));
    ASSERT_TRUE(mgr->isWindowShowing("BagWindow"));
    EXPECT_TRUE(mgr->isActiveWin("BagWindow"));
    EXPECT_TRUE(mgr->isWinInitComplete("BagWindow"));
    EXPECT_FALSE(mgr->bLoadingWindow());
    // The sound name is taken from openSound in the window's table.
    EXPECT_EQ(sounds, std::vector<std::string>{"open_BagWindow"});
    EXPECT_EQ(shown("BagWindow")->layer(), 4500);
    EXPECT_TRUE(eval<bool>("WindowMananger.getInstance():isOpenWin('BagWindow')"));
    // A shown script window answers 0 here, while the native windows in the depth test answer
    // their real depth.
    EXPECT_EQ(eval<int>("WindowMananger.getInstance():getWindowDepth('BagWindow')"), 0);

    // Shown already: the data goes to the scripts again and the window takes it.
    request("BagWindow", WinParam::ACTION_OPEN, std::string("page3"));
    EXPECT_EQ(calls(), (std::vector<std::string>{"c_addWinData BagWindow page3", "setShowData BagWindow"}));

    // Holds the proxy past the close, so its answers can still be read after the manager has let
    // go of it.
    auto proxy = std::dynamic_pointer_cast<LuaWindow>(shown("BagWindow"));
    ASSERT_TRUE(proxy);
    request("BagWindow", WinParam::ACTION_AUTO);  // shown and active: the toggle closes it
    EXPECT_EQ(calls(), (std::vector<std::string>{"closeWin BagWindow", "dispose BagWindow"}));
    EXPECT_FALSE(mgr->isOpenWin("BagWindow"));
    // -1 stands for a window that is not shown, which keeps it apart from the 0 above.
    EXPECT_EQ(mgr->getWindowDepth("BagWindow"), -1);
    // The table was dropped: the cleared proxy's answers.
    EXPECT_FALSE(proxy->getWinTable());
    // The table said false for both of these and 4500 for the layer, so true, true and 0 prove
    // that the proxy no longer reads it.
    EXPECT_TRUE(proxy->isStickTop());
    EXPECT_TRUE(proxy->showBlackMask());
    EXPECT_FALSE(proxy->isSingleShowWin());
    EXPECT_EQ(proxy->layer(), 0);
    EXPECT_TRUE(mgr->winNameList.empty());
}

TEST_F(WindowsTest, RequestsWhileTheModuleLoadsPassTheirDataAndOpenOnce) {
    request("ShopWindow", WinParam::ACTION_OPEN, std::string("a"));
    request("ShopWindow", WinParam::ACTION_AUTO, std::string("b"));  // loading, so the toggle opens
    ASSERT_EQ(packs.size(), 2u);  // each open asks for the pack; the later completion is dropped
    EXPECT_TRUE(mgr->bLoadingWindow());
    EXPECT_TRUE(mgr->isOpenWin("ShopWindow"));
    // Each request adds its name, so a window asked for twice while loading is listed twice.
    EXPECT_EQ(mgr->winNameList, (std::vector<std::string>{"ShopWindow", "ShopWindow"}));
    // Must be set before the completion runs: the completion gets null in both outcomes, and this
    // entry tells a loaded pack from a failed one.
    host->moduleDic["shop"] = true;
    packs[0](nullptr);
    // Both requests hand over their data, in order, yet the table is made and the window opened
    // only once.
    EXPECT_EQ(calls(), (std::vector<std::string>{"c_addWinData ShopWindow a", "c_addWinData ShopWindow b",
                                                 "setWindowTable ShopWindow", "openWin ShopWindow true",
                                                 "setShowData ShopWindow"}));
    EXPECT_FALSE(mgr->bLoadingWindow());
    EXPECT_TRUE(mgr->isWindowShowing("ShopWindow"));
    // The window is open by now, so the second completion must not open it again or pass the data
    // a second time.
    packs[1](nullptr);
    EXPECT_TRUE(calls().empty());
}

TEST_F(WindowsTest, CloseWhileLoadingAndAFailedPackBothLeaveTheLoadingState) {
    request("ShopWindow", WinParam::ACTION_OPEN);
    request("ShopWindow", WinParam::ACTION_CLOSE);
    // The scripts hear of the close even though the window never opened; there is no dispose
    // because no table was made.
    EXPECT_EQ(calls(), std::vector<std::string>{"closeWin ShopWindow"});
    EXPECT_FALSE(mgr->bLoadingWindow());
    EXPECT_FALSE(mgr->isOpenWin("ShopWindow"));
    packs[0](nullptr);  // a late completion of a cancelled load is dropped
    EXPECT_TRUE(calls().empty());

    std::vector<std::string> errors;
    engine::Debug::setSink([&](engine::LogType, const std::string& m) { errors.push_back(m); });
    request("ShopWindow", WinParam::ACTION_OPEN);
    // The cancelled load does not block a new one: the second open asks for the pack again.
    ASSERT_EQ(packs.size(), 2u);
    // moduleDic has no entry for "shop" here, so this completion counts as a failure.
    packs[1](nullptr);  // the pack never arrives
    EXPECT_TRUE(calls().empty());
    EXPECT_FALSE(mgr->bLoadingWindow());
    EXPECT_FALSE(mgr->isOpenWin("ShopWindow"));
    EXPECT_TRUE(mgr->winNameList.empty());
    bool logged = false;
    // Searches all messages for the text, since the sink may also collect others.
    for (const auto& e : errors) logged |= e.find("ShopWindow: module shop failed to load") != std::string::npos;
    EXPECT_TRUE(logged);
}

TEST_F(WindowsTest, DeclaredResourcesAreWaitedForOnlyWhenQueuedAndACloseWithdrawsThem) {
    // Three declarations with three outcomes: only the last one is really queued, and the window
    // must not wait for the other two. The extra arguments of the first are its keep time and the
    // one-shot mark.
    run(R"(
        function preload(name)
            local m = WindowMananger.getInstance()
            m:addWinPreLoadResInfo(name, 1, "../secret.png", 5, true)  -- refused by the loader
            m:addWinPreLoadResInfo(name, 99, "nothing")                 -- a kind without url
            m:addWinPreLoadResInfo(name, 6, "common")                   -- queued
        end
    )");
    request("BagWindow", WinParam::ACTION_OPEN);
    // The table is made, because the declarations come from it, but openWin has to wait. There is
    // no c_addWinData as the request carried no data.
    EXPECT_EQ(calls(), std::vector<std::string>{"setWindowTable BagWindow"});
    EXPECT_FALSE(mgr->isWindowShowing("BagWindow"));
    EXPECT_TRUE(mgr->isOpenWin("BagWindow"));
    ASSERT_TRUE(mgr->loadingResWinDic.contains("BagWindow"));
    // Waiting is tracked by the resolved url: kind 6 with the name "common" becomes an atlas
    // bundle path.
    EXPECT_EQ(mgr->loadingResWinDic["BagWindow"], std::vector<std::string>{"/uiatlas/common.ab"});
    // The one-shot entry is gone after its request; the others stay declared.
    ASSERT_EQ(mgr->preLoadDic["BagWindow"].size(), 2u);
    // The entry without a url has moved to the front now that the one-shot entry before it is
    // gone.
    EXPECT_EQ(mgr->preLoadDic["BagWindow"][0]->resType, 99);
    request("BagWindow", WinParam::ACTION_CLOSE);
    // Closing a window that waits for its resources notes no dispose, although its table exists.
    EXPECT_EQ(calls(), std::vector<std::string>{"closeWin BagWindow"});
    EXPECT_FALSE(mgr->isOpenWin("BagWindow"));
    EXPECT_TRUE(mgr->loadingResWinDic.empty());
    EXPECT_TRUE(mgr->winNameList.empty());
}

TEST_F(WindowsTest, AWindowWithoutModuleIsLoggedAndNothingChanges) {
    std::vector<std::string> errors;
    engine::Debug::setSink([&](engine::LogType, const std::string& m) { errors.push_back(m); });
    request("Lua_NowhereWindow", WinParam::ACTION_OPEN);
    bool logged = false;
    // The searched text says that the window has no entry in moduleRe.json, followed by the
    // window's name.
    for (const auto& e : errors) logged |= e.find("窗口没配置 moduleRe.json  Lua_NowhereWindow") != std::string::npos;
    EXPECT_TRUE(logged);
    EXPECT_TRUE(mgr->winNameList.empty());
    EXPECT_FALSE(mgr->isOpenWin("Lua_NowhereWindow"));
    // The failed lookup leaves an entry under the name in the manager's own module map.
    EXPECT_TRUE(mgr->moduleDic.contains("Lua_NowhereWindow"));
}

TEST_F(WindowsTest, DepthsFollowLayerAndRequestOrder) {
    mgr->addWindow<TestWin<4500>>("A");
    mgr->addWindow<TestWin<4500>>("B");
    mgr->addWindow<TestWin<6500>>("T");
    mgr->addWindow<TestWin<4500>>("C");
    // T is opened between B and C to show that a window in another layer takes no step away from
    // theirs.
    for (const char* n : {"A", "B", "T", "C"}) request(n, WinParam::ACTION_OPEN);
    // A layer starts at its own number and each further window in it adds 50: A, B and C get 4500,
    // 4550 and 4600, while T starts again at 6500.
    EXPECT_EQ(mgr->getWindowDepth("A"), 4500);
    EXPECT_EQ(mgr->getWindowDepth("B"), 4550);
    EXPECT_EQ(mgr->getWindowDepth("C"), 4600);
    EXPECT_EQ(mgr->getWindowDepth("T"), 6500);
    EXPECT_EQ(mgr->showWinNameList, (std::vector<std::string>{"A", "B", "C", "T"}));
    // Opening a shown native window again moves it to the top of the request order.
    request("A", WinParam::ACTION_OPEN);
    EXPECT_EQ(mgr->showWinNameList, (std::vector<std::string>{"B", "C", "A", "T"}));
    // The depths are dealt out afresh: B drops to 4500, C to 4550, and A takes 4600 as the newest
    // of its layer.
    EXPECT_EQ(mgr->getWindowDepth("A"), 4600);
}

// In the first case B hides A, which was opened earlier in the same layer, while C lies above B
// and stays. In the second, M hides N although M's layer, 1500, is below N's 4500, so sticking to
// the top beats the layer.
TEST_F(WindowsTest, SingleShowAndStickTopWindowsHideOthers) {
    struct Case {
        const char* what;
        std::vector<std::string> opened;
        std::vector<std::string> hidden;
    } cases[] = {
        {"single-show B hides the older A only", {"A", "B", "C"}, {"A"}},
        {"stick-top M hides the older N of a higher layer", {"N", "M"}, {"N"}},
    };
    mgr->addWindow<TestWin<4500>>("A");
    mgr->addWindow<TestWin<4500, true>>("B");
    mgr->addWindow<TestWin<6500>>("C");
    mgr->addWindow<TestWin<4500>>("N");
    mgr->addWindow<TestWin<1500, false, true>>("M");
    for (const auto& c : cases) {
        for (const auto& n : c.opened) request(n, WinParam::ACTION_OPEN);
        for (const auto& n : c.opened) {
            // A hidden window is still open, so the check asks whether it is active, not whether
            // it is shown.
            const bool hidden = std::find(c.hidden.begin(), c.hidden.end(), n) != c.hidden.end();
            EXPECT_EQ(mgr->isActiveWin(n), !hidden) << c.what << ": " << n;
        }
        // Closing the windows after each case keeps one set from hiding the next; the empty map
        // confirms it.
        for (const auto& n : c.opened) request(n, WinParam::ACTION_CLOSE);
        EXPECT_TRUE(mgr->showWinsDic.empty()) << c.what;
    }
}

TEST_F(WindowsTest, BackStageHidesAndBringsBackFromTheNewestDownToASingleShowWindow) {
    mgr->addWindow<TestWin<4500>>("A");
    mgr->addWindow<TestWin<4500, true>>("B");
    mgr->addWindow<TestWin<6500>>("C");
    for (const char* n : {"A", "B", "C"}) request(n, WinParam::ACTION_OPEN);
    // Marks the first configuration as loaded before the back-stage calls are made.
    ConfigManager::getInstance()->firstConfigLoaded = 1;
    // The name given is the window to leave alone, so C stays. A was already hidden by the
    // single-show B.
    run("WindowMananger.getInstance():hideWinsToBackStage('C')");
    EXPECT_FALSE(mgr->isActiveWin("B"));
    EXPECT_TRUE(mgr->isActiveWin("C"));
    // Naming B in the list of exceptions does not bring it back; it only leaves B as it is. C is
    // no longer excepted and goes.
    run("WindowMananger.getInstance():hideWinsToBackStage(nil, {'B'})");
    EXPECT_FALSE(mgr->isActiveWin("B"));
    EXPECT_FALSE(mgr->isActiveWin("C"));
    // Works down from C to B and stops there, because B is single-show. A lies behind B and stays
    // hidden.
    run("WindowMananger.getInstance():showBackStageWins(nil)");
    EXPECT_TRUE(mgr->isActiveWin("C"));
    EXPECT_TRUE(mgr->isActiveWin("B"));
    EXPECT_FALSE(mgr->isActiveWin("A"));
    run("WindowMananger.getInstance():resortLayer()");
    // A missing argument and a string are both accepted, and neither sort brings A back.
    run("WindowMananger.getInstance():resortLayer('x')");
    EXPECT_FALSE(mgr->isActiveWin("A"));
}

TEST_F(WindowsTest, NativeWindowCentresItsContentBetweenTheNotchOffsets) {
    struct Case {
        // The content moves by half the difference, (bottom - top) / 2 in whole numbers: (0 - 51)
        // / 2 gives -25, not -25.5, and (20 - 0) / 2 gives 10.
        int32_t top, bottom;
        float y;
    } cases[] = {{51, 0, -25}, {0, 20, 10}};
    for (const auto& c : cases) {
        // The offsets are set before the window opens, since its height and position are worked
        // out from them.
        GlobalVar::v().screenOffsetTopH = c.top;
        GlobalVar::v().screenOffsetBottomH = c.bottom;
        mgr->addWindow<ClosableWin>("Dialog");
        request("Dialog", WinParam::ACTION_OPEN);
        // The window starts on a frame, so the content is built and can be checked only after one
        // has run.
        player->runFrame();
        auto win = std::dynamic_pointer_cast<ClosableWin>(shown("Dialog"));
        ASSERT_TRUE(win && win->isStart());
        ASSERT_TRUE(win->rect);
        EXPECT_FLOAT_EQ(win->rect->anchoredPosition().y, c.y);
        EXPECT_EQ(win->height, MainWinDefine::V_height - c.top - c.bottom);
        EXPECT_TRUE(win->bInitComplete());
        ASSERT_TRUE(win->btnClose);
        // Half of the 684x408 content is 342 and 204, so the button sits 56 units in from the side
        // and 47 in from the top.
        EXPECT_FLOAT_EQ(win->btnClose->posX(), 286);
        EXPECT_FLOAT_EQ(win->btnClose->posY(), 157);
        EXPECT_EQ(win->content->name(), "content");
        request("Dialog", WinParam::ACTION_CLOSE);
        // win still holds the window, so its state can be read after the manager has dropped it.
        EXPECT_TRUE(win->isDisposed());
        EXPECT_FALSE(mgr->isWindowShowing("Dialog"));
    }
    // Clears both offsets, so the last case does not shift windows laid out later.
    GlobalVar::v().screenOffsetTopH = GlobalVar::v().screenOffsetBottomH = 0;
}

// A skin builds its widgets under the window object into a fresh map; the base skin lists none.
TEST_F(WindowsTest, BuildingFromASkinStartsAFreshMapUnderTheWindowObject) {
    // Remembers the object it was given and adds a single item, enough to check both the parent
    // and the size of the map.
    struct OneLabelSkin : UIBaseSkin {
        engine::SceneObject* root = nullptr;
        void buildSkin(engine::SceneObject* r, Items& items) override {
            root = r;
            items["title"] = UIComponent::make<UIComponent>(r);
        }
    };
    mgr->addWindow<ClosableWin>("Dialog");
    request("Dialog", WinParam::ACTION_OPEN);
    player->runFrame();
    auto win = std::dynamic_pointer_cast<ClosableWin>(shown("Dialog"));
    ASSERT_TRUE(win);
    OneLabelSkin skin;
    win->buildFromSkin(skin);
    // The skin receives the window's own object as its root, not the content node inside it.
    EXPECT_EQ(skin.root, win->sceneObject());
    ASSERT_EQ(win->skinItems.size(), 1u);
    EXPECT_EQ(win->skinItems["title"]->parent(), win->sceneObject());
    UIBaseSkin empty;
    win->buildFromSkin(empty);
    // The base skin adds nothing, so a title left here would mean that the old map had been
    // reused.
    EXPECT_TRUE(win->skinItems.empty());
    request("Dialog", WinParam::ACTION_CLOSE);
}

TEST_F(WindowsTest, ActivationPostsOnlyOnAChange) {
    mgr->addWindow<TestWin<4500>>("A");
    request("A", WinParam::ACTION_OPEN);
    std::vector<std::string> posted;
    // Registered after A is open, so the list cannot hold an event from the opening itself.
    MsgUtil::addEventListener("WINDOW_ACTIVE_STATE", funcDelegate([&](const std::any& a) {
        posted.push_back(std::any_cast<std::string>(a));
    }));
    auto w = shown("A");
    w->setActive(true);
    // A is active already; setting the same state again must not post.
    EXPECT_TRUE(posted.empty());
    w->setActive(false);
    EXPECT_EQ(posted, std::vector<std::string>{"A"});
    // The toggle looks at the active state, not just at whether the window is shown. For a shown
    // and active window the same request closes it.
    request("A", WinParam::ACTION_AUTO);  // shown but inactive: the toggle opens it again
    EXPECT_TRUE(w->active());
    EXPECT_TRUE(mgr->isWindowShowing("A"));
}

TEST_F(WindowsTest, ScriptsReachTheManagerMembers) {
    // The asserts run inside Lua, so this covers the bindings as well as the manager. Setting a
    // table does not show a window, hence the three negative checks and the nil bones. Returning
    // nil to the pool must be harmless, and bLoadingWindow reads as a plain field here although it
    // is a function in C++.
    run(R"(
        local m = WindowMananger.getInstance()
        local w = m:addLuaWindow("Lua_X", "XClass")
        assert(w.winName == "Lua_X" and w.windowClass == "XClass")
        w:setWinTable({windowName = "Lua_X"})
        assert(w:getWinTable().windowName == "Lua_X")
        m:addWinPreLoadResInfo("Lua_X", 1, "a.png")
        m:addWinPreLoadResInfo("Lua_X", 1, "a.png", 30, true)
        m:addWinPreLoadResInfo("Lua_X", 6, "common")
        m:removeWinPreLoadResInfo("Lua_X", 6, "common")
        m:setWinTable("Lua_X", {windowName = "Lua_X"})
        assert(not m:isWindowShowing("Lua_X") and not m:isActiveWin("Lua_X") and not m:isWinInitComplete("Lua_X"))
        assert(m:findBoneInWinByPath("Lua_X", "") == nil and m:findBoneInWinByPath("Lua_X", "a", "b") == nil)
        m:returnToPool(nil)
        assert(m.bLoadingWindow == false and m.bFullPavingWin == false)
        assert(m.curScreenWidth >= 0 and m.curScreenHeight >= 0 and m.curViewValue >= 0)
        assert(m.isOrthographic == false)
    )");
    auto& list = mgr->preLoadDic["Lua_X"];
    // Declaring the same kind and url twice updates the one entry, and the kind 6 entry was
    // removed again, so one remains.
    ASSERT_EQ(list.size(), 1u);
    // The first declaration gave no keep time; the 30 comes from the second.
    EXPECT_EQ(list[0]->keepTime, 30);
    EXPECT_EQ(list[0]->resType, 1);
    EXPECT_EQ(list[0]->url(), "a.png");
}

}  // namespace
