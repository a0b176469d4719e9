/*
 * Turns the component's fields into generator settings and the generator's vertices into mesh
 * quads. A setter marks the graphic dirty only when its value really changes; the layout itself
 * runs in onPopulateMesh. Preferred sizes go through layoutGenerator_, apart from generator_,
 * whose last result cachedTextGenerator() exposes.
 */
#include "Text.h"

#include "Canvas.h"

namespace engine {

#define TEXT_SETTER(Name, Type, field) \
    void Text::Name(Type v) {          \
        if (field == v) return;        \
        field = v;                     \
        setVerticesDirty();            \
    }

void Text::setText(const std::string& t) {
    if (change(text_, std::move(t))) setVerticesDirty();
}
void Text::setFont(std::shared_ptr<Font> f) {
    if (change(font_, std::move(f))) setAllDirty();
}
TEXT_SETTER(setFontSize, int, fontSize_)
TEXT_SETTER(setFontStyle, FontStyle, fontStyle_)
TEXT_SETTER(setLineSpacing, float, lineSpacing_)
TEXT_SETTER(setAlignment, TextAnchor, alignment_)
TEXT_SETTER(setHorizontalOverflow, HorizontalWrapMode, horizontalOverflow_)
TEXT_SETTER(setVerticalOverflow, VerticalWrapMode, verticalOverflow_)
TEXT_SETTER(setResizeTextForBestFit, bool, bestFit_)
TEXT_SETTER(setResizeTextMinSize, int, minSize_)
TEXT_SETTER(setResizeTextMaxSize, int, maxSize_)
TEXT_SETTER(setSupportRichText, bool, richText_)
#undef TEXT_SETTER

float Text::pixelsPerUnit() const {
    Canvas* c = canvas();
    return c ? c->scaleFactor() : 1;
}

TextGenerationSettings Text::generationSettings(Vector2 extents) const {
    TextGenerationSettings s;
    s.font = font_;
    s.color = color_;
    s.fontSize = fontSize_;
    s.lineSpacing = lineSpacing_;
    s.richText = richText_;
    s.scaleFactor = pixelsPerUnit();
    s.fontStyle = fontStyle_;
    s.textAnchor = alignment_;
    s.resizeTextForBestFit = bestFit_;
    s.resizeTextMinSize = minSize_;
    s.resizeTextMaxSize = maxSize_;
    s.horizontalOverflow = horizontalOverflow_;
    s.verticalOverflow = verticalOverflow_;
    s.generationExtents = extents;
    if (RectTransform* rt = rectTransform()) s.pivot = rt->pivot();
    return s;
}

float Text::preferredWidth() {
    // Zero extents do no harm here, because the generator measures the preferred width without
    // wrapping.
    return layoutGenerator_.getPreferredWidth(layoutText(), generationSettings({0, 0}));
}

float Text::preferredHeight() {
    RectTransform* rt = rectTransform();
    const Vector2 size = rt ? rt->rect().size() : Vector2{};
    // Only the width is passed on, as it decides where lines wrap; the preferred height cuts no
    // line, so a height extent would have no effect.
    return layoutGenerator_.getPreferredHeight(layoutText(), generationSettings({size.x, 0}));
}

void Text::onPopulateMesh(UIMesh& mesh) {
    // Cleared before the early returns, so a text without a font, a rectangle or usable glyph data
    // ends with an empty mesh.
    mesh.clear();
    RectTransform* rt = rectTransform();
    if (!font_ || !rt) return;
    if (!generator_.populate(layoutText(), generationSettings(rt->rect().size()))) return;
    const auto& v = generator_.verts();
    for (size_t i = 0; i + 3 < v.size(); i += 4) mesh.addQuad(v[i], v[i + 1], v[i + 2], v[i + 3]);
}

}  // namespace engine
