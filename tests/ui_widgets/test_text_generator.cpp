// The text generator over FreeType with the fixture font: quads per visible character,
// rich-text tags, wrapping, truncation, alignment, best fit, caps and a damaged font.
#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "support/UiFixture.h"
#include "engine/Debug.h"
#include "engine/TextGenerator.h"

namespace {

using namespace engine;

// Keeps a FreeType face of its own over the same font bytes the generator lays out, so expected
// positions are measured from the font and not written down as pixel numbers. settings() builds
// the input, gen.populate() fills gen with vertices and lines, and adv() and lineHeight() give the
// distances to compare them with.
class TextGeneratorTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        FT_Init_FreeType(&lib);
        const auto& d = font()->data;
        // FreeType reads from this buffer without copying it, so the font's bytes must outlive the
        // face.
        ASSERT_EQ(FT_New_Memory_Face(lib, d.data(), static_cast<FT_Long>(d.size()), 0, &face), 0);
    }
    // The face goes before the library that owns it, and both before the base tear-down, because
    // the face still points into the font's data.
    void TearDown() override {
        FT_Done_Face(face);
        FT_Done_FreeType(lib);
        UiFixture::TearDown();
    }
    /// The advance FreeType gives, in pixels.
    float adv(char32_t c, int px) {
        // The size stays set on the shared face, so code that reads face->glyph directly has to
        // set its own size and load its own character first.
        FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(px));
        FT_Load_Char(face, c, FT_LOAD_NO_BITMAP);
        // FreeType gives advances in 26.6 fixed point, 64 units to a pixel: 704 units are 11
        // pixels.
        return static_cast<float>(face->glyph->advance.x) / 64.0f;
    }
    float lineHeight(int px) {
        FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(px));
        return static_cast<float>(face->size->metrics.height) / 64.0f;
    }
    // With this pivot x runs from 0 to ext.x and y from 0 down to -ext.y, so the tops of lower
    // lines are negative.
    TextGenerationSettings settings(Vector2 ext, int size = 20) {
        TextGenerationSettings s;
        s.font = font();
        s.fontSize = size;
        s.generationExtents = ext;
        s.pivot = {0, 1};  // the rectangle's top-left corner is the origin
        return s;
    }
    FT_Library lib = nullptr;
    FT_Face face = nullptr;
    // Each populate() replaces the result of the one before, so a test that compares several
    // layouts needs a generator for each.
    TextGenerator gen;
};

TEST_F(TextGeneratorTest, FourVerticesPerVisibleCharacterTopLeftClockwise) {
    auto s = settings({500, 100});
    // With horizontal overflow the width cannot wrap the text, so the line feed alone makes the
    // second line.
    s.horizontalOverflow = HorizontalWrapMode::Overflow;
    ASSERT_TRUE(gen.populate("AB C\n\xe4\xb8\xad", s));
    ASSERT_EQ(gen.verts().size(), 4u * 4);  // A, B, C, the CJK character; no space, no line feed
    const auto& v = gen.verts();
    EXPECT_GT(v[0].position.y, v[3].position.y);
    EXPECT_GT(v[1].position.x, v[0].position.x);
    EXPECT_EQ(v[1].position.y, v[0].position.y);
    EXPECT_EQ(v[2].position.x, v[1].position.x);
    EXPECT_EQ(v[3].position.y, v[2].position.y);
    // This is not the quad count: six characters give 5 here against four quads, so a character
    // without a quad is counted too.
    EXPECT_EQ(gen.characterCountVisible(), 5);
    ASSERT_EQ(gen.lineCount(), 2);
    EXPECT_EQ(gen.lines()[0].startCharIdx, 0);
    // A, B, the space, C and the line feed take indices 0 to 4, so the second line starts at 5.
    EXPECT_EQ(gen.lines()[1].startCharIdx, 5);
    EXPECT_FLOAT_EQ(gen.lines()[0].height, lineHeight(20));
    EXPECT_FLOAT_EQ(gen.lines()[1].topY, -lineHeight(20));
    // The width is the plain sum of the advances, the space included, with no kerning between the
    // letters.
    EXPECT_FLOAT_EQ(gen.getPreferredWidth("AB C", s), adv('A', 20) + adv('B', 20) + adv(' ', 20) + adv('C', 20));
    EXPECT_FLOAT_EQ(gen.getPreferredHeight("AB C\nx", s), 2 * lineHeight(20));
}

