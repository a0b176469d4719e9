// The built-in windows through the real manager and a real Lua state: toasts queue and
// release on their timer, the confirm dialog applies its request and calls its actions, and
// the notch window places its bars from the screen fit.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "core/FrameTimerManager.h"
#include "core/GlobalVar.h"
#include "core/MsgUtil.h"
#include "engine/Debug.h"
#include "engine/Font.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "host/HostFixture.h"
#include "script/ConfigManager.h"
#include "script/LangConfigData.h"
#include "ui/widgets/AtlasImage.h"
#include "ui/widgets/Button.h"
#include "ui/widgets/MyUISettings.h"
#include "ui/widgets/TextField.h"
#include "ui/windows/LiuHaiMaskWindow.h"
#include "ui/windows/MainWinDefine.h"
#include "ui/windows/OperateAlerItem.h"
#include "ui/windows/OperateAlert.h"
#include "ui/windows/OperateAlertWindow.h"
#include "ui/windows/TipsWindow.h"
#include "ui/windows/WinParam.h"
#include "ui/windows/WindowMananger.h"

namespace {

// Runs the windows under a real manager and Lua state with a clock the tests move by hand.
// Requests travel as messages, frames start and build windows, and tick drives the timers, so a
// test chooses exactly when each part advances.
class BuiltInWindowsTest : public HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        engine::Debug::silence();
        buildAndBind("function addLuaWindow() end");
        defineResultGetter();
        WindowMananger::init();
        mgr = WindowMananger::getInstance();
    }
    void TearDown() override {
        // Scene objects go first, while the host they were built under still exists.
        engine::SceneObject::destroyAllRoots();
        HostFixture::TearDown();
    }
    // Uses the same message that opens and closes windows elsewhere, so the manager's listener is
    // exercised too. The data must hold the type the window expects, such as a shared_ptr to
    // TipsData.
    void request(const std::string& name, int32_t action, std::any data = {}) {
        MsgUtil::callFunc("WIN_SHOW_HIDE", WinParam::createWinParam(name, action, std::move(data)));
    }
    template <class W>
    std::shared_ptr<W> opened(const std::string& name, std::any data = {}) {
        // The result is null if no window of that name shows or if it isn't a W, so callers assert
        // it before use. When the window already shows, the request reaches the same object.
        request(name, WinParam::ACTION_OPEN, std::move(data));
        player->runFrame();  // the window starts and builds
        return std::dynamic_pointer_cast<W>(mgr->getShowWindow(name));
    }
    /// Moves the real-time clock and runs the timers as the fixed step does.
    void tick(double seconds) {
        // The clock moves before the timers run, so handlers see the new time. No player frame
        // runs here, which means a window that hasn't started stays that way.
        clock.advance(seconds);
        FrameTimerManager::getInstance()->frameHandle();
    }
    static void installLang(const std::map<int32_t, std::string>& texts) {
        // Replaces the whole table, so ids left out of texts have no entry afterwards.
        auto lang = std::make_shared<LangConfigData>();
        lang->lanDic = texts;
        ConfigManager::getInstance()->configs["lang"] = lang;
    }

    WindowMananger* mgr = nullptr;
};

// ---- Toasts ------------------------------------------------------------------------------------

