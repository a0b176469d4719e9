#pragma once
// Mesh effects work on triangle lists: three vertices per triangle, the indices 0, 1, 2 ...
// A mesh that is one already (an earlier effect made it so) is left as it is.
#include <vector>

#include "engine/UIVertex.h"

namespace MeshTriangles {

/// Turns the mesh into its triangle list in place.
inline void expand(engine::UIMesh& m) {
    bool plain = m.indices.size() == m.vertices.size();
    for (size_t i = 0; plain && i < m.indices.size(); ++i) plain = m.indices[i] == static_cast<int>(i);
    if (plain) return;
    std::vector<engine::UIVertex> tris;
    tris.reserve(m.indices.size());
    for (int i : m.indices)
        if (i >= 0 && static_cast<size_t>(i) < m.vertices.size()) tris.push_back(m.vertices[static_cast<size_t>(i)]);
    m.vertices.swap(tris);
    m.indices.resize(m.vertices.size());
    for (size_t i = 0; i < m.indices.size(); ++i) m.indices[i] = static_cast<int>(i);
}

}  // namespace MeshTriangles
