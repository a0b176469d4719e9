// The widget base: relay attachment, press and release through injected touches, handler
// lists, colours, gray mode and the pool reset.
#include <gtest/gtest.h>

#include "WidgetFixture.h"
#include "core/MsgUtil.h"
#include "engine/Input.h"

namespace {

using namespace engine;
using VoidDelegatData = UIEventListener::VoidDelegatData;

// Drives a probe widget with injected touches. Handlers made by recorder() write their tag into
// log, and sounds collects the ids of the played sounds, so a test can check both which handlers
// ran and in what order.
class WidgetBaseTest : public WidgetFixture {
protected:
    void SetUp() override {
        WidgetFixture::SetUp();
        MsgUtil::addEventListener("Audio_Play_Id", funcDelegate([this](const std::any& a) {
                                      // The message carries its payload as std::any; the pointer
                                      // form of any_cast gives null for another type, so such a
                                      // message is skipped without throwing.
                                      if (auto* s = std::any_cast<std::string>(&a)) sounds.push_back(*s);
                                  }));
    }
    VoidDelegatData recorder(const std::string& tag) {
        return VoidDelegatData([this, tag](PointerEventData*) { log.push_back(tag); });
    }
    std::vector<std::string> log, sounds;
};

TEST_F(WidgetBaseTest, RelayAttachesOnlyForHandlersAndIsKeptWhenTheLastGoes) {
    auto w = probe();
    EXPECT_EQ(w->eventListener(), nullptr);
    w->checkListener(false);
    EXPECT_EQ(w->eventListener(), nullptr);
    // The delegate is kept in a variable because removal has to be given the same handler that was
    // added.
    auto click = recorder("click");
    w->addClickFuntion(click);
    // Adding the same handler again keeps one entry, so a single removal empties the list and the
    // second removal finds nothing to do.
    w->addClickFuntion(click);
    EXPECT_EQ(w->clickHandlerCount(), 1u);
    ASSERT_NE(w->eventListener(), nullptr);
    EXPECT_TRUE(w->eventListener()->enabled());
    w->removeClickFuntion(click);
    w->removeClickFuntion(click);
    EXPECT_EQ(w->clickHandlerCount(), 0u);
    ASSERT_NE(w->eventListener(), nullptr);
    // Without handlers the relay is switched off and not destroyed, so a pointer to it stays valid
    // and a later handler can use it again.
    EXPECT_FALSE(w->eventListener()->enabled());
}

TEST_F(WidgetBaseTest, PressGrowsAndSoundsReleaseClicksBeforeReleaseHandlers) {
    auto w = probe();
    w->addMouseDownFuntion(recorder("down"));
    w->addMouseUpFuntion(recorder("up"));
    w->addClickFuntion(recorder("click"));
    frame();
    touchDown(centreOf(*w));
    EXPECT_FLOAT_EQ(w->scaX(), 1.1f);
    EXPECT_FLOAT_EQ(w->scaY(), 1.1f);
    touchUp(centreOf(*w));
    EXPECT_FLOAT_EQ(w->scaX(), 1);
    // The order comes from the widget and not from the order of adding: the release handler was
    // added before the click handler but runs after it.
    EXPECT_EQ(log, (std::vector<std::string>{"down", "click", "up"}));
    EXPECT_EQ(sounds, (std::vector<std::string>{"ui_click_01"}));
}

TEST_F(WidgetBaseTest, ReleaseOverAnotherObjectCallsOnlyReleaseHandlers) {
    auto w = probe();
    auto other = probe(300, 0);
    w->addMouseUpFuntion(recorder("up"));
    w->addClickFuntion(recorder("click"));
    frame();
    touchDown(centreOf(*w));
    // The finger moves to the other widget before it lifts, so press and release hit different
    // objects. The release still goes to the widget that was pressed, but it is no click.
    Input::touchMove(0, centreOf(*other));
    Input::touchUp(0, centreOf(*other));
    frame();
    frame();
    EXPECT_EQ(log, (std::vector<std::string>{"up"}));
}

TEST_F(WidgetBaseTest, NoScaleWithoutClickScaleAndNothingWithoutMouseEnable) {
    auto w = probe();
    w->addClickFuntion(recorder("click"));
    w->clickScale = false;
    frame();
    touchDown(centreOf(*w));
    EXPECT_FLOAT_EQ(w->scaX(), 1);
    touchUp(centreOf(*w));
    EXPECT_EQ(log.size(), 1u);
    w->setMouseEnable(false);
    EXPECT_FALSE(w->component()->raycastTarget);
    touchDown(centreOf(*w));
    touchUp(centreOf(*w));
    // Calling the press handler directly goes round the hit test; it adds nothing either, so the
    // widget checks its mouse flag itself as well.
    w->onPress(nullptr, true);
    EXPECT_EQ(log.size(), 1u);
    EXPECT_EQ(sounds.size(), 1u);
}

TEST_F(WidgetBaseTest, ColoursColourTextsAndGrayMode) {
    auto w = probe();
    w->setColorValue(Color::white());
    EXPECT_EQ(w->colorStr(), "4294967295");
    // 4294901760 is 0xFFFF0000 in ARGB order, opaque red.
    w->setColorStr("4294901760");
    EXPECT_EQ(w->component()->color(), (Color{1, 0, 0, 1}));
    EXPECT_EQ(w->colorStr(), "4294901760");
    w->setColorStr("");
    EXPECT_EQ(w->color(), Color::white());
    w->setColorStr("not a colour");  // logged, the colour stays
    EXPECT_EQ(w->color(), Color::white());
    w->setAlphaValue(0.5f);
    EXPECT_FLOAT_EQ(w->component()->color().a, 0.5f);
    // The alpha byte is 0.5 * 255 = 127.5, cut to 127 or 0x7F, which gives 0x7FFFFFFF, or
    // 2147483647 in decimal.
    EXPECT_EQ(w->colorStr(), "2147483647");  // 127.5 truncates to 127

    w->setGray(true);
    // Without this check the comparison below would also pass if both materials were null.
    ASSERT_NE(ShaderMananger::getInstance()->uiGrayMat(), nullptr);
    EXPECT_EQ(w->component()->material(), ShaderMananger::getInstance()->uiGrayMat());
    EXPECT_FLOAT_EQ(w->component()->color().a, 0.5f);  // the colour is not touched
    w->setGray(false);
    EXPECT_EQ(w->component()->material(), nullptr);

    // The base's gray mode works on the colour and gives back the colour in use before.
    UIComponent base(uiContainer.get());
    base.setColor(255, 0, 0, 255);
    base.setGray(true);
    EXPECT_EQ(base.color(), Color::gray());
    base.setGray(false);
    EXPECT_EQ(base.color(), (Color{1, 0, 0, 1}));
    base.setGray(true);
    // A colour set while gray is on replaces the remembered one, so switching gray off gives blue
    // and not the earlier red.
    base.setColorValue(Color::blue());
    base.setGray(false);
    EXPECT_EQ(base.color(), Color::blue());
    base.setPivotValue(9);
    EXPECT_EQ(base.pivot(), UIUtils::Center);
}

TEST_F(WidgetBaseTest, ReturnedWidgetTakesNoHitsUntilAHandlerIsAdded) {
    auto w = probe();
    w->addClickFuntion(recorder("click"));
    w->setLocation(30, 40);
    w->doWhenReturnPool();
    EXPECT_TRUE(w->isReturnToPool());
    EXPECT_FALSE(w->mainContent()->activeSelf());
    EXPECT_EQ(w->mainContent()->parent(), nullptr);
    EXPECT_EQ(w->clickHandlerCount(), 0u);
    EXPECT_EQ(w->colorStr(), "");
    w->doWhenGetOutPool();
    // The return to the pool took the widget out of the scene, so it needs a parent again before
    // it can be touched.
    w->setParent(uiContainer.get());
    EXPECT_TRUE(w->mouseEnable());
    // The mouse flag is on again, but the graphic takes no hits, so touches pass through the
    // reused widget until addClickFuntion turns the hit test back on.
    EXPECT_FALSE(w->component()->raycastTarget);
    frame();
    touchDown(centreOf(*w));
    touchUp(centreOf(*w));
    EXPECT_TRUE(log.empty());
    w->addClickFuntion(recorder("click"));
    touchDown(centreOf(*w));
    touchUp(centreOf(*w));
    EXPECT_EQ(log, (std::vector<std::string>{"click"}));
}

TEST_F(WidgetBaseTest, LongPressFiresOnceAfterPointEightSeconds) {
    auto w = probe();
    w->addClickFuntion(recorder("click"));
    int longPresses = 0;
    SceneObject* pressedObject = nullptr;
    // The relay exists here only because a click handler was added first.
    w->eventListener()->onLongPress = UIEventListener::VoidDelegate([&](SceneObject* o) {
        ++longPresses;
        pressedObject = o;
    });
    frame();
    touchDown(centreOf(*w));
    frame(0.4);
    // 0.4 + 0.39 = 0.79 s is still under the limit of 0.8; the next 0.02 makes 0.81 and passes it.
    frame(0.39);
    EXPECT_EQ(longPresses, 0);
    frame(0.02);
    EXPECT_EQ(longPresses, 1);
    EXPECT_EQ(pressedObject, w->mainContent());
    frame(1.0);
    EXPECT_EQ(longPresses, 1);
    touchUp(centreOf(*w));

    // A release before 0.8 s cancels; the next press counts from itself.
    touchDown(centreOf(*w));
    frame(0.5);
    touchUp(centreOf(*w));
    touchDown(centreOf(*w));
    // If the timer kept the 0.5 s of the cancelled press, it would stand at 1.0 now and have
    // fired. It fires only at 0.85 s of the new press.
    frame(0.5);
    EXPECT_EQ(longPresses, 1);
    frame(0.35);
    EXPECT_EQ(longPresses, 2);
    touchUp(centreOf(*w));

    w->eventListener()->clean();
    touchDown(centreOf(*w));
    touchUp(centreOf(*w));
    // Three releases before the clean each gave a click, so a press that already fired as a long
    // press still clicks when it ends.
    EXPECT_EQ(log.size(), 3u);  // the clean relay no longer reaches the widget
}

}  // namespace
