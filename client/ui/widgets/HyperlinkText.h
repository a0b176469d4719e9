#pragma once
// The text graphic of labels: an engine text with a gradient, character spacing, a shadow or
// outline effect with its colour and distance, and link handling. So far the text is shown
// as it stands; the link records are filled by the markup parser when it is present.
#include <functional>
#include <string>
#include <vector>

#include "engine/Delegate.h"
#include "engine/EventSystem.h"
#include "engine/Rect.h"
#include "engine/Text.h"

class HyperlinkText : public engine::Text {
    ENGINE_COMPONENT(HyperlinkText)
public:
    enum EffectStyle { None = 0, shadow = 1, outline = 2 };
    using VoidOnHrefClick = engine::Delegate<void(const std::string&)>;
    /// A link: its url text and its boxes in the graphic's local space.
    struct Link {
        std::string url;
        std::vector<engine::Rect> boxes;
    };

    void setText(const std::string& t) override;
    bool useGradientColor = false;
    engine::Color gradientTop() const { return _gradientTop; }
    engine::Color gradientBottom() const { return _gradientBottom; }
    void setGradientTop(const engine::Color& c);
    void setGradientBottom(const engine::Color& c);
    /// Whether the gradient colours changed since the mesh last used them.
    bool gradientDirty() const { return _gradientDirty; }
    float wordSpace = 0;
    EffectStyle effectStyle = None;
    engine::Color _shadowEffectColor = engine::Color::black();
    engine::Vector2 effectDistance() const { return _effectDistance; }
    void setEffectDistance(engine::Vector2 d) { _effectDistance = d; }
    /// Clamps both distance components to -300..300, stores them and answers x.
    float shadowEffectDistanceX();
    VoidOnHrefClick onHrefClick;
    std::vector<Link> links;
    int32_t typewriterIndex = -1;

    /// Tests the event's screen position against the links' boxes, last link first; the
    /// first hit calls the link handler with its url.
    void OnPointerClick(engine::PointerEventData* e);
    void setGray(bool) {}
    /// Forgets the text, the links and the link handler (unless disposed).
    void clean();
    /// Once: empties everything and clears the link handler.
    void dispose();
    bool isDisposed() const { return _disposed; }

private:
    engine::Color _gradientTop = engine::Color::white();
    engine::Color _gradientBottom = engine::Color::white();
    bool _gradientDirty = false;
    engine::Vector2 _effectDistance{1, -1};
    bool _disposed = false;
};
