#pragma once
// Grows every glyph triangle of a label by the outline width and passes the glyph's texture
// box, the width and the outline colour in the extra vertex channels for the outline shader.
// Acts only while the graphic draws with the shared outline material.
#include <cstdint>
#include <vector>

#include "engine/Color.h"
#include "engine/Graphic.h"

class OutlineEx : public engine::BaseMeshEffect {
    ENGINE_COMPONENT(OutlineEx)
public:
    engine::Color outlineColor() const { return _outlineColor; }
    void setOutlineColorValue(const engine::Color& c) { setOutlineColor(c, true); }
    int32_t outlineWidth() const { return _outlineWidth; }
    void setOutlineWidthValue(int32_t w) { setOutlineWidth(w, true); }
    void setOutlineColor(const engine::Color& c, bool refresh);
    void setOutlineWidth(int32_t w, bool refresh);
    /// The graphic's material.
    std::shared_ptr<engine::Material> outlineMat() const;
    /// Makes the canvas carry texture channels 1-3, the normal and the tangent.
    void updateChannels();
    void UpdateAlpha() {}
    /// Marks the graphic's vertices dirty while the effect applies.
    void refresh();

    void start() override;
    void modifyMesh(engine::UIMesh& mesh) override;

private:
    bool applies() const;
    engine::Color _outlineColor = engine::Color::black();
    int32_t _outlineWidth = 0;
};
