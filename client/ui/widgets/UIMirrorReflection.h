#pragma once
// Adds a faded, mirrored copy of a graphic below its bottom edge: each quad is kept, and its
// part within `height` above the bottom is mirrored below it, tinted from the start colour at
// the edge to the end colour at `height`, with extra corner offsets.
#include "engine/Color.h"
#include "engine/Graphic.h"

class UIMirrorReflection : public engine::BaseMeshEffect {
    ENGINE_COMPONENT(UIMirrorReflection)
public:
    float height() const { return m_Height; }
    void setHeight(float v);
    float spacing() const { return m_Spacing; }
    void setSpacing(float v);
    engine::Color startColor() const { return m_StartColor; }
    void setStartColor(const engine::Color& c);
    engine::Color endColor() const { return m_EndColor; }
    void setEndColor(const engine::Color& c);
    void setLeftTopOffset(const engine::Vector3& v);
    void setRightTopOffset(const engine::Vector3& v);
    void setRightBottomOffset(const engine::Vector3& v);
    void setLeftBottomOffset(const engine::Vector3& v);
    engine::Vector3 leftTopOffset() const { return m_leftTopOffset; }
    engine::Vector3 rightTopOffset() const { return m_rightTopOffset; }
    engine::Vector3 rightBottomOffset() const { return m_rightBottomOffset; }
    engine::Vector3 leftBottomOffset() const { return m_leftBottomOffset; }
    /// Height 500, spacing 0, the default colours and no offsets (no rebuild).
    void Reset();
    std::shared_ptr<engine::Graphic> targetGraphic() const { return graphic(); }

    void modifyMesh(engine::UIMesh& mesh) override;

private:
    void dirty();
    float m_Height = 500;
    float m_Spacing = 0;
    engine::Color m_StartColor{1, 1, 1, 0.75f};
    engine::Color m_EndColor{1, 1, 1, 0};
    engine::Vector3 m_leftTopOffset, m_rightTopOffset, m_rightBottomOffset, m_leftBottomOffset;
};