TEST_F(BuiltInWindowsTest, FifteenToastsInOneFrameKeepTheLastTenAndReleaseOneEveryFourTenths) {
    MainWinDefine::V_height = 1560;
    auto win = opened<OperateAlertWindow>("OperateAlertWindow");
    ASSERT_TRUE(win && win->isStart());
    EXPECT_EQ(win->layer(), MainWinDefine::MAX_TOP_LAYER);
    EXPECT_EQ(win->sceneObject()->name(), "OperateAlertWindow");
    tick(1);
    // All fifteen arrive without a tick between them, so none can be released meanwhile. The queue
    // drops from its front: 15 - 10 = 5 are lost and t6 becomes the oldest.
    run("for i = 1, 15 do OperateAlert.show('t' .. i) end");
    ASSERT_EQ(win->bottomStructList.size(), 10u);
    EXPECT_EQ(win->bottomStructList.front().msg, "t6");

    std::vector<float> released;
    std::vector<std::string> texts;
    // Ten releases about 0.41 s apart need roughly 3.7 s; 600 steps of 0.01 s allow 6 s and still
    // end the loop if releases stop.
    for (int i = 0; i < 600 && texts.size() < 10; ++i) {
        const size_t before = win->bottomStructList.size();
        tick(0.01);
        // A shorter queue means that this very tick turned a record into an item. New items go to
        // the front of the list, so front() is the one just released.
        if (win->bottomStructList.size() < before) {
            released.push_back(engine::Time::realtimeSinceStartup());
            texts.push_back(win->bottomItemList.front()->txt->text());
            EXPECT_EQ(win->bottomItemList.front()->_startPos, 500);
            EXPECT_EQ(win->bottomItemList.front()->startPosX, 0);
        }
    }
    ASSERT_EQ(texts.size(), 10u);
    EXPECT_EQ(texts.front(), "t6");
    EXPECT_EQ(texts.back(), "t15");
    for (size_t i = 1; i < released.size(); ++i) {
        // The interval has to be exceeded, not just reached, so with steps of 0.01 s the gap lands
        // near 0.41. The tolerance allows for one step of rounding.
        EXPECT_GT(released[i] - released[i - 1], 0.4f);
        EXPECT_NEAR(released[i] - released[i - 1], 0.41f, 0.011f);
    }
    // Every item ends and goes back to the pool; at most four were ever shown together.
    tick(2);
    tick(0.01);
    EXPECT_TRUE(win->bottomItemList.empty());
    // An item is gone within about 1.6 s and a new one comes every 0.41 s, so ages of 0, 0.41,
    // 0.82 and 1.23 s can overlap but a fifth can't. Finished items are reused, which keeps the
    // pool at that peak.
    EXPECT_LE(win->pools.size(), 4u);
}

TEST_F(BuiltInWindowsTest, TheToastRecordTakesItsStyleFromThePosition) {
    // Each row gives a script call and the style its record must get. Leaving the plate out gives
    // the default one, while an explicit nil gives none. Colours passed at position 2 are ignored,
    // and position 1 has a gradient even when no colours are passed.
    struct Case {
        const char* lua;
        int32_t pos;
        bool plate, gradient;
        int32_t space, pivot, effect;
    } cases[] = {
        {"OperateAlert.show('a')", 2, true, false, 55, 4, 0},
        {"OperateAlert.show('a', nil)", 2, false, false, 55, 4, 0},
        {"OperateAlert.show('a', 'bg', 2, '1', '2', '3')", 2, true, false, 55, 4, 0},
        {"OperateAlert.show('a', 'bg', 1)", 1, true, true, 30, 3, 3},
        {"OperateAlert.show('a', nil, 1, '1', '2', '3')", 1, false, true, 30, 3, 3},
        {"OperateAlert.showReward('a', 'bg', 1)", 1, true, true, 30, 3, 3},
    };
    auto win = opened<OperateAlertWindow>("OperateAlertWindow");
    ASSERT_TRUE(win);
    for (const auto& c : cases) {
        run(c.lua);
        auto& q = c.pos == 2 ? win->bottomStructList : win->leftBottomStructList;
        // Needs the queue empty at the start of each row, which the ticks at the end of the loop
        // see to.
        ASSERT_EQ(q.size(), 1u) << c.lua;
        const auto r = q.back();
        EXPECT_EQ(r.bgStyle.has_value(), c.plate) << c.lua;
        EXPECT_EQ(r.applyGradient == 1, c.gradient) << c.lua;
        EXPECT_EQ(r.topColor.has_value(), c.gradient) << c.lua;
        EXPECT_EQ(r.space, c.space) << c.lua;
        EXPECT_EQ(r.pivot, c.pivot) << c.lua;
        EXPECT_EQ(r.effectStyle, c.effect) << c.lua;
        EXPECT_EQ(r.fontSize, 22) << c.lua;
        tick(1);
        auto& items = c.pos == 2 ? win->bottomItemList : win->leftBottomItemList;
        ASSERT_FALSE(items.empty()) << c.lua;
        auto item = items.front();
        // The item may come from the pool with an earlier row's look, so the plate, gradient and
        // effect must be set both ways, on and off.
        EXPECT_EQ(item->bgSp->isActive(), c.plate) << c.lua;
        EXPECT_EQ(item->txt->bApplyGradient(), c.gradient) << c.lua;
        EXPECT_EQ(item->txt->effectStyle(), c.effect) << c.lua;
        EXPECT_EQ(item->startPosX, c.pos == 2 ? 0 : 200) << c.lua;
        // Lets the item live out its time and leave the list before the next row looks at front().
        tick(2);
        tick(0.01);
    }
    // The record with the default plate shows it; a third position is dropped.
    run("OperateAlert.show('x', 'bg', 3)");
    EXPECT_TRUE(win->bottomStructList.empty());
    EXPECT_TRUE(win->leftBottomStructList.empty());
    installLang({{105, "hello"}});
    // Id 105 has a text; 106 has none, so the toast shows the id itself instead of an empty line.
    // Both use the default plate.
    run("OperateAlert.showLangValue(105) OperateAlert.showLangValue(106)");
    ASSERT_EQ(win->bottomStructList.size(), 2u);
    EXPECT_EQ(win->bottomStructList[0].msg, "hello");
    EXPECT_EQ(win->bottomStructList[0].bgStyle, "ui_common_bg_002");
    EXPECT_EQ(win->bottomStructList[1].msg, "106");
}

