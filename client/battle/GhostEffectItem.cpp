/*
 * Freezes an actor's pose into baked meshes and redraws them with a private material until their
 * time is up. The constructor takes the snapshot, draw ages it and raises canDispose at the end,
 * and dispose frees what the snapshot owns.
 */
#include "battle/GhostEffectItem.h"

#include <algorithm>

#include "engine/Graphics.h"
#include "engine/Renderer.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "resources/ShaderMananger.h"

void GhostEffectItem::GhostEffectItemInfo::dispose() {
    if (mesh) mesh->destroy();
    mesh.reset();
}

GhostEffectItem::GhostEffectItem(const std::vector<std::shared_ptr<engine::SkinnedMeshRenderer>>& renderers) {
    auto shared = ShaderMananger::getInstance()->getMaterial(kMaterial);
    // Cloned because draw writes "_Opacity", which would otherwise change on the shared material
    // too.
    if (shared) mat = shared->clone();
    for (const auto& r : renderers) {
        if (!r || !r->sceneObject()) continue;
        auto mesh = std::make_shared<engine::Mesh>();
        r->BakeMesh(*mesh);
        meshList.push_back({r->sceneObject()->layer(), mesh, r->sceneObject()->transform().localToWorldMatrix()});
    }
    canDispose = meshList.empty() || !mat;
}

GhostEffectItem::~GhostEffectItem() { dispose(); }

void GhostEffectItem::draw(float delta) {
    // Also protects mat: it is null only when canDispose was set at construction or dispose has
    // emptied the list.
    if (canDispose || meshList.empty()) return;
    age += delta;
    float value = 1;
    if (age > lifeTime) {
        value = std::clamp((age - lifeTime) / fadeTime, 0.0f, 1.0f);
        if (value >= 1) canDispose = true;
    }
    mat->setFloat("_Opacity", value);
    for (const auto& m : meshList) engine::Graphics::DrawMesh(m.mesh, m.matrix, mat, m.layer);
}

void GhostEffectItem::dispose() {
    if (mat) mat->destroy();
    mat.reset();
    while (!meshList.empty()) {
        meshList.back().dispose();
        meshList.pop_back();
    }
}
