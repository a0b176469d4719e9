#pragma once
// Stands for the engine's interface vertex and the mesh a graphic fills at rebuild: vertex
// lists with position, normal, tangent, colour and four texture channels, and a triangle list.
#include <cstdint>
#include <vector>

#include "Color.h"
#include "Math.h"

namespace engine {

struct UIVertex {
    Vector3 position;
    Vector3 normal{0, 0, -1};
    Vector4 tangent{1, 0, 0, -1};
    Color32 color;
    Vector4 uv0, uv1, uv2, uv3;
};

struct UIMesh {
    std::vector<UIVertex> vertices;
    std::vector<int> indices;

    void clear() {
        vertices.clear();
        indices.clear();
    }
    /// Adds four vertices in the given order and the triangles 0,1,2 and 2,3,0 over them.
    void addQuad(const UIVertex& a, const UIVertex& b, const UIVertex& c, const UIVertex& d) {
        const int base = static_cast<int>(vertices.size());
        vertices.push_back(a);
        vertices.push_back(b);
        vertices.push_back(c);
        vertices.push_back(d);
        for (int i : {0, 1, 2, 2, 3, 0}) indices.push_back(base + i);
    }
    int quadCount() const { return static_cast<int>(vertices.size() / 4); }
};

}  // namespace engine
