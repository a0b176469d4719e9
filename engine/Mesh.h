#pragma once
// Stands for the engine's mesh asset. Headless, a mesh holds no vertices: it knows the
// object it was baked from and the pose (local-to-world matrix) it was baked in.
#include <string>

#include "Asset.h"
#include "Matrix4x4.h"

namespace engine {

class Mesh : public Asset {
    ENGINE_ASSET(Mesh)
public:
    Mesh() = default;
    /// Name of the object whose renderer was baked into the mesh (empty when never baked).
    std::string bakedFrom;
    /// The renderer's local-to-world matrix at the bake.
    Matrix4x4 bakedPose = Matrix4x4::identity();
    /// How often the mesh has been baked into.
    int bakeCount = 0;
};

}  // namespace engine
