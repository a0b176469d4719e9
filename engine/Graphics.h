#pragma once
// Stands for the engine's immediate drawing: a mesh drawn for the current frame only, with
// a matrix, a material and a layer. Nothing is rendered; the calls of the running frame are
// recorded so code that draws every frame can be checked.
#include <cstdint>
#include <memory>
#include <vector>

#include "Material.h"
#include "Matrix4x4.h"
#include "Mesh.h"

namespace engine {

class Graphics {
public:
    struct DrawCall {
        std::shared_ptr<Mesh> mesh;
        Matrix4x4 matrix;
        std::shared_ptr<Material> material;
        int layer = 0;
        /// The material's "_Opacity" at the call (materials change after it).
        float opacity = 0;
    };
    /// Draws `mesh` once in the current frame; absent or destroyed meshes draw nothing.
    static void DrawMesh(const std::shared_ptr<Mesh>& mesh, const Matrix4x4& matrix,
                         const std::shared_ptr<Material>& material, int layer);
    /// The calls made in the current frame (a new frame starts an empty list).
    static const std::vector<DrawCall>& drawnThisFrame();
    /// Forgets the recorded calls.
    static void clearRecorded();

private:
    static std::vector<DrawCall>& calls();
    static int64_t& callsFrame();
};

}  // namespace engine
