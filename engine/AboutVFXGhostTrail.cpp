/*
 * Leaves fading copies of skinned meshes behind a moving object. Each step may bake new ghosts,
 * then fades and removes old ones, then ages and draws the rest. Switching `openGhostTrail` off
 * stops only the baking; ghosts already in the list still fade out.
 */
#include "AboutVFXGhostTrail.h"

#include <algorithm>

#include "Graphics.h"
#include "Renderer.h"
#include "SceneObject.h"
#include "Time.h"
#include "Transform.h"

namespace engine {

AboutVFXGhostItem::AboutVFXGhostItem(std::shared_ptr<engine::Mesh> mesh, const Matrix4x4& matrix,
                                     std::shared_ptr<Material> mat)
    : Mesh(std::move(mesh)), Matrix(matrix), Mat(std::move(mat)) {}

void AboutVFXGhostItem::dispose() {
    if (Mesh) Mesh->destroy();
    if (Mat) Mat->destroy();
    Mesh.reset();
    Mat.reset();
}

void AboutVFXGhostTrail::lateUpdate() { step(Time::deltaTime()); }

void AboutVFXGhostTrail::step(float frameTime) {
    if (openGhostTrail) {
        updateTime += frameTime;
        if (updateTime >= intervalTime) {
            // Reset to 0 without carrying the excess: with 0.07 s frames and a 0.1 s interval,
            // ghosts appear every 0.14 s.
            updateTime = 0;
            for (const auto& r : skinnedMesh) {
                if (!r || !r->sceneObject()) continue;
                auto mesh = std::make_shared<engine::Mesh>();
                r->BakeMesh(*mesh);
                // Each ghost gets its own material copy, since fading writes "_Opacity" per ghost.
                ghostList.emplace_back(mesh, r->sceneObject()->transform().localToWorldMatrix(),
                                       ghostMaterial ? ghostMaterial->clone() : nullptr);
            }
        }
    }
    if (ghostList.empty()) return;
    // Walks backwards so that erasing an item does not shift those still to be visited.
    for (size_t i = ghostList.size(); i-- > 0;) {
        auto& g = ghostList[i];
        if (g.Age <= lifeTime) continue;
        g.FadeLerp += frameTime / fadeTime;
        g.Alpha = std::clamp(1 - g.FadeLerp, 0.0f, 1.0f);
        // With `fadeTime` 0.3 and 0.15 s frames, progress goes 0.5, 1.0, 1.5: opacity 0.5, then 0,
        // and the third step removes the ghost.
        if (g.FadeLerp > 1) {
            g.dispose();
            ghostList.erase(ghostList.begin() + static_cast<std::ptrdiff_t>(i));
        } else if (g.Mat) {
            g.Mat->setFloat("_Opacity", g.Alpha);
        }
    }
    const int layer = sceneObject() ? sceneObject()->layer() : 0;
    for (auto& g : ghostList) {
        g.Age += frameTime;
        Graphics::DrawMesh(g.Mesh, g.Matrix, g.Mat, layer);
    }
}

void AboutVFXGhostTrail::onDestroy() {
    openGhostTrail = false;
    skinnedMesh.clear();
    ghostMaterial.reset();
    for (auto& g : ghostList) g.dispose();
    ghostList.clear();
    ghostList.shrink_to_fit();
}

}  // namespace engine
