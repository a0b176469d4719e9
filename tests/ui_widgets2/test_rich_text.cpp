// Label markup: the parse into display and output texts with link, underline and image
// records, and the mesh: cut-off, shadow, letter spacing, underline boxes, gradient, links.
#include <gtest/gtest.h>

#include "../ui_widgets/WidgetFixture.h"
#include "engine/Debug.h"
#include "ui/widgets/TextField.h"

namespace {

using namespace engine;
using Range = std::pair<int32_t, int32_t>;

// Each test gives a label some markup and reads the result from its graphic: the parsed texts and
// records, or, after a frame, the mesh built from them. The records count in vertices, four to a
// display character, which ties the parse to the mesh.
class RichTextTest : public WidgetFixture {
protected:
    // The default size keeps short texts on one line; a test that needs wrapping passes a smaller
    // width.
    std::shared_ptr<TextField> label(const std::string& text, int32_t w = 300, int32_t h = 60) {
        auto l = UIComponent::make<TextField>(uiContainer.get());
        l->SetDimensions(w, h);
        l->setText(text);
        return l;
    }
    // Both ends are vertex indices and inclusive. In "a<u>bc</u>d" the underline covers characters
    // 1 and 2, so it runs from 1 * 4 = 4 to 2 * 4 + 3 = 11.
    static std::vector<Range> ranges(HyperlinkText& g, bool links) {
        std::vector<Range> r;
        if (links)
            for (const auto& h : g.hrefs()) r.emplace_back(h.startIndex, h.endIndex);
        else
            for (const auto& u : g.underlines()) r.emplace_back(u.startIndex, u.endIndex);
        return r;
    }
};

// The pure text drops the tags and shows one "#" per image, while the output text keeps colour
// tags and turns images into quad tags. The keys are the display positions of the images, so
// "#b#d" has 0 and 2.
struct ParseCase {
    std::string markup;
    std::string pure;
    std::string output;
    std::vector<Range> underlines;
    std::vector<Range> links;
    std::vector<int32_t> keys;
};

class RichTextParseTest : public RichTextTest {
protected:
    void expectParse(const ParseCase& c) {
        SCOPED_TRACE(c.markup);
        auto l = label(c.markup);
        auto& g = *l->graphic();
        // A missing text is turned into a visible marker, so it can't pass for an empty one.
        EXPECT_EQ(g.pureText().value_or("<null>"), c.pure);
        EXPECT_EQ(g.outputText(), c.output);
        EXPECT_EQ(ranges(g, false), c.underlines);
        EXPECT_EQ(ranges(g, true), c.links);
        EXPECT_EQ(g.emojisKeys(), c.keys);
    }
};

TEST_F(RichTextParseTest, MarkupParsesIntoTextsAndRanges) {
    // A quad tag's size is the image height and its width is the ratio to it: 30 x 20 gives size
    // 20 and width 1.50. Without a size in the tag both sides are the font size, 20. In
    // "x<u>a<u>b</u>yz" the display text has five characters, so the last index a range may reach
    // is 5 * 4 - 1 = 19.
    const std::vector<ParseCase> cases = {
        {"a<u>bc</u>d", "abcd", "abcd", {{4, 11}}, {}, {}},
        {"<url=shop>Buy</url> now", "Buy now", "Buy now", {}, {{0, 11}}, {}},
        {"<color=#ff0000>x</color><u>y</u>", "xy", "<color=#ff0000>x</color>y", {{4, 7}}, {}, {}},
        {"[0x01|smile|30|30]hi", "#hi", "<quad size=30 width=1.00 />hi", {}, {}, {0}},
        {"[0x02|a|b|30|20]", "#", "<quad size=20 width=1.50 />", {}, {}, {0}},
        {"<u>[0x01|x]</u>z", "#z", "<quad size=20 width=1.00 />z", {{0, 3}}, {}, {0}},
        {"[0x01|a]b[0x01|c]<url=go>d</url>", "#b#d", "<quad size=20 width=1.00 />b<quad size=20 width=1.00 />d",
         {}, {{12, 15}}, {0, 2}},
        {"a\n<u>b</u>", "a\nb", "a\nb", {{4, 7}}, {}, {}},
        {"[0x04|x]", "[0x04|x]", "[0x04|x]", {}, {}, {}},
        {"[0x02|onlyatlas]", "[0x02|onlyatlas]", "[0x02|onlyatlas]", {}, {}, {}},
        // An image link takes part with its placeholder.
        {"x[0x02|at|sp|24|24|linkC]", "x#", "x<quad size=24 width=1.00 />", {}, {{4, 7}}, {1}},
        // Unclosed tags stay literal; one complete pair removes every such tag.
        {"a<u>b", "a<u>b", "a<u>b", {}, {}, {}},
        {"<u>a</u><u>b", "ab", "ab", {{0, 3}}, {}, {}},
        // An encoded lone surrogate reads as three replacement characters.
        {"\xed\xa0\x80<u>q</u>", "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbdq", "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbdq",
         {{12, 15}}, {}, {}},
        // Ranges are held to the display text; an empty or inverted one is dropped.
        {"x<u>a<u>b</u>yz", "xabyz", "xabyz", {{4, 19}}, {}, {}},
        {"<url=s></url> now", " now", " now", {}, {}, {}},
        {"y</u><u><url=</u>B>/</url>", "y/", "y/", {}, {{4, 7}}, {}},
    };
    for (const auto& c : cases) expectParse(c);
}

// Once a pair is found, every link or underline tag goes in one left-to-right sweep: an
// opening link tag needs a url without a space, line feed or ">", and the text a removal
// joins is not swept again.
TEST_F(RichTextParseTest, OnePairRemovesEveryWellFormedTagOfItsKind) {
    // In "<<u>u>><u>k</u>" the sweep joins "<" and "u>" into a new "<u>", which stays as text. A
    // vertical tab also spoils a url, but a no-break space is accepted. The dropped links fit a
    // start counted before the sweep: in "<url=a b>x</url><url=y>z</url>" the good pair begins at
    // character 16, beyond the 11 characters displayed.
    const std::vector<ParseCase> cases = {
        {"<u>a</u></u>b<u>c", "abc", "abc", {{0, 3}}, {}, {}},
        {"<u><u>x</u></u>", "x", "x", {{0, 3}}, {}, {}},
        {"<<u>u>><u>k</u>", "<u>>k", "<u>>k", {{4, 19}}, {}, {}},
        {"<url=a b>x</url><url=y>z</url>", "<url=a b>xz", "<url=a b>xz", {}, {}, {}},
        {"<url=>e</url><url=k>f</url>", "<url=>ef", "<url=>ef", {}, {}, {}},
        {"<url=\v>v</url><url=k>f</url>", "<url=\v>vf", "<url=\v>vf", {}, {}, {}},
        {"<url=b\n>c</url><url=k>f</url>", "<url=b\n>cf", "<url=b\n>cf", {}, {}, {}},
        {"<url=\xc2\xa0>nb</url><url=\xc2\xa0>", "nb", "nb", {}, {{0, 7}}, {}},
        {"<</url>><url=k>f</url>", "<>f", "<>f", {}, {}, {}},
        {"<url=<url=a>>q</url>", ">q", ">q", {}, {{0, 7}}, {}},
        {"<b><url=k>f</url></b></url", "f</url", "<b>f</b></url", {}, {{0, 3}}, {}},
    };
    for (const auto& c : cases) expectParse(c);
}

TEST_F(RichTextTest, ImageTagsReadTheirPieces) {
    // The pieces after a sprite's atlas and name are width, height and link. "24.9" is cut to 24,
    // and the shorter emoji tag falls back to its own atlas and the font size.
    auto l = label("[0x02|atlasA|spriteB|24.9|x|linkC][0x01|smile][0x03|images/a.png|60|30][0x01|big|5000|0]");
    auto& g = *l->graphic();
    ASSERT_EQ(g.emojis().size(), 4u);
    // The key is a display position; as the text is nothing but images, the four keys are 0 to 3.
    auto at = [&](int32_t k) { return g.emojis().at(k); };
    EXPECT_EQ(at(0).type, HyperlinkText::MatchType::Sprite);
    EXPECT_EQ(at(0).atlasName, "atlasA");
    EXPECT_EQ(at(0).spriteName, "spriteB");
    EXPECT_EQ(at(0).width, 24);
    EXPECT_EQ(at(0).height, 20);  // not a number: the font size
    EXPECT_EQ(at(1).atlasName, "emoji_altas");
    EXPECT_EQ(at(1).width, 20);
    EXPECT_EQ(at(2).type, HyperlinkText::MatchType::Texture);
    EXPECT_EQ(at(2).imgUrl, "images/a.png");
    EXPECT_EQ(at(2).width, 60);
    EXPECT_EQ(at(3).width, 1024);  // kept within 1..1024
    EXPECT_EQ(at(3).height, 1);
    ASSERT_EQ(g.hrefs().size(), 1u);
    EXPECT_EQ(g.hrefs()[0].url, "linkC");
    EXPECT_FALSE(g.hrefs()[0].show);
}

TEST_F(RichTextTest, UnsafeTextureUrlsAndImagesPastTheLimitStayLiteral) {
    Debug::setSink([](LogType, const std::string&) {});
    auto l = label("[0x03|../secret.png]");
    EXPECT_EQ(l->graphic()->outputText(), "[0x03|../secret.png]");
    EXPECT_TRUE(l->graphic()->emojis().empty());
    std::string many;
    for (int i = 0; i < 40; ++i) many += "[0x01|s]";
    // Of the 40 tags the first 32 become one "#" each, so the display text from position 32 on is
    // the last eight tags, untouched.
    auto m = label(many);
    EXPECT_EQ(m->graphic()->emojis().size(), HyperlinkText::kMaxImages);
    std::string rest;
    for (int i = 32; i < 40; ++i) rest += "[0x01|s]";
    EXPECT_EQ(m->graphic()->pureText()->substr(32), rest);
    Debug::setSink(nullptr);
}

TEST_F(RichTextTest, ASearchOverItsLimitCountsAsNoMatchAndIsLoggedOnce) {
    int warnings = 0;
    Debug::setSink([&](LogType t, const std::string&) { warnings += t == LogType::Warning; });
    std::string crafted;
    // None of the 200 link tags is closed, so a plain search would scan from each one to the end
    // of the text: about 200 * 201 / 2 * 2007, or 40 million characters.
    for (int i = 0; i < 200; ++i) crafted += "<url=a>" + std::string(2000, 'x');
    auto l = label(crafted + "<u>ok</u>");
    EXPECT_TRUE(l->graphic()->hrefs().empty());
    // Giving up on links must not stop the separate search for underlines.
    EXPECT_EQ(l->graphic()->underlines().size(), 1u);
    l->setText(crafted);
    // Reading the output makes sure the second text is parsed while the sink still counts, so a
    // repeated warning would show up.
    l->graphic()->outputText();
    Debug::setSink(nullptr);
    EXPECT_EQ(warnings, 1);
}

TEST_F(RichTextTest, RichTextOffReadsNoMarkupAndTheSameTextParsesOnce) {
    auto l = label("");
    // Markup reading is switched off before the text is set, so the tags come out as ordinary
    // characters.
    l->setBSupportRichText(false);
    l->setText("<u>a</u>");
    EXPECT_EQ(l->graphic()->outputText(), "<u>a</u>");
    EXPECT_TRUE(l->graphic()->underlines().empty());

    auto m = label("<u>x</u>");
    auto& g = *m->graphic();
    g.outputText();
    // The count is taken after the first parse; setting the same text through the widget or
    // straight on the graphic must then add none.
    const int parses = g.parseCount();
    m->setText("<u>x</u>");
    g.setText("<u>x</u>");
    frame();
    EXPECT_EQ(g.parseCount(), parses);

    auto e = label("");
    frame();
    // The first frame settles the new label, so a later rise could only come from setting the
    // empty text again.
    const int rebuilds = e->graphic()->meshRebuilds();
    e->graphic()->setText("");
    frame();
    EXPECT_EQ(e->graphic()->meshRebuilds(), rebuilds);
}

TEST_F(RichTextTest, CutOffStopsTheWalkBeforeSpacesAreSkipped) {
    struct Case {
        std::string text;
        int32_t index;
        size_t quads;
    };
    // An index of -1 means no cut-off, while 0 is a real one that hides the whole text.
    const std::vector<Case> cases = {{"abcd", -1, 4}, {"abcd", 0, 0}, {"abcd", 2, 2}, {"ab cd", 3, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text + " " + std::to_string(c.index));
        auto l = label(c.text);
        l->setTextShowIndex(c.index);
        frame();
        EXPECT_EQ(l->graphic()->mesh().quadCount(), static_cast<int>(c.quads));
        EXPECT_EQ(l->textShowIndex(), c.index);
    }
}

TEST_F(RichTextTest, ShadowIsClampedAndDrawnUnderItsGlyph) {
    auto l = label("ab");
    l->setEffectStyle(1);
    // 2147483648 is 0x80000000: the top byte is alpha, 128, and the other three are 0.
    l->setEffectColorStr("2147483648");  // half-transparent black
    l->setEffectDistance(500, -2);
    frame();
    auto& g = *l->graphic();
    EXPECT_EQ(g.shadowEffectDistance(), (Vector2{300, -2}));
    const auto& v = g.mesh().vertices;
    // Two glyphs with a shadow each make four quads. The shadow comes first so that it is drawn
    // underneath: vertices 0 to 3 are the shadow of the glyph in 4 to 7.
    ASSERT_EQ(v.size(), 16u);
    EXPECT_FLOAT_EQ(v[0].position.x, v[4].position.x + 300);
    EXPECT_FLOAT_EQ(v[0].position.y, v[4].position.y - 2);
    EXPECT_EQ(v[0].color.a, 128);
    // A zero distance adds no shadow quads at all, which leaves just the two glyphs.
    l->setEffectDistance(0, 0);
    frame();
    EXPECT_EQ(g.mesh().quadCount(), 2);
}

TEST_F(RichTextTest, LetterSpacingFollowsTheAlignment) {
    auto plain = label("abcde");
    frame();
    // This is a copy because the plain label is rebuilt further down with another alignment.
    const auto base = plain->graphic()->mesh().vertices;
    auto l = label("abcde");
    l->setWordSpacing(2);
    frame();
    // Vertex 8 starts the third glyph, which has two gaps of 2 before it, so it moves by 4.
    EXPECT_FLOAT_EQ(l->graphic()->mesh().vertices[8].position.x, base[8].position.x + 4);
    l->setAlignment(1);
    plain->setAlignment(1);
    frame();
    const auto& v = l->graphic()->mesh().vertices;
    const auto& b = plain->graphic()->mesh().vertices;
    // Centred, the four gaps add 8 in total and half of it goes to each side: the first glyph
    // moves left by 4 and the fifth, at vertex 16, right by 4.
    EXPECT_FLOAT_EQ(v[0].position.x, b[0].position.x - 4);
    EXPECT_FLOAT_EQ(v[16].position.x, b[16].position.x + 4);
}

TEST_F(RichTextTest, UnderlineOverTwoLinesHasTwoBoxesAndBarsAndRebuildsTheSame) {
    // A width of 60 breaks the text at its space, so each line holds four glyphs and the first
    // line owns vertices 0 to 15.
    auto l = label("<u>aaaa aaaa</u>", 60, 80);
    frame();
    auto& g = *l->graphic();
    ASSERT_EQ(g.underlines().size(), 1u);
    // The boxes are copied so that they can be compared after the rebuild.
    const auto boxes = g.underlines()[0].boxes;
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_GT(boxes[0].y, boxes[1].y);
    // Each box starts 5 below its line's lowest vertex.
    float lowest = 1e9f;
    for (int i = 0; i < 16; ++i) lowest = std::min(lowest, g.mesh().vertices[size_t(i)].position.y);
    EXPECT_FLOAT_EQ(boxes[0].y, lowest - 5);
    // Eight glyph quads are followed by one bar for each line; the space adds no quad.
    EXPECT_EQ(g.mesh().quadCount(), 8 + 2);
    // A rebuild with unchanged text must replace the boxes; if it appended to them, there would be
    // four.
    g.setVerticesDirty();
    frame();
    EXPECT_EQ(g.underlines()[0].boxes, boxes);
}

TEST_F(RichTextTest, GradientColoursCornersAndUnderlines) {
    auto l = label("<u>a</u>");
    l->setBApplyGradient(true);
    // Both numbers are alpha, red, green, blue from the top byte down: 0xFFFF0000 here and
    // 0xFF0000FF for the bottom.
    l->setGradientTop("4294901760");     // red
    l->setGradientBottom("4278190335");  // blue
    frame();
    const auto& v = l->graphic()->mesh().vertices;
    ASSERT_EQ(v.size(), 8u);
    const Color32 red(255, 0, 0, 255), blue(0, 0, 255, 255);
    // Vertices 0 and 1 are a glyph's upper corners and 2 and 3 its lower ones. The bar takes the
    // bottom colour alone.
    EXPECT_EQ(v[0].color, red);
    EXPECT_EQ(v[1].color, red);
    EXPECT_EQ(v[2].color, blue);
    EXPECT_EQ(v[3].color, blue);
    EXPECT_EQ(v[4].color, blue);  // the underline bar
    EXPECT_EQ(l->graphic()->lineColor(), Color(blue));
}

TEST_F(RichTextTest, LinkUnderThePointAndClicksBetweenLinks) {
    // The run of spaces belongs to neither link, so the midpoint between the two boxes hits no
    // url.
    auto l = label("<url=one>AA</url>          <url=two>BB</url>", 400, 40);
    frame();
    auto& g = *l->graphic();
    ASSERT_EQ(g.hrefs().size(), 2u);
    auto pointOf = [&](const Rect& r) { return screenPointOf(*l->mainContent(), r.center()); };
    EXPECT_EQ(g.getHrefStr(pointOf(g.hrefs()[0].boxes[0]), camera.get()), "one");
    EXPECT_EQ(g.getHrefStr(pointOf(g.hrefs()[1].boxes[0]), camera.get()), "two");
    // The boxes are copied because another frame runs before the touches that use them.
    const Rect a = g.hrefs()[0].boxes[0], b = g.hrefs()[1].boxes[0];
    const Vector2 between{(a.xMax() + b.x) / 2, a.center().y};
    EXPECT_EQ(g.getHrefStr(screenPointOf(*l->mainContent(), between), camera.get()), std::nullopt);

    std::vector<std::string> events;
    l->addUrlClickFuntion(TextField::TextFieldUrlClickFun([&](const std::string& u) { events.push_back(u); }));
    l->addClickFuntion(UIEventListener::VoidDelegatData([&](PointerEventData*) { events.push_back("click"); }));
    frame();
    touchDown(pointOf(b));
    touchUp(pointOf(b));
    touchDown(screenPointOf(*l->mainContent(), between));
    touchUp(screenPointOf(*l->mainContent(), between));
    // A touch on a link reports its url first and then the plain click; a touch between the links
    // gives the click alone.
    EXPECT_EQ(events, (std::vector<std::string>{"two", "click", "click"}));
}

TEST_F(RichTextTest, CleanAndDisposeEmptyTheGraphic) {
    auto l = label("<u>a</u>[0x01|s]");
    auto& g = *l->graphic();
    // One letter and one image placeholder count as two.
    EXPECT_EQ(g.showTextLen(), 2);
    l->setTextShowIndex(1);
    // Cleaning also lifts the cut-off back to -1 and leaves no display text at all, which differs
    // from an empty one.
    g.clean();
    EXPECT_EQ(g.showTextLen(), 0);
    EXPECT_EQ(g.textShowIndex(), -1);
    EXPECT_TRUE(g.underlines().empty());
    EXPECT_EQ(g.pureText(), std::nullopt);
    g.dispose();
    // A disposed graphic ignores new text, so a late setter can't fill it again.
    g.setText("x");
    EXPECT_EQ(g.text(), "");
}

}  // namespace
