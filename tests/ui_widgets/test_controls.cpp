// Buttons and check boxes: styles, the disable countdown, pointer input through the
// background, toggling and the pool cycle.
#include <gtest/gtest.h>

#include "AtlasFixture.h"
#include "core/FrameTimerManager.h"
#include "engine/Sprite.h"
#include "media/TweenUtil.h"
#include "ui/widgets/Button.h"
#include "ui/widgets/CheckBox.h"
#include "ui/widgets/Style.h"
#include "ui/widgets/UICreate.h"
#include "ui/windows/WindowMananger.h"

namespace {

using namespace engine;

// Buttons and check boxes load their sprites through the atlas loader, so the tests pump until the
// background or the box is loaded.
class ControlsTest : public AtlasFixture {
protected:
    void SetUp() override {
        AtlasFixture::SetUp();
        WindowMananger::init();
    }
    static std::string shown(AtlasImage& a) {
        auto s = a.image()->sprite();
        return s ? s->name() : "-";
    }
    // Finds the countdown by its name in the shared timer list. Timers that have ended are passed
    // over, since they may still be in the list.
    static bool hasTimer(Button&) {
        for (auto& t : FrameTimerManager::getInstance()->list)
            if (t->name == "btn_dis" && !t->isEnd()) return true;
        return false;
    }
};

// Follows a countdown from start to end, with a restart on the way, then a time that starts none.
TEST_F(ControlsTest, ButtonShowsItsStyleAndCountsDownWhileDisabled) {
    auto b = UICreate::createButton(uiContainer.get(), "OK", 0, 0, 200, 80);
    ASSERT_TRUE(pump([&] { return b->background()->bLoadedState(); }));
    EXPECT_EQ(b->mainContent()->name(), "Button");
    EXPECT_EQ(shown(*b->background()), "xui_common_button_006_n");
    EXPECT_EQ(b->txt()->colorStr(), "4287582499");
    EXPECT_EQ(b->width(), 200);
    EXPECT_EQ(b->txt()->text(), "OK");
    EXPECT_EQ(b->addAlphaTween(1, 0, 0.5f, true, 0), 2);

    // The label shows whole seconds, rounded down: 3.7 reads as 3. During the countdown the button
    // is gray and its background takes no pointer input.
    b->setDisableTime(3.7f);
    EXPECT_EQ(b->txt()->text(), "OK(3s)");
    EXPECT_TRUE(b->gray());
    EXPECT_FALSE(b->background()->mouseEnable());
    EXPECT_TRUE(hasTimer(*b));
    b->setDisableTime(3.7f);  // a restart adds no second timer
    int timers = 0;
    for (auto& t : FrameTimerManager::getInstance()->list) timers += t->name == "btn_dis" && !t->isEnd();
    EXPECT_EQ(timers, 1);
    // Six half-second frames use 3 of the 3.7 seconds, and the 0.7 left reads as 0. After one more
    // frame 0.2 is left, and the next one ends the countdown.
    for (int i = 0; i < 6; ++i) frame(0.5);
    EXPECT_EQ(b->txt()->text(), "OK(0s)");
    frame(0.5);
    frame(0.5);
    EXPECT_EQ(b->txt()->text(), "OK");
    EXPECT_FALSE(b->gray());
    EXPECT_TRUE(b->background()->mouseEnable());
    frame();
    EXPECT_FALSE(hasTimer(*b));

    // A negative time starts no countdown and leaves the plain label.
    b->setDisableTime(-1);
    EXPECT_EQ(b->txt()->text(), "OK");
    EXPECT_FALSE(b->counting());
}

// Pointer input reaches the button through its background, which also carries the press scale of
// 1.1. The second half checks that a reused button keeps neither the countdown nor the disabled
// look.
TEST_F(ControlsTest, ButtonClicksThroughItsBackgroundAndReturnsClean) {
    auto b = UICreate::createButton(uiContainer.get(), "Go", 0, 0, 200, 80);
    ASSERT_TRUE(pump([&] { return b->background()->bLoadedState(); }));
    int clicks = 0;
    b->addClickFuntion(UIEventListener::VoidDelegatData([&](PointerEventData*) { ++clicks; }));
    b->setFontSize(20);
    touchDown(centreOf(*b));
    EXPECT_FLOAT_EQ(b->background()->scaX(), 1.1f);
    touchUp(centreOf(*b));
    EXPECT_EQ(clicks, 1);
    b->setBtnEnable(false);
    EXPECT_TRUE(b->gray());
    // The same press and release as before, but the count stays at 1 because the button is
    // disabled.
    touchDown(centreOf(*b));
    touchUp(centreOf(*b));
    EXPECT_EQ(clicks, 1);
    b->setBtnEnable(true);
    b->setClickScale(false);
    b->clearListener();
    // Clearing the listeners also turns the press scale back on after setClickScale(false).
    EXPECT_TRUE(b->background()->clickScale);

    // Returned in the middle of a countdown, the button must drop its timer at once, before any
    // frame runs. Otherwise the timer could act on a button already in the pool or in new use.
    b->setDisableTime(2);
    EXPECT_TRUE(PoolManager::returnPoolObject(b));
    EXPECT_FALSE(hasTimer(*b));
    frame();
    auto again = UICreate::createButton(uiContainer.get(), "", 0, 0, 100, 40);
    ASSERT_EQ(again, b);
    EXPECT_EQ(again->fontSize(), 20);
    EXPECT_FALSE(again->gray());
    EXPECT_TRUE(again->btnEnable());
    EXPECT_EQ(again->txt()->text(), "");
}

// A style needs a normal and a pressed sprite. With only one given, a single error is logged,
// while the text colour and the normal sprite still apply.
TEST_F(ControlsTest, StyleWithOneSpriteLogsAndSkipsOnlyThePressedSprite) {
    std::vector<std::string> errors;
    Debug::setSink([&](LogType t, const std::string& m) {
        if (t == LogType::Error) errors.push_back(m);
    });
    UICreate::addStyle(5, "4278190080", "xui_common_button_007_n");
    auto b = UICreate::createButton(uiContainer.get(), "x", 0, 0, 100, 40);
    b->setStyle(5);
    // The sink holds a reference to the local vector, so it is removed before the first ASSERT,
    // which can leave the test early.
    Debug::setSink(nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(b->txt()->colorStr(), "4278190080");
    ASSERT_TRUE(pump([&] { return b->background()->bLoadedState(); }));
    EXPECT_EQ(shown(*b->background()), "xui_common_button_007_n");
}

TEST_F(ControlsTest, CheckBoxTogglesFromBoxOrLabelAndReports) {
    auto c = UICreate::createCheckBox(uiContainer.get(), "sound", 0, 0, 120, 40);
    ASSERT_TRUE(pump([&] { return c->boxImage()->bLoadedState(); }));
    EXPECT_EQ(shown(*c->boxImage()), "xui_common_toggle_001_b");
    EXPECT_EQ(c->boxImage()->width(), 2);
    std::vector<bool> reports;
    c->addBoxChange(CheckBox::CheckBoxChange([&](bool on) { reports.push_back(on); }));
    // Selecting from code changes the sprite at once but does not notify the listeners; only
    // clicks do.
    c->setSelected(true);
    EXPECT_EQ(shown(*c->boxImage()), "xui_common_toggle_001_f");
    EXPECT_TRUE(reports.empty());
    // A click may come without event data. It flips the box from selected to not selected and
    // reports false.
    c->callUIItemClick(nullptr);
    EXPECT_FALSE(c->selected());
    frame();
    touchDown(centreOf(*c->txt()));
    touchUp(centreOf(*c->txt()));
    EXPECT_TRUE(c->selected());
    // With selection locked, a click leaves the state alone but still reports it, which is the
    // second true in the list.
    c->setCanSelected(false);
    c->callUIItemClick(nullptr);
    EXPECT_TRUE(c->selected());
    EXPECT_EQ(reports, (std::vector<bool>{false, true, true}));
    c->setDir(5);
    EXPECT_FLOAT_EQ(c->txt()->storedX(), 41.5f);
    c->setDir(1);
    EXPECT_EQ(c->txt()->pivot(), UIUtils::Right);

    EXPECT_TRUE(PoolManager::returnPoolObject(c));
    frame();
    auto again = UICreate::createCheckBox(uiContainer.get(), "", 0, 0, 120, 40);
    ASSERT_EQ(again, c);
    // The box had been selected and its direction changed before its return, yet it comes back
    // unselected, with style 2 and an empty label.
    EXPECT_FALSE(again->selected());
    EXPECT_EQ(again->style(), 2);
    EXPECT_EQ(again->label(), "");
    again->callUIItemClick(nullptr);
    EXPECT_EQ(reports.size(), 3u);  // the callbacks were forgotten
}

}  // namespace
