// The label: construction, text settings passed to its graphic, size on font size, the
// outline and gray materials, link handlers and the pool reset.
#include <gtest/gtest.h>

#include "WidgetFixture.h"
#include "ui/widgets/TextField.h"

namespace {

using namespace engine;

// Checks TextField both through its own getters and through the graphic, outline and event relay
// it drives. Each test makes its labels under uiContainer, changes settings, and runs a frame
// where the result depends on layout or input. Settings act on one another: font size can raise
// the height, gray and outline compete for the graphic's one material, and adding a handler can
// switch on the relay and raycasts. The font tests also reach state outside the label, namely the
// registered fonts and the glyphs a font holds.
class LabelTest : public WidgetFixture {
protected:
    std::shared_ptr<TextField> label() { return UIComponent::make<TextField>(uiContainer.get()); }
};

TEST_F(LabelTest, NewLabelState) {
    auto l = label();
    EXPECT_EQ(l->mainContent()->name(), "TextField");
    EXPECT_EQ(l->width(), 100);
    EXPECT_EQ(l->height(), 30);
    EXPECT_EQ(l->fontSize(), 20);
    EXPECT_EQ(l->graphic()->fontSize(), 20);
    EXPECT_EQ(l->graphic()->font(), font());
    EXPECT_FALSE(l->clickScale);
    // Mouse input is enabled on a new label, yet its graphic takes no raycasts until a handler
    // needs them.
    EXPECT_FALSE(l->graphic()->raycastTarget);
    EXPECT_EQ(l->colorStr(), "4294967295");
    EXPECT_TRUE(l->mouseEnable());
    EXPECT_EQ(l->getPoolType(), "TextField");
}

TEST_F(LabelTest, FontSizeGrowsTheHeightButNeverShrinksIt) {
    auto l = label();
    l->setFontSize(24);
    EXPECT_EQ(l->width(), 100);
    // The height needed is the font size plus 10: size 24 raises 30 to 34, while size 12 needs
    // only 22 and leaves 34 alone.
    EXPECT_EQ(l->height(), 34);
    l->setFontSize(12);
    EXPECT_EQ(l->height(), 34);
    // Once vertical overflow is on, the height no longer follows the font: size 40 would need 50,
    // but the label stays at 34.
    l->setVerticalOverflow(1);
    l->setFontSize(40);
    EXPECT_EQ(l->height(), 34);
    EXPECT_EQ(l->graphic()->verticalOverflow(), VerticalWrapMode::Overflow);
}

TEST_F(LabelTest, SettingsReachTheGraphicAndTheTextIsLaidOut) {
    auto l = label();
    l->setFontName("");
    EXPECT_EQ(l->fontName(), "yahei_font");
    l->setAlignment(4);
    l->setAlignment(11);  // not a code: ignored
    EXPECT_EQ(l->graphic()->alignment(), TextAnchor::MiddleCenter);
    l->setText("AB");
    frame();
    // Two glyphs, four vertices each.
    EXPECT_EQ(l->graphic()->mesh().vertices.size(), 8u);
    const int rebuilds = l->graphic()->meshRebuilds();
    l->setText("AB");
    frame();
    EXPECT_EQ(l->graphic()->meshRebuilds(), rebuilds);  // the same text is not laid out again
}

TEST_F(LabelTest, OutlineStyleAddsOneOutlineAndGrayTakesItsMaterial) {
    auto l = label();
    auto* sm = ShaderMananger::getInstance();
    l->setEffectStyle(2);
    EXPECT_EQ(l->outline(), nullptr);  // no colour text yet
    // The outline needs both a style and a colour, so it appears only with this second call. The
    // text is a decimal colour: 4278190080 is 0xFF000000, opaque black.
    l->setEffectColorStr(std::string("4278190080"));
    ASSERT_NE(l->outline(), nullptr);
    EXPECT_EQ(l->mainContent()->getComponents<OutlineEx>().size(), 1u);
    EXPECT_EQ(l->outline()->outlineColor(), Color::black());
    EXPECT_EQ(l->outline()->outlineWidth(), 1);
    EXPECT_EQ(l->graphic()->material(), sm->outlineMat());
    // Gray takes over the material and disables the outline component without removing it. Turning
    // gray off enables that same component again, which is why the count below is still one.
    l->setGray(true);
    EXPECT_EQ(l->graphic()->material(), sm->uiGrayMat());
    EXPECT_FALSE(l->outline()->enabled());
    l->setGray(false);
    EXPECT_EQ(l->graphic()->material(), sm->outlineMat());
    EXPECT_TRUE(l->outline()->enabled());
    EXPECT_EQ(l->mainContent()->getComponents<OutlineEx>().size(), 1u);
    l->setEffectStyle(7);
    EXPECT_EQ(l->graphic()->effectStyle, HyperlinkText::outline);
    // Style 0 clears the material, but the disabled outline component stays on the object.
    l->setEffectStyle(0);
    EXPECT_EQ(l->graphic()->material(), nullptr);
    EXPECT_FALSE(l->outline()->enabled());
}

TEST_F(LabelTest, LinkHandlersAttachTheRelayAndReleaseReachesThem) {
    auto l = label();
    std::vector<std::string> urls;
    TextField::TextFieldUrlClickFun h([&](const std::string& u) { urls.push_back(u); });
    l->addUrlClickFuntion(h);
    ASSERT_NE(l->eventListener(), nullptr);
    EXPECT_TRUE(l->eventListener()->enabled());
    EXPECT_TRUE(l->graphic()->raycastTarget);
    EXPECT_TRUE(static_cast<bool>(l->graphic()->onHrefClick));
    l->setText("<url=hero:7>WWWW</url>");
    std::vector<std::string> clicks;
    l->addClickFuntion(UIEventListener::VoidDelegatData([&](PointerEventData*) { clicks.push_back("click"); }));
    frame();
    // The link text must lie under the label's centre for this touch to hit it. One release then
    // reaches both the link handler and the ordinary click handler.
    touchDown(centreOf(*l));
    touchUp(centreOf(*l));
    EXPECT_EQ(urls, (std::vector<std::string>{"hero:7"}));
    EXPECT_EQ(clicks.size(), 1u);
    // Clearing drops the link callback and disables the relay, which remains attached.
    l->clearListener();
    EXPECT_FALSE(static_cast<bool>(l->graphic()->onHrefClick));
    EXPECT_FALSE(l->eventListener()->enabled());

    // Press-down handlers alone do not attach a label's relay.
    auto m = label();
    m->addMouseDownFuntion(UIEventListener::VoidDelegatData([](PointerEventData*) {}));
    EXPECT_EQ(m->eventListener(), nullptr);
}

TEST_F(LabelTest, GivenBackAndOutAgainItIsBlank) {
    auto l = label();
    l->setText("hello");
    l->SetDimensions(300, 60);
    l->addClickFuntion(UIEventListener::VoidDelegatData([](PointerEventData*) {}));
    // The two calls follow the pool's order, going in and then coming out; the checks look only at
    // the state after both.
    l->doWhenReturnPool();
    l->doWhenGetOutPool();
    EXPECT_EQ(l->text(), "");
    EXPECT_EQ(l->graphic()->text(), "");
    EXPECT_EQ(l->width(), 100);
    EXPECT_EQ(l->height(), 30);
    EXPECT_EQ(l->clickHandlerCount(), 0u);
    EXPECT_FALSE(l->clickScale);
}

TEST_F(LabelTest, BrokenFontIsLoggedOnceAndLaysNothingOut) {
    int errors = 0;
    Debug::setSink([&](LogType t, const std::string&) { errors += t == LogType::Error; });
    auto bad = std::make_shared<Font>();
    bad->setName("broken_font");
    const std::string junk = "not glyph data";
    bad->data.assign(junk.begin(), junk.end());
    // Registering the font under its name is what lets setFontName find it below.
    MyUISettings::instance()->setFontStyle("broken_font", bad);
    auto a = label();
    auto b = label();
    a->setFontName("broken_font");
    b->setFontName("broken_font");
    a->setText("abc");
    b->setText("def");
    frame();
    // The sink captures the local counter by reference, so it has to be removed before the test
    // returns.
    Debug::setSink(nullptr);
    EXPECT_TRUE(a->graphic()->mesh().vertices.empty());
    // Two labels use the broken font, but its failure is reported once, not once for each label.
    EXPECT_EQ(errors, 1);
}

TEST_F(LabelTest, AMaterialChangeHasTheFontHoldTheStarGlyphWhileShown) {
    auto l = label();
    l->setFontSize(24);
    l->setFontStyle(1);
    frame();
    auto* g = l->graphic();
    ASSERT_NE(g->font(), nullptr);
    EXPECT_FALSE(g->font()->holdsCharacter("*", 24, 1));
    // The material change itself makes the font hold "*" at the label's size and style, here 24
    // and 1, before any further frame runs.
    l->setGray(true);
    EXPECT_TRUE(g->materialDirty());
    EXPECT_TRUE(g->font()->holdsCharacter("*", 24, 1));
    // This frame clears the dirty mark left by the first change; without it the last check could
    // not tell whether the hidden label was marked again.
    frame();
    l->setEnable(false);
    l->setGray(false);  // hidden: nothing is marked
    EXPECT_FALSE(g->materialDirty());
    l->dispose();
}

}  // namespace
