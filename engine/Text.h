#pragma once
// Stands for the engine's interface text: a graphic that lays its text out with the text
// generator over its rectangle and draws four vertices per visible character.
#include <memory>
#include <string>

#include "Font.h"
#include "Graphic.h"
#include "TextGenerator.h"

namespace engine {

class Text : public Graphic {
    ENGINE_COMPONENT(Text)
public:
    const std::string& text() const { return text_; }
    virtual void setText(const std::string& t);
    const std::shared_ptr<Font>& font() const { return font_; }
    void setFont(std::shared_ptr<Font> f);
    int fontSize() const { return fontSize_; }
    void setFontSize(int s);
    FontStyle fontStyle() const { return fontStyle_; }
    void setFontStyle(FontStyle s);
    float lineSpacing() const { return lineSpacing_; }
    void setLineSpacing(float v);
    TextAnchor alignment() const { return alignment_; }
    void setAlignment(TextAnchor a);
    HorizontalWrapMode horizontalOverflow() const { return horizontalOverflow_; }
    void setHorizontalOverflow(HorizontalWrapMode m);
    VerticalWrapMode verticalOverflow() const { return verticalOverflow_; }
    void setVerticalOverflow(VerticalWrapMode m);
    bool resizeTextForBestFit() const { return bestFit_; }
    void setResizeTextForBestFit(bool on);
    int resizeTextMinSize() const { return minSize_; }
    void setResizeTextMinSize(int v);
    int resizeTextMaxSize() const { return maxSize_; }
    void setResizeTextMaxSize(int v);
    bool supportRichText() const { return richText_; }
    void setSupportRichText(bool on);

    /// The settings the text is laid out with for a rectangle of the given size.
    TextGenerationSettings generationSettings(Vector2 extents) const;
    /// The generator of the last rebuild (lines, visible characters).
    const TextGenerator& cachedTextGenerator() const { return generator_; }
    float preferredWidth();
    float preferredHeight();
    /// The scale factor of the canvas the text is on (1 without one).
    float pixelsPerUnit() const;
    /// The text handed to the generator (rich-text graphics give their output text).
    virtual const std::string& layoutText() const { return text_; }

protected:
    void onPopulateMesh(UIMesh& mesh) override;

    std::string text_;
    std::shared_ptr<Font> font_;
    int fontSize_ = 14;
    FontStyle fontStyle_ = FontStyle::Normal;
    float lineSpacing_ = 1;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow_ = VerticalWrapMode::Truncate;
    bool bestFit_ = false;
    int minSize_ = 10;
    int maxSize_ = 40;
    bool richText_ = true;
    TextGenerator generator_;
    TextGenerator layoutGenerator_;
};

}  // namespace engine
