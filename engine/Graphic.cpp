/*
 * Turns property changes on a graphic into a deferred mesh rebuild and answers pointer hit tests.
 * A setter that really changes a value raises a dirty flag and registers the graphic with the
 * CanvasUpdateRegistry; rebuild then clears the flags, fills the mesh and passes it through the
 * enabled BaseMeshEffect components on the same object. A raycast checks the rectangle first, then
 * asks the active masks on the way up to the nearest canvas.
 */
#include "Graphic.h"

#include "Camera.h"
#include "Canvas.h"
#include "CanvasUpdateRegistry.h"
#include "Mask.h"
#include "RectTransformUtility.h"
#include "SceneObject.h"

namespace engine {

std::shared_ptr<Graphic> BaseMeshEffect::graphic() const {
    return sceneObject() ? sceneObject()->getComponent<Graphic>() : nullptr;
}

void BaseMeshEffect::onEnable() {
    if (auto g = graphic()) g->setVerticesDirty();
}

void BaseMeshEffect::onDisable() {
    // An effect's changes can't be taken back in place, so the mesh has to be filled again without
    // it.
    if (auto g = graphic()) g->setVerticesDirty();
}

void Graphic::setColor(const Color& c) {
    if (change(color_, std::move(c))) setVerticesDirty();
}

void Graphic::setMaterial(std::shared_ptr<Material> m) {
    if (change(material_, std::move(m))) setMaterialDirty();
}

void Graphic::setMaskable(bool on) {
    if (change(maskable_, std::move(on))) setMaterialDirty();
}

void Graphic::setVerticesDirty() {
    if (isDestroyed()) return;
    verticesDirty_ = true;
    // shared_from_this needs an owning shared_ptr, so no setter that ends here may run in a
    // constructor.
    CanvasUpdateRegistry::instance().registerGraphicForRebuild(
        std::static_pointer_cast<Graphic>(shared_from_this()));
}

void Graphic::setMaterialDirty() {
    if (isDestroyed()) return;
    materialDirty_ = true;
    CanvasUpdateRegistry::instance().registerGraphicForRebuild(
        std::static_pointer_cast<Graphic>(shared_from_this()));
}

void Graphic::setLayoutDirty() { setVerticesDirty(); }

void Graphic::setAllDirty() {
    setVerticesDirty();
    setMaterialDirty();
}

void Graphic::onEnable() { setAllDirty(); }
void Graphic::onDisable() {}

RectTransform* Graphic::rectTransform() const {
    return sceneObject() ? dynamic_cast<RectTransform*>(&sceneObject()->transform()) : nullptr;
}

Canvas* Graphic::canvas() const {
    for (SceneObject* o = sceneObject(); o; o = o->parent())
        if (auto c = o->getComponent<Canvas>()) return c.get();
    return nullptr;
}

UIVertex Graphic::vertex(float x, float y, float u, float v) const {
    UIVertex vx;
    vx.position = {x, y, 0};
    vx.color = Color32(color_);
    vx.uv0 = {u, v, 0, 0};
    return vx;
}

void Graphic::rebuild() {
    if (materialDirty_) {
        materialDirty_ = false;
        ++materialRebuilds_;
    }
    // Cleared before the fill, so a change made while the mesh is being filled or modified leaves
    // the flag set again. A material-only change refills the mesh too.
    verticesDirty_ = false;
    onPopulateMesh(mesh_);
    if (sceneObject())
        for (auto& c : sceneObject()->components()) {
            if (c->isDestroyed()) continue;
            auto* fx = dynamic_cast<BaseMeshEffect*>(c.get());
            if (fx && fx->enabled()) fx->modifyMesh(mesh_);
        }
    ++meshRebuilds_;
}

bool Graphic::raycast(Vector2 screenPoint, const Camera* camera) const {
    RectTransform* rt = rectTransform();
    if (!rt || !RectTransformUtility::RectangleContainsScreenPoint(*rt, screenPoint, camera)) return false;
    for (SceneObject* o = sceneObject(); o; o = o->parent()) {
        if (auto m = o->getComponent<Mask>())
            if (m->isActiveAndEnabled() && !m->isRaycastLocationValid(screenPoint, camera)) return false;
        if (auto m = o->getComponent<RectMask2D>())
            if (m->isActiveAndEnabled() && !m->isRaycastLocationValid(screenPoint, camera)) return false;
        // Comes after this object's own masks, so a mask on the canvas object still counts while
        // those above it do not.
        if (o->getComponent<Canvas>()) break;
    }
    return true;
}

bool Mask::isRaycastLocationValid(Vector2 screenPoint, const Camera* camera) const {
    auto* rt = sceneObject() ? dynamic_cast<RectTransform*>(&sceneObject()->transform()) : nullptr;
    return rt && RectTransformUtility::RectangleContainsScreenPoint(*rt, screenPoint, camera);
}

bool RectMask2D::isRaycastLocationValid(Vector2 screenPoint, const Camera* camera) const {
    auto* rt = sceneObject() ? dynamic_cast<RectTransform*>(&sceneObject()->transform()) : nullptr;
    Vector2 local;
    if (!rt || !RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, screenPoint, camera, local))
        return false;
    const Rect& r = rt->rect();
    // Padding insets the sides in the order left, bottom, right, top, and the edges count as
    // inside. With x from 0 to 100, padding.x 10 and padding.z 20, local x from 10 to 80 passes.
    return local.x >= r.x + padding.x && local.x <= r.xMax() - padding.z && local.y >= r.y + padding.y &&
           local.y <= r.yMax() - padding.w;
}

}  // namespace engine
