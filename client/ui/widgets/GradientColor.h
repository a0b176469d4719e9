#pragma once
// Tints a graphic's vertices by a vertical, horizontal or two-way colour gradient over the
// mesh's extent (which always includes the origin).
#include "engine/Color.h"
#include "engine/Graphic.h"

class GradientColor : public engine::BaseMeshEffect {
    ENGINE_COMPONENT(GradientColor)
public:
    enum DIRECTION { Vertical = 0, Horizontal = 1, Both = 2 };
    int direction = Vertical;
    engine::Color colorTop = engine::Color::white();
    engine::Color colorBottom = engine::Color::black();
    engine::Color colorLeft = engine::Color::white();
    engine::Color colorRight = engine::Color::black();
    bool isBeAffectedBySelfColor = true;
    bool isGradientAlpha = true;

    /// Marks the graphic's vertices for rebuild.
    void Refresh();
    void modifyMesh(engine::UIMesh& mesh) override;
};
