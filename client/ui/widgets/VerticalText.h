#pragma once
// Lays the characters of the text graphic on its object out in vertical columns read right
// to left, and types a text out character by character on the game clock, typing the inner
// text of a tagged run while keeping its tags closed.
#include <array>
#include <cstdint>
#include <string>

#include "engine/Delegate.h"
#include "engine/Graphic.h"

namespace engine {
class Text;
}

class VerticalText : public engine::BaseMeshEffect {
    ENGINE_COMPONENT(VerticalText)
public:
    using EndAction = engine::Delegate<void()>;

    float spacing = 1.05f;
    float lineSpacing = 1;
    float textSpacing = 1;
    float xOffset = 0, yOffset = 0;
    std::string content;
    EndAction endAciton;

    /// Starts a typing run of the column-broken text, `delay` seconds per shown step.
    void DoVerticalText(const std::string& text, float delay, int32_t lineTextNum, const EndAction& endAction);
    /// Stops every typing run, shows `content` whole, then calls the end action when set.
    void ImmediatelyShow();
    /// A line break after every `lineTextNum` counted characters (CJK ideographs, digits,
    /// full-width comma, ideographic full stop).
    static std::string HandleStringFormat(const std::string& text, int32_t lineTextNum);
    /// One character matching ^[一-龥0-9]$.
    static bool IsChineseOrNumber(const std::string& text);
    /// (opening tag, inner text, closing tag) of a tagged run such as <b>ab</b>.
    static std::array<std::string, 3> RichInfoExtractContent(const std::string& run);

    void modifyMesh(engine::UIMesh& mesh) override;

private:
    engine::Text* text() const;
};
