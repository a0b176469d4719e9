/*
 * Computes world bounds and manages the switch from shared materials to the renderer's own copies.
 * One list serves both roles, and own_ tells which it holds.
 */
#include "Renderer.h"

#include "Mesh.h"
#include "SceneObject.h"
#include "Transform.h"

namespace engine {

Bounds Renderer::bounds() const {
    const SceneObject* o = sceneObject();
    if (!o) return localBounds;
    const Matrix4x4& m = o->transform().localToWorldMatrix();
    const Vector3 c = localBounds.center, e = localBounds.extents;
    Bounds out;
    for (int i = 0; i < 8; ++i) {
        // The three bits of i choose the signs, so i = 5 is +x, -y, +z. All eight corners are
        // needed because a rotation can make any of them the outermost.
        const Vector3 corner{c.x + ((i & 1) ? e.x : -e.x), c.y + ((i & 2) ? e.y : -e.y), c.z + ((i & 4) ? e.z : -e.z)};
        const Vector3 w = m.multiplyPoint3x4(corner);
        // Starting from the first corner keeps the world origin out of the box.
        if (i == 0)
            out = Bounds{w, Vector3{0, 0, 0}};
        else
            out.encapsulate(w);
    }
    return out;
}

void Renderer::setSharedMaterials(std::vector<std::shared_ptr<Material>> m) {
    shared_ = std::move(m);
    // Clearing the flag makes the next materials() call copy the new list.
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
    // Called for its effect: it makes the copies if needed, so the front entry is then the
    // renderer's own.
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
