#pragma once
// One afterimage of an actor: its skinned meshes baked at the snapshot and drawn every tick
// with an own copy of the shared ghost material, at full value for `lifeTime` seconds and
// then fading over `fadeTime` ("_Opacity" from 1 down the ramp (age - lifeTime) / fadeTime).
#include <memory>
#include <vector>

#include "engine/Material.h"
#include "engine/Matrix4x4.h"
#include "engine/Mesh.h"

namespace engine {
class SkinnedMeshRenderer;
}

class GhostEffectItem {
public:
    /// The name of the shared ghost material in the shader bundle.
    static constexpr const char* kMaterial = "AboutVFXGhostTrail";

    struct GhostEffectItemInfo {
        int layer = 0;
        std::shared_ptr<engine::Mesh> mesh;
        engine::Matrix4x4 matrix;
        void dispose();
    };

    /// Bakes every renderer's current pose; finished at once without renderers or material.
    explicit GhostEffectItem(const std::vector<std::shared_ptr<engine::SkinnedMeshRenderer>>& renderers);
    ~GhostEffectItem();
    GhostEffectItem(const GhostEffectItem&) = delete;
    GhostEffectItem& operator=(const GhostEffectItem&) = delete;

    /// Ages the afterimage by `delta`, sets its opacity and draws its meshes for this frame.
    void draw(float delta);
    /// Destroys the material copy and the baked meshes.
    void dispose();

    std::shared_ptr<engine::Material> mat;
    std::vector<GhostEffectItemInfo> meshList;
    float age = 0;
    bool canDispose = false;
    float lifeTime = 0.1f;
    float fadeTime = 0.3f;
};
