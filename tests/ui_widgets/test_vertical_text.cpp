// The vertical-text effect: column breaking, tag runs, the typing run on the game clock
// with its end action, and characters moved into columns read right to left.
#include <gtest/gtest.h>

#include "WidgetFixture.h"
#include "engine/Text.h"
#include "ui/widgets/VerticalText.h"

namespace {

using namespace engine;

// Puts a text of size 20 and the vertical effect on one 200 x 200 object. The tests start a run on
// vt, advance the clock with record() and compare the texts collected in shown, with ends counting
// the calls of the end action.
class VerticalTextTest : public WidgetFixture {
protected:
    void SetUp() override {
        WidgetFixture::SetUp();
        auto o = SceneObject::create("story", uiContainer.get());
        o->addComponent<RectTransform>()->setSizeDelta({200, 200});
        text = o->addComponent<Text>();
        text->setFont(font());
        text->setFontSize(20);
        vt = o->addComponent<VerticalText>();
    }
    // Runs frames of `step` seconds, recording each new text shown, until `seconds` passed.
    void record(double seconds, double step = 0.1) {
        // The small margin absorbs the rounding of repeated additions: ten steps of 0.1 add up to
        // slightly less than 1.0 and would otherwise run an eleventh frame.
        for (double t = 0; t < seconds - 1e-9; t += step) {
            frame(step);
            note();
        }
    }
    void note() {
        // Only changes are kept, so shown does not depend on how many frames a text stood. A test
        // that wants the text present before the first frame calls note() itself.
        if (shown.empty() || shown.back() != text->text()) shown.push_back(text->text());
    }
    std::shared_ptr<Text> text;
    std::shared_ptr<VerticalText> vt;
    std::vector<std::string> shown;
    int ends = 0;
};

TEST_F(VerticalTextTest, ColumnsBreakAfterCountedCharactersOnly) {
    // Only Chinese characters, digits and the Chinese punctuation count towards n. In the second
    // case the letters and the space pass uncounted, and the break comes after the one counted
    // character. A full last column gets its line feed as well.
    const struct {
        const char* text;
        int n;
        const char* want;
    } cases[] = {
        {"中文中文", 2, "中文\n中文\n"},
        {"a b中", 1, "a b中\n"},
        {"1，2。", 2, "1，\n2。\n"},
        {"", 3, ""},
    };
    for (auto& c : cases) EXPECT_EQ(VerticalText::HandleStringFormat(c.text, c.n), c.want) << c.text;
    EXPECT_TRUE(VerticalText::IsChineseOrNumber("中"));
    EXPECT_TRUE(VerticalText::IsChineseOrNumber("7"));
    EXPECT_FALSE(VerticalText::IsChineseOrNumber("a"));
    // Only a single character can be Chinese or a number; two of them are refused although each
    // alone would pass.
    EXPECT_FALSE(VerticalText::IsChineseOrNumber("中文"));
    EXPECT_EQ(VerticalText::RichInfoExtractContent("<color=#ff0000>hot</color>"),
              (std::array<std::string, 3>{"<color=#ff0000>", "hot", "</color>"}));
}

TEST_F(VerticalTextTest, PlainTextTypesOneCharacterPerWaitThenEndsOnce) {
    vt->DoVerticalText("abc", 0.1f, 10, VerticalText::EndAction([this] { ++ends; }));
    // The first character is shown by the call itself, before any frame. Were it not, the list
    // would begin with an empty text.
    note();
    record(0.6);
    EXPECT_EQ(shown, (std::vector<std::string>{"a", "ab", "abc"}));
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(vt->routineCount(), 0u);
}

TEST_F(VerticalTextTest, ATagRunTypesItsInnerTextKeepingTheTagsClosed) {
    vt->DoVerticalText("x<color=#ff0000>hot</color>yz", 0.1f, 10, VerticalText::EndAction([this] { ++ends; }));
    note();
    record(1.0);
    // While the inner text grows, both tags stay around it, so each step is complete markup. What
    // follows the closing tag comes in one step, not letter by letter.
    EXPECT_EQ(shown, (std::vector<std::string>{"x", "x<color=#ff0000>h</color>", "x<color=#ff0000>ho</color>",
                                               "x<color=#ff0000>hot</color>", "x<color=#ff0000>hot</color>yz"}));
    EXPECT_EQ(ends, 1);
}

TEST_F(VerticalTextTest, ARunEndingInATagRunShowsTheWholeTextBeforeItsEnd) {
    std::string atEnd;
    // The action reads the text at the moment it is called, which proves that the full text is set
    // before the action and not after it.
    vt->DoVerticalText("ab<b>cd</b>e", 0.1f, 10, VerticalText::EndAction([&] { atEnd = text->text(); }));
    record(1.0);
    EXPECT_EQ(atEnd, "ab<b>cd</b>e");
}

TEST_F(VerticalTextTest, AnEmptyTextEndsAtOnceAndImmediatelyShowStopsARun) {
    vt->DoVerticalText("", 0.1f, 10, VerticalText::EndAction([this] { ++ends; }));
    // With nothing to type the action is called inside DoVerticalText, without waiting for a
    // frame.
    EXPECT_EQ(ends, 1);
    vt->DoVerticalText("中文中文", 0.1f, 2, VerticalText::EndAction([this] { ++ends; }));
    frame(0.1);
    // One call shows the whole text with its column breaks, runs the end action and removes the
    // routine, so ends goes from 1 to 2.
    vt->ImmediatelyShow();
    EXPECT_EQ(text->text(), "中文\n中文\n");
    EXPECT_EQ(ends, 2);
    EXPECT_EQ(vt->routineCount(), 0u);
    record(1.0);
    EXPECT_EQ(ends, 2);  // the stopped run never ends by itself
}

TEST_F(VerticalTextTest, ARunEndingWithAnActionStopsTheOtherRunsOfTheComponent) {
    // Runs are not exclusive: starting the second leaves the first going, and both write to the
    // same text until one with an action ends.
    vt->DoVerticalText("abcdef", 0.1f, 10, nullptr);
    vt->DoVerticalText("xy", 0.1f, 10, VerticalText::EndAction([this] { ++ends; }));
    EXPECT_EQ(vt->routineCount(), 2u);
    record(0.4);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(vt->routineCount(), 0u);
    const std::string last = text->text();
    record(1.0);
    EXPECT_EQ(text->text(), last);  // the first run was stopped with it
}

TEST_F(VerticalTextTest, CharactersStandInColumnsFromTheRight) {
    text->setText("ab\ncd");
    frame();
    // The line feed has no quad, so the four letters give 16 vertices.
    const UIMesh& m = text->mesh();
    ASSERT_EQ(m.vertices.size(), 16u);
    // Corners 0 and 2 lie opposite each other, so their mean is the middle of the quad whatever
    // the glyph's size.
    auto centre = [&](int q) { return (m.vertices[4 * q].position + m.vertices[4 * q + 2].position) * 0.5f; };
    EXPECT_FLOAT_EQ(vt->textSpacing, 21);
    EXPECT_FLOAT_EQ(vt->lineSpacing, 20);
    EXPECT_FLOAT_EQ(vt->xOffset, 90);
    EXPECT_FLOAT_EQ(vt->yOffset, 90);
    // The first character is centred at 90, 90, which is half the side of 200 less half the font
    // size of 20. Within a column y falls by the text spacing, 90 - 21 = 69, and the next column
    // stands one line spacing further left, 90 - 20 = 70.
    const Vector3 want[] = {{90, 90, 0}, {90, 69, 0}, {70, 90, 0}, {70, 69, 0}};
    for (int q = 0; q < 4; ++q) {
        EXPECT_NEAR(centre(q).x, want[q].x, 1e-3) << q;
        EXPECT_NEAR(centre(q).y, want[q].y, 1e-3) << q;
    }
}

}  // namespace