TEST_F(BuiltInWindowsTest, ANewToastRisesIntoPlaceAndAFifthHurriesTheOldestOut) {
    MainWinDefine::V_height = 1560;
    auto win = opened<OperateAlertWindow>("OperateAlertWindow");
    ASSERT_TRUE(win);
    tick(1);
    run("OperateAlert.show('first', nil, 1)");
    ASSERT_EQ(win->leftBottomStructList.size(), 1u);
    tick(0.02);
    ASSERT_EQ(win->leftBottomItemList.size(), 1u);
    auto first = win->leftBottomItemList.front();
    // The item is headed for 665 but starts up to 50 units below it, so after one tick it lies
    // between 615 and 665.
    EXPECT_EQ(first->_startPos, 665);
    EXPECT_LT(first->_curPos, 665);
    EXPECT_GE(first->_curPos, 615);
    // Twenty ticks are 0.4 s, enough for the rise to finish.
    for (int i = 0; i < 20; ++i) tick(0.02);
    // The truncated easing stops short of its target by less than five units.
    EXPECT_GE(first->_curPos, 661);
    EXPECT_LE(first->_curPos, 665);
    EXPECT_EQ(first->_targetPos, 665);
    EXPECT_FLOAT_EQ(first->posX(), 200);

    run("for i = 1, 4 do OperateAlert.show('more' .. i, nil, 1) end");
    // Stops as soon as the last record is released, so the age below is read right after the fifth
    // item appears. Four releases fit into 30 ticks, 0.6 s, so this queue runs faster than the one
    // at the bottom.
    for (int i = 0; i < 30 && win->leftBottomStructList.size() > 0; ++i) tick(0.02);
    ASSERT_EQ(win->leftBottomItemList.size(), 5u);
    // The oldest, fifth from the newest, has been pushed into its fade-out.
    EXPECT_NEAR(engine::Time::realtimeSinceStartup() - first->_showTime, 1.3, 0.02);
    // Thirteen ticks, 0.26 s, cover the whole fade; the same object must then be in the pool and
    // no longer in the list.
    for (int i = 0; i < 13; ++i) tick(0.02);
    EXPECT_EQ(std::find(win->leftBottomItemList.begin(), win->leftBottomItemList.end(), first),
              win->leftBottomItemList.end());
    EXPECT_NE(std::find(win->pools.begin(), win->pools.end(), first), win->pools.end());
}

