/*
 * Widens a label's triangles so that the outline shader has room to draw around each glyph. start
 * opens the canvas's extra vertex channels; a changed colour or width marks the graphic dirty, so
 * that its mesh is rebuilt and passes through modifyMesh. Both refresh and modifyMesh ask applies
 * first, so a graphic with another material keeps its mesh unchanged.
 */
#include "ui/widgets/OutlineEx.h"

#include <algorithm>
#include <cmath>

#include "engine/Canvas.h"
#include "engine/Mathf.h"
#include "resources/ShaderMananger.h"
#include "ui/widgets/MeshTriangles.h"

using engine::Vector2;
using engine::Vector4;

void OutlineEx::setOutlineColor(const engine::Color& c, bool doRefresh) {
    // An equal colour returns before the refresh, so a change made with doRefresh false is not
    // shown by setting the same colour again with true.
    if (_outlineColor == c) return;
    _outlineColor = c;
    if (doRefresh) refresh();
}

void OutlineEx::setOutlineWidth(int32_t w, bool doRefresh) {
    if (_outlineWidth == w) return;
    _outlineWidth = w;
    if (doRefresh) refresh();
}

std::shared_ptr<engine::Material> OutlineEx::outlineMat() const {
    auto g = graphic();
    return g ? g->material() : nullptr;
}

void OutlineEx::updateChannels() {
    auto g = graphic();
    engine::Canvas* c = g ? g->canvas() : nullptr;
    if (!c) return;
    // The flags are or-ed in, so channels that others asked for stay on.
    c->additionalShaderChannels |= engine::kChannelTexCoord1 | engine::kChannelTexCoord2 | engine::kChannelTexCoord3 |
                                   engine::kChannelNormal | engine::kChannelTangent;
}

bool OutlineEx::applies() const {
    auto g = graphic();
    if (!g || !enabled()) return false;
    // Compares the material objects themselves, so a copy of the outline material does not count.
    auto m = g->material();
    return m && m == ShaderMananger::getInstance()->outlineMat();
}

void OutlineEx::refresh() {
    if (applies()) graphic()->setVerticesDirty();
}

void OutlineEx::start() {
    updateChannels();
    refresh();
}

namespace {

Vector4 uv4(const engine::UIVertex& v) { return v.uv0; }

}  // namespace

void OutlineEx::modifyMesh(engine::UIMesh& mesh) {
    if (!applies()) return;
    // The loop below moves vertices in place, so each may belong to one triangle only; a shared
    // corner would be moved twice.
    MeshTriangles::expand(mesh);
    auto& list = mesh.vertices;
    const float width = static_cast<float>(_outlineWidth);
    const Vector4 colour{_outlineColor.r, _outlineColor.g, _outlineColor.b, _outlineColor.a};
    for (size_t i = 0; i + 3 <= list.size(); i += 3) {
        engine::UIVertex& v1 = list[i];
        engine::UIVertex& v2 = list[i + 1];
        engine::UIVertex& v3 = list[i + 2];
        const auto& p1 = v1.position;
        const auto& p2 = v2.position;
        const auto& p3 = v3.position;
        const float minX = std::min({p1.x, p2.x, p3.x}), maxX = std::max({p1.x, p2.x, p3.x});
        const float minY = std::min({p1.y, p2.y, p3.y}), maxY = std::max({p1.y, p2.y, p3.y});
        // The middle of the bounding box, not the centroid. With x from 0 to 10 and width 2,
        // corners at 0 go to -2 and corners at 10 go to 12.
        const Vector2 centre{(minX + maxX) / 2, (minY + maxY) / 2};
        const Vector2 e21{p2.x - p1.x, p2.y - p1.y}, e32{p3.x - p2.x, p3.y - p2.y};
        const Vector4 s21 = uv4(v2) - uv4(v1), s32 = uv4(v3) - uv4(v2);
        auto nx = [](Vector2 e) {
            const float m = e.magnitude();
            return m > 0 ? std::fabs(e.x / m) : 0.0f;
        };
        // The edge that runs more along x gives the x direction, the other one y. For (0,10),
        // (10,10), (10,0), e21 is (10,0) and scores 1, e32 is (0,-10) and scores 0, so e21 is the
        // x edge.
        const bool firstIsX = nx(e21) > nx(e32);
        const Vector2 xEdge = firstIsX ? e21 : e32, yEdge = firstIsX ? e32 : e21;
        const Vector4 xStep = firstIsX ? s21 : s32, yStep = firstIsX ? s32 : s21;
        const float xLen = xEdge.magnitude(), yLen = yEdge.magnitude();
        // The signs keep the texture shift independent of edge direction. An x edge of 10 to the
        // right with a step of 0.1 and a move of 2 shifts by 0.1 * 2 / 10 = 0.02; run to the left,
        // step and sign both flip and the shift is the same.
        const float sx = xEdge.x > 0 ? 1.0f : -1.0f, sy = yEdge.y > 0 ? 1.0f : -1.0f;
        // Taken before the loop changes uv0, so the shader receives the glyph's box as it was
        // before growing.
        const Vector4 uvMin{std::min({v1.uv0.x, v2.uv0.x, v3.uv0.x}), std::min({v1.uv0.y, v2.uv0.y, v3.uv0.y}), 0, 0};
        const Vector4 uvMax{std::max({v1.uv0.x, v2.uv0.x, v3.uv0.x}), std::max({v1.uv0.y, v2.uv0.y, v3.uv0.y}), 0, 0};
        for (engine::UIVertex* v : {&v1, &v2, &v3}) {
            const float dx = v->position.x > centre.x ? width : -width;
            const float dy = v->position.y > centre.y ? width : -width;
            v->position.x += dx;
            v->position.y += dy;
            // A zero-length edge has no texture step to follow.
            if (xLen > 0) v->uv0 = v->uv0 + xStep * (dx * sx / xLen);
            if (yLen > 0) v->uv0 = v->uv0 + yStep * (dy * sy / yLen);
            v->uv1 = uvMin;
            v->uv2 = uvMax;
            v->normal = {0, 0, width};
            v->uv3 = colour;
        }
    }
}
