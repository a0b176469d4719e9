// The label's measuring, typed property values, effect colour, cut-off and link lookup,
// natively and from real Lua.
#include <gtest/gtest.h>

#include "ScriptFixture.h"
#include "../ui_widgets/WidgetFixture.h"
#include "core/CommonUtil.h"
#include "engine/Debug.h"
#include "ui/widgets/TextField.h"

namespace {

using namespace engine;

// Each test makes a fresh label, drives it through its setters and reads back either the widget's
// own value or the state of its graphic. A new label measures 100 x 30, which the size checks use
// as the untouched size.
class LabelMeasureTest : public WidgetFixture {
protected:
    std::shared_ptr<TextField> label() { return UIComponent::make<TextField>(uiContainer.get()); }
};

TEST_F(LabelMeasureTest, TypedValuesAcceptOnlyTheirCodes) {
    auto l = label();
    // A code outside the known ones reads back as 0, while 4 passes through to the graphic as
    // MiddleCenter.
    l->setAlignment(9);
    EXPECT_EQ(l->alignmentValue(), 0);
    l->setAlignment(4);
    EXPECT_EQ(l->alignment(), 4);
    EXPECT_EQ(l->graphic()->alignment(), TextAnchor::MiddleCenter);
    l->setFontStyle(4);
    l->setHorizontalOverflow(2);
    l->setVerticalOverflow(-1);
    EXPECT_EQ(l->fontStyleValue(), 0);
    EXPECT_EQ(l->horizontalOverflow(), 0);
    EXPECT_EQ(l->verticalOverflow(), 0);
}

TEST_F(LabelMeasureTest, ResetSizeFollowsTheOverflows) {
    auto l = label();
    l->setText("some text");
    l->resetSize();  // wrap and truncate: nothing changes
    EXPECT_EQ(l->width(), 100);
    EXPECT_EQ(l->height(), 30);
    // With overflow 1 the width follows the text, while the height stays at 30 because the
    // vertical overflow is still 0.
    l->setHorizontalOverflow(1);
    l->resetSize();
    const int32_t w = l->width();
    EXPECT_GT(w, 0);
    EXPECT_EQ(l->preferredWidth(), w);
    EXPECT_EQ(l->height(), 30);
    // An empty text shrinks the width to 0 instead of keeping the last measured one.
    l->setText("");
    l->resetSize();
    EXPECT_EQ(l->width(), 0);
    EXPECT_EQ(l->height(), 30);

    // A second label is needed because the first has already been measured: the preferred width
    // reads 0 until a reset fills it, and this reset leaves the real width alone.
    auto m = label();
    m->setText("AB");
    EXPECT_EQ(m->preferredWidth(), 0);
    m->resetPreferredSize();
    EXPECT_GT(m->preferredWidth(), 0);
    EXPECT_GT(m->preferredHeight(), 0);
    EXPECT_EQ(m->width(), 100);
}

TEST_F(LabelMeasureTest, FontLengthIsAtMostTheWidth) {
    auto l = label();
    EXPECT_FLOAT_EQ(l->GetFontlen("a very long text that does not fit in a hundred"), 100);
    const float shortLen = l->GetFontlen("ab");
    EXPECT_GT(shortLen, 0);
    EXPECT_LT(shortLen, 100);
}

TEST_F(LabelMeasureTest, EffectColourTexts) {
    auto l = label();
    l->setEffectStyle(1);
    // 4294967295 is 0xFFFFFFFF, so each channel is 255.
    l->setEffectColorStr("4294967295");
    EXPECT_EQ(l->graphic()->_shadowEffectColor, Color::white());
    l->setEffectColorStr("");
    EXPECT_EQ(l->graphic()->_shadowEffectColor, Color::black());
    // White is set again so that the black expected below comes from the unreadable text and not
    // from the empty one above.
    l->setEffectColorStr("4294967295");
    int errors = 0;
    Debug::setSink([&](LogType t, const std::string&) { errors += t == LogType::Error; });
    l->setEffectColorStr("red");
    l->setEffectColorStr("red");  // the same text again changes nothing
    Debug::setSink(nullptr);
    EXPECT_EQ(l->graphic()->_shadowEffectColor, Color::black());
    EXPECT_EQ(errors, 1);
}

TEST_F(LabelMeasureTest, WithoutAGraphicTheStoredValuesAnswer) {
    auto l = label();
    l->setLineSpacing(2);
    l->setWordSpacing(3);
    // After the dispose the spacings must come from the widget itself, and both resets must run
    // without a graphic.
    l->dispose();
    EXPECT_EQ(l->lineCount(), 1);
    EXPECT_EQ(l->showTextLen(), 0);
    EXPECT_FLOAT_EQ(l->lineSpacing(), 2);
    EXPECT_FLOAT_EQ(l->wordSpacing(), 3);
    l->resetSize();
    l->resetPreferredSize();
    EXPECT_EQ(l->preferredWidth(), 0);
}

TEST_F(LabelMeasureTest, UrlUnderThePointerNeedsATouch) {
    auto l = label();
    l->SetDimensions(200, 30);
    l->setText("<url=go>WWW</url>");
    // The link's boxes are filled when the mesh is built, so a frame has to pass before they are
    // read.
    frame();
    EXPECT_EQ(CommonUtil::mousePositionX(), CommonUtil::NO_TOUCH);
    EXPECT_EQ(l->getUrlByMousePos(), std::nullopt);
    const auto& box = l->graphic()->hrefs().at(0).boxes.at(0);
    // The lookup uses the current touch position, so the finger stays down until the url has been
    // read.
    touchDown(screenPointOf(*l->mainContent(), box.center()));
    EXPECT_EQ(l->getUrlByMousePos(), "go");
    touchUp(screenPointOf(*l->mainContent(), box.center()));
}

using LabelScriptTest = ScriptFixture<WidgetFixture>;

TEST_F(LabelScriptTest, MeasuringAndTypedValuesFromLua) {
    lua->run(R"(
        lab = UICreate.createLabel(root, "", 0, 0, 100, 30, 20)
        lab.alignmentValue = 9
        lab.fontStyleValue = 1
        lab.horizontalOverflowValue = 1
        lab.verticalOverflowValue = 1
        lab:setText("<u>ab</u> c")
        lab:resetSize()
        w = lab.preferredWidth
        lab:resetPreferredSize()
        lab.textShowIndex = 2
        lab:setTextShowIndex(3)
        len = lab:GetFontlen("ab")
        url = lab:getUrlByMousePos()
        other = UICreate.createLabel(root, "x", 0, 0, 100, 30, 20)
        other:setLangValue(424242)
    )");
    // Lua prints floats with a fraction and integers without, hence "-999999.0" beside "0". The
    // shown length is 4 because "ab c" counts without its tags, and url is nil because nothing was
    // touched.
    lua->check({
        {"lab.alignmentValue", "0"},
        {"lab.fontStyleValue", "1"},
        {"lab.fontStyle", "1"},
        {"lab.horizontalOverflowValue", "1"},
        {"lab.verticalOverflowValue", "1"},
        {"lab.text", "<u>ab</u> c"},
        {"lab.showTextLen", "4"},
        {"lab.textShowIndex", "3"},
        {"lab.lineCount", "1"},
        {"w == lab.width", "true"},
        {"lab.preferredHeight > 0", "true"},
        {"lab.sizeDelta.x == lab.width", "true"},
        {"len > 0", "true"},
        {"url", "nil"},
        {"type(other.text)", "string"},
        {"CommonUtil.mousePositionX", "-999999.0"},
        {"CommonUtil.mousePositionY", "-999999.0"},
        {"CommonUtil.mousePosition.z", "-999999.0"},
    });
}

}  // namespace
