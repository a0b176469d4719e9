/*
 * Rebuilds a graphic's vertex list so that each quad is followed by its mirrored part, if it has
 * one. The setters store a value and mark the graphic's vertices dirty; modifyMesh then reads the
 * stored values when the mesh is handed to it. It works on corners: it cuts them at the height
 * limit, tints them, flips them about the rectangle's bottom edge and shifts them by the offsets.
 */
#include "ui/widgets/UIMirrorReflection.h"

#include <cmath>
#include <vector>

#include "engine/Mathf.h"
#include "engine/Text.h"
#include "ui/widgets/MeshTriangles.h"

using engine::UIVertex;

namespace {

UIVertex lerpVertex(const UIVertex& a, const UIVertex& b, float t) {
    t = engine::Mathf::clamp01(t);
    // Starts from a, so vertex fields not blended below keep a's values.
    UIVertex v = a;
    v.position = a.position + (b.position - a.position) * t;
    v.normal = a.normal + (b.normal - a.normal) * t;
    v.tangent = a.tangent + (b.tangent - a.tangent) * t;
    v.color = engine::Color32::lerp(a.color, b.color, t);
    v.uv0 = a.uv0 + (b.uv0 - a.uv0) * t;
    v.uv1 = a.uv1 + (b.uv1 - a.uv1) * t;
    return v;
}

void addQuad(std::vector<UIVertex>& out, const UIVertex& q0, const UIVertex& q1, const UIVertex& q2,
             const UIVertex& q3) {
    // Two triangles, q0 q1 q2 and q2 q3 q0. The corners must not be elements of out, because
    // push_back may move its storage.
    for (const UIVertex* v : {&q0, &q1, &q2, &q2, &q3, &q0}) out.push_back(*v);
}

}  // namespace

void UIMirrorReflection::dirty() {
    if (auto g = graphic()) g->setVerticesDirty();
}

void UIMirrorReflection::setHeight(float v) {
    // An unchanged value returns early and so avoids a needless mesh rebuild.
    if (engine::Mathf::approximately(v, m_Height)) return;
    m_Height = v;
    dirty();
}

void UIMirrorReflection::setSpacing(float v) {
    if (engine::Mathf::approximately(v, m_Spacing)) return;
    m_Spacing = v;
    dirty();
}

#define MIRROR_SETTER(Name, Type, field) \
    void UIMirrorReflection::Name(const Type& v) { \
        if (field == v) return;                    \
        field = v;                                 \
        dirty();                                   \
    }
MIRROR_SETTER(setStartColor, engine::Color, m_StartColor)
MIRROR_SETTER(setEndColor, engine::Color, m_EndColor)
MIRROR_SETTER(setLeftTopOffset, engine::Vector3, m_leftTopOffset)
MIRROR_SETTER(setRightTopOffset, engine::Vector3, m_rightTopOffset)
MIRROR_SETTER(setRightBottomOffset, engine::Vector3, m_rightBottomOffset)
MIRROR_SETTER(setLeftBottomOffset, engine::Vector3, m_leftBottomOffset)
#undef MIRROR_SETTER

void UIMirrorReflection::Reset() {
    m_Height = 500;
    m_Spacing = 0;
    m_StartColor = {1, 1, 1, 0.75f};
    m_EndColor = {1, 1, 1, 0};
    m_leftTopOffset = m_rightTopOffset = m_rightBottomOffset = m_leftBottomOffset = {};
}

void UIMirrorReflection::modifyMesh(engine::UIMesh& mesh) {
    auto g = graphic();
    if (!g || !enabled() || mesh.vertices.empty()) return;
    // Accepts four vertices per quad or six; with any other count the mesh is left as it is.
    if (mesh.vertices.size() % 4 != 0 && mesh.vertices.size() % 6 != 0) return;
    const engine::RectTransform* rt = g->rectTransform();
    if (!rt) return;
    const float yMin = rt->rect().y;
    const bool text = dynamic_cast<engine::Text*>(g.get()) != nullptr;
    MeshTriangles::expand(mesh);
    const std::vector<UIVertex> in = mesh.vertices;
    std::vector<UIVertex> out;
    out.reserve(in.size() * 2);
    for (size_t i = 0; i + 6 <= in.size(); i += 6) {
        // Text quads start at the top left, other quads at the bottom left. Index 3 repeats index
        // 2, so the fourth corner is at index 4.
        UIVertex bl = text ? in[i + 4] : in[i], tl = text ? in[i] : in[i + 1], tr = text ? in[i + 1] : in[i + 2],
                 br = text ? in[i + 2] : in[i + 4];
        addQuad(out, bl, tl, tr, br);
        // Both lower corners are above the limit, so nothing of this quad is mirrored.
        if (bl.position.y - yMin > m_Height && br.position.y - yMin > m_Height) continue;
        if (tl.position.y - yMin > m_Height || tr.position.y - yMin > m_Height) {
            const float dl = tl.position.y - bl.position.y, dr = tr.position.y - br.position.y;
            // Slides the top corner down its side to the limit. With height 500, yMin 0, bottom
            // 400 and top 600, t is 100 / 200 = 0.5, giving 500. A corner already below the limit
            // gets t above 1, which lerpVertex clamps, so it stays put.
            tl = lerpVertex(bl, tl, dl != 0 ? (m_Height + yMin - bl.position.y) / dl : 0);
            tr = lerpVertex(br, tr, dr != 0 ? (m_Height + yMin - br.position.y) / dr : 0);
        }
        for (UIVertex* v : {&bl, &tl, &tr, &br}) {
            // Must be computed before y is flipped below. With the default colours, a vertex 250
            // above the edge gets t 0.5 and its alpha is multiplied by 0.375.
            const float t = m_Height != 0 ? engine::Mathf::clamp01((v->position.y - yMin) / m_Height) : 0;
            v->color = engine::Color32(static_cast<engine::Color>(v->color) *
                                       engine::Color::lerp(m_StartColor, m_EndColor, t));
            // With yMin -50 and spacing 10, a vertex at y 0 lands at -110: 50 above the edge
            // becomes 60 below it.
            v->position.y = 2 * yMin - m_Spacing - v->position.y;
        }
        // The flip turned the lower corners into the upper ones, so bl takes the left top offset
        // and tl the left bottom one.
        bl.position = bl.position + m_leftTopOffset;
        br.position = br.position + m_rightTopOffset;
        tr.position = tr.position + m_rightBottomOffset;
        tl.position = tl.position + m_leftBottomOffset;
        // This order again runs from bottom left to top left as now seen, which keeps the winding
        // of the original quad.
        addQuad(out, tl, bl, br, tr);
    }
    mesh.vertices.swap(out);
    // Vertices are not shared between triangles, so the indices simply count up.
    mesh.indices.resize(mesh.vertices.size());
    for (size_t i = 0; i < mesh.indices.size(); ++i) mesh.indices[i] = static_cast<int>(i);
}
