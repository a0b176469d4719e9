/*
 * Recolours a mesh's vertices in place, by where each lies within the mesh's bounds. Refresh only
 * marks the graphic dirty; the colours change when modifyMesh next runs on a mesh.
 */
#include "ui/widgets/GradientColor.h"

#include <algorithm>
#include <vector>

#include "ui/widgets/MeshTriangles.h"

void GradientColor::Refresh() {
    if (auto g = graphic()) g->setVerticesDirty();
}

void GradientColor::modifyMesh(engine::UIMesh& mesh) {
    MeshTriangles::expand(mesh);
    auto& list = mesh.vertices;
    if (list.empty()) return;
    // Starting from 0 keeps the origin inside the bounds: with y from 10 to 30 the range is 0 to
    // 30, so the lowest vertex gets ty = 1/3, not 0.
    float minX = 0, maxX = 0, minY = 0, maxY = 0;
    for (auto& v : list) {
        minX = std::min(minX, v.position.x), maxX = std::max(maxX, v.position.x);
        minY = std::min(minY, v.position.y), maxY = std::max(maxY, v.position.y);
    }
    const float w = maxX - minX, h = maxY - minY;
    for (auto& v : list) {
        // White is neutral in the products below, leaving the pure gradient colour.
        const engine::Color base = isBeAffectedBySelfColor ? static_cast<engine::Color>(v.color) : engine::Color::white();
        // A zero range puts every vertex at the gradient's start.
        const float ty = h > 0 ? (v.position.y - minY) / h : 0;
        const float tx = w > 0 ? (v.position.x - minX) / w : 0;
        const engine::Color vc = engine::Color::lerp(colorBottom, colorTop, ty);
        const engine::Color hc = engine::Color::lerp(colorLeft, colorRight, tx);
        engine::Color r;
        if (direction == Vertical)
            r = base * vc;
        else if (direction == Horizontal)
            r = base * hc;
        else if (direction == Both)
            r = base * vc * hc;
        else
            continue;
        const engine::Color32 c(r);
        v.color.r = c.r, v.color.g = c.g, v.color.b = c.b;
        // When off, the vertex keeps its own alpha.
        if (isGradientAlpha) v.color.a = c.a;
    }
}