TEST_F(TextGeneratorTest, RichTextTagsStyleAndQuadsWhileUnknownTagsStayLiteral) {
    auto s = settings({1000, 100});
    ASSERT_TRUE(gen.populate("<b>x</b><color=#ff000080>y</color><quad size=30 width=2 /><foo><size=40>z</size>", s));
    // x, y, the quad, "<foo>" as five characters, z.
    ASSERT_EQ(gen.verts().size(), 4u * 9);
    // Quad q starts at vertex 4 * q: x at 0, y at 4, the quad tag at 8, the five characters of the
    // unknown tag from 12 to 31, and z at 32.
    const auto& v = gen.verts();
    EXPECT_EQ(v[4].color, Color32(255, 0, 0, 128));
    // The tag's width is a factor of its size, 30 * 2 = 60, while its height is the size itself.
    EXPECT_FLOAT_EQ(v[9].position.x - v[8].position.x, 60);
    EXPECT_FLOAT_EQ(v[8].position.y - v[11].position.y, 30);
    const float zWidth = v[33].position.x - v[32].position.x;
    // The vertices span the glyph's outline box and not its advance, so the expected width comes
    // from the glyph metrics at the tag's size of 40.
    FT_Set_Pixel_Sizes(face, 0, 40);
    FT_Load_Char(face, 'z', FT_LOAD_NO_BITMAP);
    EXPECT_FLOAT_EQ(zWidth, static_cast<float>(face->glyph->metrics.width) / 64.0f);

    s.richText = false;
    ASSERT_TRUE(gen.populate("<b>x</b>", s));
    // With rich text off the tags are ordinary characters: 3 + 1 + 4 = 8 quads.
    EXPECT_EQ(gen.verts().size(), 4u * 8);
}

TEST_F(TextGeneratorTest, BoldGlyphsAreThickenedByATwentyFourthOfTheirSize) {
    // Plain, bold by style and bold by tag: each bold glyph's box and advance grow by 24 / 24.
    auto s = settings({400, 100}, 24);
    TextGenerator plain, styled, tagged;
    ASSERT_TRUE(plain.populate("ab", s));
    ASSERT_TRUE(tagged.populate("<b>ab</b>", s));
    s.fontStyle = FontStyle::Bold;
    ASSERT_TRUE(styled.populate("ab", s));
    for (const TextGenerator* g : {&styled, &tagged}) {
        ASSERT_EQ(g->verts().size(), 8u);
        const auto& p = plain.verts();
        const auto& b = g->verts();
        EXPECT_FLOAT_EQ(b[1].position.x - b[0].position.x, p[1].position.x - p[0].position.x + 1);  // wider box
        // The distance between the two left edges holds the first glyph's advance, so the extra
        // pixel here is the advance's growth and not the box's.
        EXPECT_FLOAT_EQ(b[4].position.x - b[0].position.x, p[4].position.x - p[0].position.x + 1);  // longer advance
    }
}

TEST_F(TextGeneratorTest, WrapsAtSpacesAndTruncatesLinesThatDoNotFit) {
    // Room for three letters, a space and one pixel of slack. The last case also needs a fourth
    // 'a' not to fit, so in the fixture font an 'a' must be wider than a space plus a pixel.
    const float w = adv('a', 20) * 3 + adv(' ', 20) + 1;
    auto s = settings({w, lineHeight(20) * 1.5f});
    ASSERT_TRUE(gen.populate("aaa bbb cc", s));
    ASSERT_EQ(gen.lineCount(), 1);  // three lines laid out, one fits
    // The three letters and the space they wrap at are counted; the space has no quad, hence 4
    // against three quads.
    EXPECT_EQ(gen.characterCountVisible(), 4);
    EXPECT_EQ(gen.verts().size(), 4u * 3);
    s.verticalOverflow = VerticalWrapMode::Overflow;
    ASSERT_TRUE(gen.populate("aaa bbb cc", s));
    ASSERT_EQ(gen.lineCount(), 3);
    EXPECT_EQ(gen.lines()[1].startCharIdx, 4);
    EXPECT_EQ(gen.lines()[2].startCharIdx, 8);
    // A word longer than the line breaks before the character that does not fit.
    ASSERT_TRUE(gen.populate("aaaaaa", s));
    EXPECT_EQ(gen.lineCount(), 2);
    EXPECT_EQ(gen.lines()[1].startCharIdx, 3);
}

