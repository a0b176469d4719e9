#include "Canvas.h"

#include <algorithm>
#include <cmath>

#include "Mathf.h"
#include "SceneObject.h"
#include "Screen.h"

namespace engine {

void Canvas::setScaleFactor(float f) { scaleFactor_ = f > 0 && std::isfinite(f) ? f : 1; }

const Camera* Canvas::eventCamera() const {
    const Canvas& root = rootCanvas();
    if (root.renderMode == RenderMode::ScreenSpaceOverlay) return nullptr;
    return root.worldCamera.get();
}

const Canvas& Canvas::rootCanvas() const {
    const Canvas* top = this;
    for (SceneObject* o = sceneObject() ? sceneObject()->parent() : nullptr; o; o = o->parent())
        if (auto c = o->getComponent<Canvas>()) top = c.get();
    return *top;
}

bool Canvas::isRootCanvas() const {
    for (SceneObject* o = sceneObject() ? sceneObject()->parent() : nullptr; o; o = o->parent())
        if (o->getComponent<Canvas>()) return false;
    return true;
}

void Canvas::updatePlacement() {
    auto* rt = sceneObject() ? dynamic_cast<RectTransform*>(&sceneObject()->transform()) : nullptr;
    if (!rt || renderMode == RenderMode::WorldSpace) return;
    if (renderMode == RenderMode::ScreenSpaceCamera && !worldCamera) return;
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    const Vector2 size{w / scaleFactor_, h / scaleFactor_};
    if (!(rt->sizeDelta() == size)) rt->setSizeDelta(size);
    rt->setPivot({0.5f, 0.5f});
    if (renderMode == RenderMode::ScreenSpaceOverlay) {
        rt->setPosition({w / 2, h / 2, 0});
        rt->setRotation(Quaternion::identity());
        rt->setLocalScale({scaleFactor_, scaleFactor_, scaleFactor_});
        return;
    }
    const Camera& cam = *worldCamera;
    const Transform& ct = cam.sceneObject()->transform();
    // World units per screen pixel at the plane.
    const float perPixel = cam.orthographic ? 2 * cam.orthographicSize / std::max(h, 1.0f)
                                            : 2 * planeDistance * std::tan(cam.fieldOfView * 0.5f * Mathf::Deg2Rad) /
                                                  std::max(h, 1.0f);
    rt->setPosition(ct.position() + ct.forward() * planeDistance);
    rt->setRotation(ct.rotation());
    const float s = perPixel * scaleFactor_;
    rt->setLocalScale({s, s, s});
}

float CanvasScaler::computeScaleFactor(int screenWidth, int screenHeight) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return 1;
    const float rw = referenceResolution.x > 0 ? screenWidth / referenceResolution.x : 1;
    const float rh = referenceResolution.y > 0 ? screenHeight / referenceResolution.y : 1;
    switch (screenMatchMode) {
        case ScreenMatchMode::Expand: return std::min(rw, rh);
        case ScreenMatchMode::Shrink: return std::max(rw, rh);
        case ScreenMatchMode::MatchWidthOrHeight: {
            const float t = Mathf::clamp01(matchWidthOrHeight);
            if (rw <= 0 || rh <= 0) return 1;
            return std::pow(2.0f, Mathf::lerp(std::log2(rw), std::log2(rh), t));
        }
    }
    return 1;
}

void CanvasScaler::apply() {
    if (!sceneObject()) return;
    if (auto c = sceneObject()->getComponent<Canvas>())
        c->setScaleFactor(computeScaleFactor(Screen::width(), Screen::height()));
}

}  // namespace engine
