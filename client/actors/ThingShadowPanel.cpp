/*
 * Builds a plane for use as an actor's shadow, lets its owner move, scale and toggle it, and takes
 * it down in dispose, after which the empty panel pointer turns the setters into no-ops.
 */
#include "actors/ThingShadowPanel.h"

#include "engine/MeshCollider.h"
#include "engine/Primitive.h"
#include "engine/Renderer.h"
#include "engine/Transform.h"
#include "resources/ShaderMananger.h"

ThingShadowPanel::ThingShadowPanel(engine::SceneObject* parent) {
    panel = engine::Primitive::create(engine::Primitive::Type::Plane);
    panel->setName(PANEL_NAME);
    if (parent) {
        panel->transform().setParent(&parent->transform(), false);
        panel->setLayer(parent->layer());
    }
    // Removed at once, not at the end of the frame, so that no ray can hit the plane in between.
    if (auto c = panel->getComponent<engine::MeshCollider>()) engine::SceneObject::destroyImmediate(c.get());
    if (auto r = panel->getComponent<engine::Renderer>()) {
        r->shadowCastingMode = engine::Renderer::ShadowCastingMode::Off;
        if (auto m = ShaderMananger::getInstance()->getMaterial(MATERIAL_NAME)) r->setSharedMaterial(m);
    }
}

void ThingShadowPanel::setPos(const engine::Vector3& p) {
    if (panel) panel->transform().setLocalPosition(p);
}

void ThingShadowPanel::setSca(const engine::Vector3& s) {
    if (panel) panel->transform().setLocalScale(s);
}

void ThingShadowPanel::setEnable(bool on) {
    if (panel) panel->setActive(on);
}

void ThingShadowPanel::dispose() {
    if (!panel) return;
    if (auto r = panel->getComponent<engine::Renderer>()) r->setSharedMaterials({});
    // The engine may already have destroyed the plane, for instance together with its parent.
    if (!panel->isDestroyed()) engine::SceneObject::destroy(panel.get());
    panel.reset();
}
