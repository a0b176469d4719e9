#pragma once
// Stands for the engine's text generator: lays a text out in a rectangle with the glyph
// metrics FreeType reads from a font asset's bytes, and answers the vertices (four per
// visible character, upper-left, upper-right, lower-right, lower-left), the lines and the
// preferred size.
//
// Rich text reads the tags b, i, size=N, color=#RRGGBB[AA], material=N and the inline
// quad <quad size=N width=W />; any other tag, and a closing tag with nothing open, is
// literal text. Spaces, line feeds and tags get no quad; a character the font lacks is drawn
// with the font's missing-glyph box. Character indexes count UTF-16 units of the source
// text, tags included. The font size is kept within 1..300 and a text is cut after 16,384
// UTF-16 units.
#include <memory>
#include <string>
#include <vector>

#include "Color.h"
#include "Font.h"
#include "Math.h"
#include "UIVertex.h"

namespace engine {

enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };
enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
};
enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };

struct TextGenerationSettings {
    std::shared_ptr<Font> font;
    Color color;
    int fontSize = 14;
    float lineSpacing = 1;
    bool richText = true;
    /// Glyphs are measured at the font size times this factor, positions divided by it.
    float scaleFactor = 1;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor textAnchor = TextAnchor::UpperLeft;
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    /// The rectangle's size.
    Vector2 generationExtents;
    /// The rectangle's pivot: vertices are relative to it.
    Vector2 pivot{0.5f, 0.5f};
    bool operator==(const TextGenerationSettings&) const = default;
};

struct UILineInfo {
    /// UTF-16 index of the line's first character in the source text.
    int startCharIdx = 0;
    /// Line height in units.
    float height = 0;
    /// The line's top, in the rectangle's local space (y up).
    float topY = 0;
};

class TextGenerator {
public:
    static constexpr int kMinFontSize = 1;
    static constexpr int kMaxFontSize = 300;
    static constexpr size_t kMaxTextUnits = 16384;

    /// Lays the text out; false (and nothing laid out) when the font has no usable glyph data.
    bool populate(const std::string& text, const TextGenerationSettings& settings);
    const std::vector<UIVertex>& verts() const { return verts_; }
    const std::vector<UILineInfo>& lines() const { return lines_; }
    int lineCount() const { return static_cast<int>(lines_.size()); }
    /// Characters (code points other than tags) on the lines kept after truncation.
    int characterCountVisible() const { return visible_; }
    /// The size a best-fit layout chose (the font size otherwise).
    int fontSizeUsedForBestFit() const { return usedSize_; }

    /// The widest line of the text laid out without wrapping.
    float getPreferredWidth(const std::string& text, const TextGenerationSettings& settings);
    /// The height of every line of the text wrapped at the extents' width, none cut.
    float getPreferredHeight(const std::string& text, const TextGenerationSettings& settings);

    /// Horizontal advance of a character at a pixel size as the font gives it, or -1 when the
    /// font is unusable (benchmarks and tests compare against it).
    static float advanceOf(const Font& font, char32_t cp, int pixelSize);

private:
    std::vector<UIVertex> verts_;
    std::vector<UILineInfo> lines_;
    int visible_ = 0;
    int usedSize_ = 0;
};

}  // namespace engine