TEST_F(BuiltInWindowsTest, EveryToastPostedBeforeTheWindowStartsIsQueuedUpToTen) {
    // Nobody has requested the window here: the first show opens it, and the texts wait until it
    // starts. Twelve posts with room for ten lose early1 and early2.
    for (int i = 1; i <= 12; ++i) OperateAlert::show("early" + std::to_string(i));
    // The left side has its own queue, so this toast doesn't push out one of the ten.
    OperateAlert::show("left", std::nullopt, 1);
    auto win = std::dynamic_pointer_cast<OperateAlertWindow>(mgr->getShowWindow("OperateAlertWindow"));
    ASSERT_TRUE(win);
    EXPECT_FALSE(win->isStart());
    // The first frame starts the window, which then takes over the waiting toasts in the order
    // they were posted.
    player->runFrame();
    ASSERT_TRUE(win->isStart());
    ASSERT_EQ(win->bottomStructList.size(), 10u);
    EXPECT_EQ(win->bottomStructList.front().msg, "early3");
    EXPECT_EQ(win->bottomStructList.back().msg, "early12");
    ASSERT_EQ(win->leftBottomStructList.size(), 1u);
    EXPECT_EQ(win->leftBottomStructList.front().msg, "left");
}

TEST_F(BuiltInWindowsTest, ClosingTheToastWindowStopsItsTimer) {
    auto win = opened<OperateAlertWindow>("OperateAlertWindow");
    ASSERT_TRUE(win);
    // A timer is found by its handler and object together, so the lookup binds the same method to
    // the same window.
    EXPECT_TRUE(FrameTimerManager::getInstance()->getFrameItem(OnTick0::bind<&OperateAlertWindow::onEnterFrame>(win.get())));
    tick(1);
    run("OperateAlert.show('shown') OperateAlert.show('left', nil, 1)");
    tick(0.02);
    ASSERT_EQ(win->bottomItemList.size(), 1u);
    ASSERT_EQ(win->leftBottomItemList.size(), 1u);
    // Closing empties the lists within the call, while disposal is checked after the next frame.
    request("OperateAlertWindow", WinParam::ACTION_CLOSE);
    EXPECT_TRUE(win->bottomItemList.empty());
    player->runFrame();
    EXPECT_TRUE(win->isDisposed());
    // The test's shared_ptr keeps the disposed window alive, so its address is still valid for the
    // lookup. A timer left behind would go on calling a window that is closed.
    EXPECT_FALSE(FrameTimerManager::getInstance()->getFrameItem(OnTick0::bind<&OperateAlertWindow::onEnterFrame>(win.get())));
    tick(1);  // a late tick finds nothing to do
}

// ---- Confirm dialog ----------------------------------------------------------------------------

TEST_F(BuiltInWindowsTest, TheDialogShowsTheButtonsOfItsTypeAndReplacesThemOnANewRequest) {
    // The first two ids are the default captions of the OK and cancel buttons, the third is the
    // title.
    installLang({{105029, "OK"}, {10016, "Cancel"}, {100000, "Notice"}});
    auto tips = std::make_shared<TipsData>();
    // Type 2 has a single button, so OK stands in the middle at x 0 and the cancel button, though
    // it exists, is hidden.
    tips->type = 2;
    tips->des = "hello";
    auto win = opened<TipsWindow>("TipsWindow", tips);
    ASSERT_TRUE(win && win->sureBtn && win->cancelBtn);
    EXPECT_EQ(win->layer(), MainWinDefine::TIPS_WINDOW_LAYER);
    EXPECT_EQ(win->contentTxt->text(), "hello");
    EXPECT_TRUE(win->sureBtn->isActive());
    EXPECT_FALSE(win->cancelBtn->isActive());
    EXPECT_FLOAT_EQ(win->sureBtn->posX(), 0);
    EXPECT_FLOAT_EQ(win->sureBtn->posY(), -135);
    EXPECT_EQ(win->sureBtn->label(), "OK");
    ASSERT_TRUE(win->titleText);
    EXPECT_EQ(win->titleText->text(), "Notice");
    EXPECT_FLOAT_EQ(win->titleText->posY(), 152);
    ASSERT_TRUE(win->winBg);
    EXPECT_EQ(win->winBg->spiteName(), "xui_common_window_003");

    // A second request while it shows: type 1 with its own captions, without closing.
    auto again = std::make_shared<TipsData>();
    again->des = "second";
    again->subName = std::string("Yes");
    // Uses request and runs no frame: a window that has started must apply the new record within
    // the call. The type is left at its default of 1, which puts the buttons at 174 and -174.
    request("TipsWindow", WinParam::ACTION_OPEN, again);
    EXPECT_EQ(mgr->getShowWindow("TipsWindow"), win);
    EXPECT_EQ(win->contentTxt->text(), "second");
    EXPECT_TRUE(win->cancelBtn->isActive());
    EXPECT_FLOAT_EQ(win->sureBtn->posX(), 174);
    EXPECT_FLOAT_EQ(win->cancelBtn->posX(), -174);
    EXPECT_FLOAT_EQ(win->cancelBtn->posY(), -143);
    EXPECT_EQ(win->sureBtn->label(), "Yes");
    // No cancel caption was set on this record, so it falls back to the language text.
    EXPECT_EQ(win->cancelBtn->label(), "Cancel");

    // Any other type: no buttons at all.
    auto none = std::make_shared<TipsData>();
    none->type = 5;
    // The buttons are hidden, not destroyed, so a later request of type 1 or 2 can show them
    // again. The dialog itself stays open.
    request("TipsWindow", WinParam::ACTION_OPEN, none);
    EXPECT_FALSE(win->sureBtn->isActive());
    EXPECT_FALSE(win->cancelBtn->isActive());
    EXPECT_TRUE(mgr->isWindowShowing("TipsWindow"));
}

