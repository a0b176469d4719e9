#include "ui/widgets/HyperlinkText.h"

#include <algorithm>

#include "engine/RectTransformUtility.h"

void HyperlinkText::setText(const std::string& t) { engine::Text::setText(t); }

void HyperlinkText::setGradientTop(const engine::Color& c) {
    if (_gradientTop == c) return;
    _gradientTop = c;
    _gradientDirty = true;
    setVerticesDirty();
}

void HyperlinkText::setGradientBottom(const engine::Color& c) {
    if (_gradientBottom == c) return;
    _gradientBottom = c;
    _gradientDirty = true;
    setVerticesDirty();
}

float HyperlinkText::shadowEffectDistanceX() {
    _effectDistance = {std::clamp(_effectDistance.x, -300.0f, 300.0f), std::clamp(_effectDistance.y, -300.0f, 300.0f)};
    return _effectDistance.x;
}

void HyperlinkText::OnPointerClick(engine::PointerEventData* e) {
    if (!e || !onHrefClick || links.empty() || !rectTransform()) return;
    engine::Vector2 local;
    if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rectTransform(), e->position,
                                                                          e->pressEventCamera, local))
        return;
    for (auto it = links.rbegin(); it != links.rend(); ++it)
        for (const auto& box : it->boxes)
            if (box.contains(local)) {
                const std::string url = it->url;
                onHrefClick(url);
                return;
            }
}

void HyperlinkText::clean() {
    if (_disposed) return;
    links.clear();
    setText("");
    onHrefClick = {};
    typewriterIndex = -1;
}

void HyperlinkText::dispose() {
    if (_disposed) return;
    _disposed = true;
    links.clear();
    text_.clear();
    onHrefClick = {};
}
