#include "RectTransform.h"

#include <cmath>

#include "SceneObject.h"

namespace engine {

namespace {
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

Vector3 rotX(Vector3 p, float deg) {
    float c = std::cos(deg * kDegToRad), s = std::sin(deg * kDegToRad);
    return {p.x, p.y * c - p.z * s, p.y * s + p.z * c};
}
Vector3 rotY(Vector3 p, float deg) {
    float c = std::cos(deg * kDegToRad), s = std::sin(deg * kDegToRad);
    return {p.x * c + p.z * s, p.y, -p.x * s + p.z * c};
}
Vector3 rotZ(Vector3 p, float deg) {
    float c = std::cos(deg * kDegToRad), s = std::sin(deg * kDegToRad);
    return {p.x * c - p.y * s, p.x * s + p.y * c, p.z};
}
float safeDiv(float a, float b) { return b == 0 ? 0 : a / b; }
}  // namespace

void RectTransform::setAnchorMin(Vector2 v) {
    anchorMin_ = v;
    apply();
}
void RectTransform::setAnchorMax(Vector2 v) {
    anchorMax_ = v;
    apply();
}
void RectTransform::setPivot(Vector2 v) {
    pivot_ = v;
    apply();
}
void RectTransform::setSizeDelta(Vector2 v) {
    sizeDelta_ = v;
    apply();
}
void RectTransform::setAnchoredPosition(Vector2 v) {
    anchoredPosition_ = v;
    apply();
}

namespace {
Rect parentRectOf(const SceneObject* owner) {
    if (!owner || !owner->parent()) return {};
    auto prt = owner->parent()->getComponent<RectTransform>();
    return prt ? prt->rect() : Rect{};
}
}  // namespace

Rect RectTransform::rect() const {
    Rect pr = parentRectOf(sceneObject());
    float w = pr.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x;
    float h = pr.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y;
    return {-pivot_.x * w, -pivot_.y * h, w, h};
}

Vector3 RectTransform::localPosition() const {
    Rect pr = parentRectOf(sceneObject());
    float ax = anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x;
    float ay = anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y;
    float z = sceneObject() ? sceneObject()->transform().localPosition.z : 0;
    return {pr.x + pr.width * ax + anchoredPosition_.x, pr.y + pr.height * ay + anchoredPosition_.y, z};
}

void RectTransform::apply() {
    if (SceneObject* o = sceneObject()) o->transform().localPosition = localPosition();
}

void RectTransform::getWorldCorners(Vector3 (&corners)[4]) const {
    Rect r = rect();
    const Vector3 local[4] = {{r.x, r.y, 0},
                              {r.x, r.y + r.height, 0},
                              {r.x + r.width, r.y + r.height, 0},
                              {r.x + r.width, r.y, 0}};
    for (int i = 0; i < 4; ++i) corners[i] = sceneObject() ? transformPoint(*sceneObject(), local[i]) : local[i];
}

Vector3 RectTransform::positionOf(const SceneObject& obj) {
    if (auto rt = obj.getComponent<RectTransform>()) return rt->localPosition();
    return obj.transform().localPosition;
}

Vector3 RectTransform::transformPoint(const SceneObject& obj, Vector3 p) {
    for (const SceneObject* o = &obj; o; o = o->parent()) {
        const Transform& t = o->transform();
        p = {p.x * t.localScale.x, p.y * t.localScale.y, p.z * t.localScale.z};
        p = rotY(rotX(rotZ(p, t.localEulerAngles.z), t.localEulerAngles.x), t.localEulerAngles.y);
        p = p + positionOf(*o);
    }
    return p;
}

Vector3 RectTransform::inverseTransformPoint(const SceneObject& obj, Vector3 p) {
    if (obj.parent()) p = inverseTransformPoint(*obj.parent(), p);
    const Transform& t = obj.transform();
    p = p - positionOf(obj);
    p = rotZ(rotX(rotY(p, -t.localEulerAngles.y), -t.localEulerAngles.x), -t.localEulerAngles.z);
    return {safeDiv(p.x, t.localScale.x), safeDiv(p.y, t.localScale.y), safeDiv(p.z, t.localScale.z)};
}

}  // namespace engine