TEST_F(BuiltInWindowsTest, AMessageWiderThanTheDialogWrapsInsideItAlignedLeft) {
    auto font = std::make_shared<engine::Font>();
    font->setName("yahei_font");
    // A real font file gives the text true glyph widths, which decide whether a message fits.
    std::ifstream in(RPG_FIXTURE_FONT, std::ios::binary);
    font->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    MyUISettings::instance()->setFontStyle("yahei_font", font);
    struct Case {
        std::string des;
        bool wraps;
    } cases[] = {{"short", false}, {std::string(70, 'x'), true}, {"short again", false}};
    // The dialog is never closed between rows, so the third one proves that a short text undoes
    // the wrapping and alignment left by the long one.
    for (const auto& c : cases) {
        auto tips = std::make_shared<TipsData>();
        tips->des = c.des;
        auto win = opened<TipsWindow>("TipsWindow", tips);
        ASSERT_TRUE(win);
        EXPECT_EQ(win->contentTxt->alignment(), c.wraps ? 3 : 4) << c.des;
        EXPECT_EQ(win->contentTxt->horizontalOverflow(), c.wraps ? 0 : 1) << c.des;
        if (c.wraps) {
            // A wrapped text gets a fixed box of 580 by 100; an unwrapped one takes its measured
            // width, which must stay under 580.
            EXPECT_EQ(win->contentTxt->width(), 580);
            EXPECT_EQ(win->contentTxt->height(), 100);
        } else {
            EXPECT_GT(win->contentTxt->width(), 0) << c.des;
            EXPECT_LT(win->contentTxt->width(), 580) << c.des;
        }
    }
}

