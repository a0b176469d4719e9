#include "Renderer.h"

#include "Mesh.h"
#include "SceneObject.h"

namespace engine {

void Renderer::setSharedMaterials(std::vector<std::shared_ptr<Material>> m) {
    shared_ = std::move(m);
    own_ = false;
}

void Renderer::setSharedMaterial(std::shared_ptr<Material> m) {
    if (shared_.empty())
        shared_.push_back(std::move(m));
    else
        shared_.front() = std::move(m);
    own_ = false;
}

void Renderer::makeOwnCopies() {
    for (auto& m : shared_)
        if (m) m = m->clone();
    own_ = true;
}

std::shared_ptr<Material> Renderer::material() {
    materials();
    return sharedMaterial();
}

void SkinnedMeshRenderer::BakeMesh(Mesh& mesh) const {
    const SceneObject* o = sceneObject();
    mesh.bakedFrom = o ? o->name() : std::string();
    mesh.bakedPose = o ? o->transform().localToWorldMatrix() : Matrix4x4::identity();
    ++mesh.bakeCount;
}

}  // namespace engine