TEST_F(TextGeneratorTest, AlignmentPlacesTheLineInTheRectangle) {
    const float width = adv('A', 20);
    struct Case {
        TextAnchor anchor;
        float left;
    };
    const Case cases[] = {{TextAnchor::UpperLeft, 0}, {TextAnchor::MiddleCenter, (200 - width) / 2},
                          {TextAnchor::LowerRight, 200 - width}};
    FT_Set_Pixel_Sizes(face, 0, 20);
    FT_Load_Char(face, 'A', FT_LOAD_NO_BITMAP);
    // The glyph slot holds only the character loaded last. The bearing is the gap between the
    // line's start and the glyph's left edge, so it is added to each expected left.
    const float bearing = static_cast<float>(face->glyph->metrics.horiBearingX) / 64.0f;
    for (const Case& c : cases) {
        auto s = settings({200, 100});
        s.textAnchor = c.anchor;
        ASSERT_TRUE(gen.populate("A", s));
        EXPECT_NEAR(gen.verts()[3].position.x, c.left + bearing, 1e-3f) << static_cast<int>(c.anchor);
    }
}

TEST_F(TextGeneratorTest, BestFitSizeAndCapsOnSizeAndLength) {
    // Five W at 30 pixels fit exactly, so the best size is 30 or just above it, beyond the 20 that
    // settings() sets.
    auto s = settings({adv('W', 30) * 5, 200});
    s.horizontalOverflow = HorizontalWrapMode::Overflow;
    s.resizeTextForBestFit = true;
    ASSERT_TRUE(gen.populate("WWWWW", s));
    const int used = gen.fontSizeUsedForBestFit();
    EXPECT_LE(adv('W', used) * 5, s.generationExtents.x);
    // One size more must not fit, which proves that the search stopped at the largest size and not
    // merely at one that fits.
    EXPECT_GT(adv('W', used + 1) * 5, s.generationExtents.x);

    struct Case {
        int size;
        int used;
    };
    // Sizes are held to 1..300, and the getter reports the size in use although these settings do
    // not ask for best fit.
    for (const Case& c : {Case{0, 1}, Case{-5, 1}, Case{1000, 300}}) {
        auto t = settings({100, 100}, c.size);
        ASSERT_TRUE(gen.populate("A", t));
        EXPECT_EQ(gen.fontSizeUsedForBestFit(), c.used);
    }
    // The empty rectangle with both overflows on neither wraps nor truncates, so only the cap on
    // length can shorten the text.
    auto big = settings({0, 0}, 10);
    big.horizontalOverflow = HorizontalWrapMode::Overflow;
    big.verticalOverflow = VerticalWrapMode::Overflow;
    ASSERT_TRUE(gen.populate(std::string(20000, 'a'), big));
    EXPECT_EQ(gen.characterCountVisible(), static_cast<int>(TextGenerator::kMaxTextUnits));
}

TEST_F(TextGeneratorTest, MissingGlyphStillGetsAQuad) {
    auto s = settings({200, 100});
    // The two bytes are one UTF-8 character, U+0416, so one quad is expected and not two.
    ASSERT_TRUE(gen.populate("\xd0\x96", s));  // not in the fixture font
    EXPECT_EQ(gen.verts().size(), 4u);
}

TEST_F(TextGeneratorTest, FontWithoutGlyphDataLogsOnceAndLaysNothingOut) {
    int errors = 0;
    // The sink refers to a local counter, so it has to be taken off before the test returns. The
    // checks below are EXPECTs, which do not return early and skip that.
    Debug::setSink([&](LogType t, const std::string&) { errors += t == LogType::Error; });
    auto bad = std::make_shared<Font>();
    bad->setName("broken");
    const std::string junk = "not glyph data";
    bad->data.assign(junk.begin(), junk.end());
    auto s = settings({200, 100});
    s.font = bad;
    EXPECT_FALSE(gen.populate("abc", s));
    EXPECT_FALSE(gen.populate("abc", s));
    EXPECT_TRUE(gen.verts().empty());
    EXPECT_EQ(gen.getPreferredWidth("abc", s), 0);
    // Two layouts and a width query on the same broken font add up to a single error.
    EXPECT_EQ(errors, 1);
    Debug::setSink(nullptr);
}

}  // namespace