TEST_F(BuiltInWindowsTest, EachButtonCallsItsActionWithTheRecordThenCloses) {
    struct Case {
        const char* what;
        bool ok, withAction;
        std::vector<std::string> calls;
    } cases[] = {
        {"OK with an action", true, true, {"sub"}},
        {"OK without action only closes", true, false, {}},
        {"cancel with an action", false, true, {"cancel"}},
        {"cancel without action only closes", false, false, {}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> calls;
        auto tips = std::make_shared<TipsData>();
        TipsData* seen = nullptr;
        // Both actions are set whichever button is pressed, so calling the wrong one shows up as
        // the wrong name in calls.
        if (c.withAction) {
            tips->onSubClick = [&](const std::shared_ptr<TipsData>& t) { calls.push_back("sub"), seen = t.get(); };
            tips->onCancelClick = [&](const std::shared_ptr<TipsData>& t) { calls.push_back("cancel"), seen = t.get(); };
        }
        auto win = opened<TipsWindow>("TipsWindow", tips);
        ASSERT_TRUE(win) << c.what;
        if (c.ok) {
            // Calls the handler directly with a null event, so the action must not depend on event
            // data.
            win->onSubClick(nullptr);
        } else {
            win->OnCancelClick(nullptr);
        }
        EXPECT_EQ(calls, c.calls) << c.what;
        if (c.withAction) {
            EXPECT_EQ(seen, tips.get()) << c.what;
        }
        // The window is gone from the manager as soon as the handler returns, whether or not an
        // action was set.
        EXPECT_FALSE(mgr->isWindowShowing("TipsWindow")) << c.what;
        EXPECT_TRUE(win->isDisposed()) << c.what;
        // Runs a frame between rows so that the next one opens a new dialog after the old one has
        // been dealt with.
        player->runFrame();
    }
}

TEST_F(BuiltInWindowsTest, ALayerOfItsOwnResortsTheDialogAmongTheToasts) {
    auto toasts = opened<OperateAlertWindow>("OperateAlertWindow");
    auto tips = std::make_shared<TipsData>();
    // Replaces the default layer of 6500. The manager has to sort by the layer in the record, or
    // the dialog would end up under the toasts.
    tips->layer = MainWinDefine::MAX_TOP_LAYER;
    auto win = opened<TipsWindow>("TipsWindow", tips);
    ASSERT_TRUE(toasts && win);
    EXPECT_EQ(win->layer(), MainWinDefine::MAX_TOP_LAYER);
    // Same layer, later request: sorted after the toasts.
    EXPECT_EQ(mgr->getWindowDepth("OperateAlertWindow"), 7500);
    // Windows on one layer are 50 apart in request order: 7500 for the toasts, then 7500 + 50 =
    // 7550.
    EXPECT_EQ(mgr->getWindowDepth("TipsWindow"), 7550);
    EXPECT_EQ(mgr->showWinNameList, (std::vector<std::string>{"OperateAlertWindow", "TipsWindow"}));
}

TEST_F(BuiltInWindowsTest, TheRecordsCaptionsReadTheirLanguageTextsUntilSet) {
    installLang({{105029, "OK"}, {10016, "Cancel"}, {107108, "Remember"}});
    TipsData t;
    EXPECT_EQ(t.type, 1);
    EXPECT_EQ(t.layer, 6500);
    EXPECT_EQ(t.countDown, -1);
    // A caption that was never assigned is looked up in the language table when read; an assigned
    // one wins from then on.
    EXPECT_EQ(t.subName.get(), "OK");
    EXPECT_EQ(t.cancelName.get(), "Cancel");
    EXPECT_EQ(t.checkBoxStr.get(), "Remember");
    t.subName = std::string("Go");
    EXPECT_EQ(t.subName.get(), "Go");
    t.onSubClick = [](const std::shared_ptr<TipsData>&) {};
    t.onCancelClick = t.onSubClick;
    t.data = 5;
    t.des = "kept";
    // Drops the actions and the attached data, which could keep other objects alive, but leaves
    // the text alone.
    t.clean();
    EXPECT_FALSE(t.onSubClick);
    EXPECT_FALSE(t.onCancelClick);
    EXPECT_FALSE(t.data.has_value());
    EXPECT_EQ(t.des, "kept");
}

// ---- Notch bars --------------------------------------------------------------------------------

TEST_F(BuiltInWindowsTest, NotchBarsCoverTheScreenOutsideTheDesignWidth) {
    // Screen size in pixels and the bar width expected on each side. At 720 by 1280 the content
    // fills the screen, so the bars are 0 wide.
    struct Case {
        int w, h;
        int32_t bar;
    } cases[] = {{1536, 2048, 192}, {720, 1280, 0}, {1080, 2340, 360}};
    for (const auto& c : cases) {
        engine::Screen::setSize(c.w, c.h);
        // The safe area equals the full screen, so the bars come from the screen fit alone and not
        // from a notch.
        engine::Screen::setSafeArea({0, 0, static_cast<float>(c.w), static_cast<float>(c.h)});
        // Applies the new size by hand before opening, because the window places its bars from the
        // fit the manager has worked out.
        mgr->onCheckScreenChange(0);
        auto win = opened<LiuHaiMaskWindow>("LiuHaiMaskWindow");
        ASSERT_TRUE(win) << c.w;
        EXPECT_EQ(win->layer(), MainWinDefine::MASK_LAYER);
        EXPECT_EQ(win->barWidth(), c.bar) << c.w;
        EXPECT_FLOAT_EQ(win->rect->anchoredPosition().y, 0) << c.w;
        EXPECT_FLOAT_EQ(win->rect->sizeDelta().y, static_cast<float>(MainWinDefine::V_height)) << c.w;
        if (c.bar == 0) {
            // With nothing to cover, the bar may never have been made or may only be hidden; both
            // are accepted.
            EXPECT_TRUE(!win->_leftMaskBg || !win->_leftMaskBg->isActive()) << c.w;
        } else {
            ASSERT_TRUE(win->_leftMaskBg && win->_rightMaskBg) << c.w;
            EXPECT_TRUE(win->_leftMaskBg->isActive());
            EXPECT_EQ(win->_leftMaskBg->width(), c.bar);
            EXPECT_EQ(win->_leftMaskBg->height(), MainWinDefine::V_height);
            // Anchored on the content's edges: the bars' inner edges meet the content's.
            EXPECT_FLOAT_EQ(win->_leftMaskBg->storedX(), -MainWinDefine::V_width);
            EXPECT_FLOAT_EQ(win->_rightMaskBg->storedX(), MainWinDefine::V_width);
            // The stored x is a full V_width from the anchor, while posX gives half of that, the
            // edge of the content on that side.
            EXPECT_FLOAT_EQ(win->_leftMaskBg->posX(), -MainWinDefine::V_width / 2);
            EXPECT_FLOAT_EQ(win->_rightMaskBg->posX(), MainWinDefine::V_width / 2);
            EXPECT_EQ(win->_leftMaskBg->atlas(), "autoUpdate");
            // Until the configuration is loaded the bars carry a placeholder atlas name; the
            // message makes the window set the real atlas and sprite.
            MsgUtil::callFunc("CONFIG_LOADED");
            EXPECT_EQ(win->_leftMaskBg->atlas(), "common_altas_1");
            EXPECT_EQ(win->_rightMaskBg->spiteName(), "black_mask");
        }
        // The message below follows before any frame has run, so the window must stop listening
        // during the close itself.
        request("LiuHaiMaskWindow", WinParam::ACTION_CLOSE);
        MsgUtil::callFunc("CONFIG_LOADED");  // no longer listened to
        player->runFrame();
    }
}

// A scale from the scripts far below the screen's converts to the ends of int, not past them.
TEST_F(BuiltInWindowsTest, NotchBarsOfATinyScaleStayInRange) {
    engine::Screen::setSize(1536, 2048);
    engine::Screen::setSafeArea({0, 0, 1536, 2048});
    mgr->onCheckScreenChange(0);
    auto win = opened<LiuHaiMaskWindow>("LiuHaiMaskWindow");
    ASSERT_TRUE(win);
    // Writes the ratio directly and then posts the resize message, so the window recomputes its
    // bars from this value without a change of screen.
    GlobalVar::v().scaleRatio = 1e-30f;
    MsgUtil::callFunc("SCREEN_RESIZE");
    // The largest 32-bit int. Converting a float beyond that range is undefined in C++, so the
    // width must be limited before the cast.
    EXPECT_EQ(win->barWidth(), 2147483647);
}

TEST_F(BuiltInWindowsTest, NotchBarsFollowAScreenChange) {
    // Starts at a size without bars, so the change below has to create or show them in a window
    // that is already open.
    engine::Screen::setSize(720, 1280);
    engine::Screen::setSafeArea({0, 0, 720, 1280});
    mgr->onCheckScreenChange(0);
    auto win = opened<LiuHaiMaskWindow>("LiuHaiMaskWindow");
    ASSERT_TRUE(win);
    EXPECT_EQ(win->barWidth(), 0);
    engine::Screen::setSize(1536, 2048);
    mgr->onCheckScreenChange(0);
    // No frame runs after the change: the open window is told within onCheckScreenChange and
    // updates at once.
    EXPECT_EQ(win->barWidth(), 192);
    ASSERT_TRUE(win->_leftMaskBg);
    EXPECT_TRUE(win->_leftMaskBg->isActive());
    engine::Screen::setSize(720, 1280);
    mgr->onCheckScreenChange(0);
    // Going back hides the bar but keeps the object, ready for the next change.
    EXPECT_FALSE(win->_leftMaskBg->isActive());
}

}  // namespace
