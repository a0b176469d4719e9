#pragma once
// Mesh effects work on triangle lists: a mesh expanded to three vertices per triangle, and
// written back as that list.
#include <vector>

#include "engine/UIVertex.h"

namespace MeshTriangles {

/// The mesh's triangles, three vertices each, in index order.
inline void take(const engine::UIMesh& m, std::vector<engine::UIVertex>& out) {
    out.clear();
    out.reserve(m.indices.size());
    for (int i : m.indices)
        if (i >= 0 && static_cast<size_t>(i) < m.vertices.size()) out.push_back(m.vertices[static_cast<size_t>(i)]);
}

/// Replaces the mesh with the triangle list.
inline void put(engine::UIMesh& m, const std::vector<engine::UIVertex>& tris) {
    m.vertices = tris;
    m.indices.resize(tris.size());
    for (size_t i = 0; i < tris.size(); ++i) m.indices[i] = static_cast<int>(i);
}

}  // namespace MeshTriangles
