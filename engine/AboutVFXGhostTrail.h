#pragma once
// Stands for the ghost-trail component that effect and model assets carry: while on, it bakes its
// skinned meshes every `intervalTime` seconds after the frame, keeps each ghost at full
// value for `lifeTime`, fades it over `fadeTime` ("_Opacity" = 1 - fade progress) and draws
// the live ghosts every frame on its object's layer.
#include <memory>
#include <vector>

#include "Behaviour.h"
#include "Material.h"
#include "Matrix4x4.h"
#include "Mesh.h"

namespace engine {

class SkinnedMeshRenderer;

/// One ghost of the trail.
class AboutVFXGhostItem {
public:
    AboutVFXGhostItem(std::shared_ptr<engine::Mesh> mesh, const Matrix4x4& matrix, std::shared_ptr<Material> mat);
    /// Destroys the mesh and the material copy.
    void dispose();

    std::shared_ptr<engine::Mesh> Mesh;
    Matrix4x4 Matrix;
    std::shared_ptr<Material> Mat;
    float Age = 0;
    float FadeLerp = 0;
    float Alpha = 1;
};

class AboutVFXGhostTrail : public Behaviour {
    ENGINE_COMPONENT(AboutVFXGhostTrail)
public:
    void start() override {}
    void lateUpdate() override;
    void onDestroy() override;
    /// One after-frame step of `frameTime` seconds (the engine passes the frame's time).
    void step(float frameTime);

    bool openGhostTrail = false;
    std::shared_ptr<Material> ghostMaterial;
    float intervalTime = 0.1f;
    float lifeTime = 0.5f;
    float fadeTime = 0.3f;
    float updateTime = 0;
    std::vector<AboutVFXGhostItem> ghostList;
    std::vector<std::shared_ptr<SkinnedMeshRenderer>> skinnedMesh;
};

}  // namespace engine
