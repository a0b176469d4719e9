/*
 * Maps points between world, viewport and screen, working from the current transform, lens and
 * target at each call. World to screen goes through view space, the projection and pixelRect. The
 * way back undoes the pixel rectangle, then places the point from its distance and the lens
 * settings without inverting the projection.
 */
#include "Camera.h"

#include <algorithm>
#include <cmath>

#include "Screen.h"
#include "SceneObject.h"

namespace engine {

Rect Camera::pixelRect() const {
    float tw = targetTexture ? float(targetTexture->width()) : float(Screen::width());
    float th = targetTexture ? float(targetTexture->height()) : float(Screen::height());
    float x0 = Mathf::clamp01(rect.x), y0 = Mathf::clamp01(rect.y);
    float x1 = Mathf::clamp01(rect.x + rect.width), y1 = Mathf::clamp01(rect.y + rect.height);
    // The max keeps a negative width or height from turning the rectangle over. On a 1920 wide
    // target, x = 0.5 with width 1 is cut to 960..1920.
    return Rect::minMaxRect(x0 * tw, y0 * th, std::max(x0, x1) * tw, std::max(y0, y1) * th);
}

float Camera::aspect() const {
    Rect r = pixelRect();
    return r.width > 0 && r.height > 0 ? r.width / r.height : 1.0f;
}

Matrix4x4 Camera::projectionMatrix() const {
    if (!orthographic) return Matrix4x4::perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
    float h = orthographicSize, w = orthographicSize * aspect();
    return Matrix4x4::ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    // The transform looks along +z but view space along -z: a point 5 units ahead gets view z -5,
    // which worldToViewportPoint negates back to 5.
    Matrix4x4 flip = Matrix4x4::scale({1, 1, -1});
    const SceneObject* obj = sceneObject();
    if (!obj) return flip;
    const Transform& t = obj->transform();
    // Uses a scale of one so that the object's own scale does not change distances in the view.
    return flip * Matrix4x4::TRS(t.position(), t.rotation(), Vector3::one()).inverse();
}

Vector3 Camera::worldToViewportPoint(const Vector3& p) const {
    Vector3 view = worldToCameraMatrix().multiplyPoint3x4(p);
    Vector4 clip = projectionMatrix() * Vector4{view.x, view.y, view.z, 1};
    float w = clip.w == 0 ? 1e-7f : clip.w;
    return {(clip.x / w + 1) * 0.5f, (clip.y / w + 1) * 0.5f, -view.z};
}

Vector3 Camera::viewportToWorldPoint(const Vector3& v) const {
    float nx = v.x * 2 - 1, ny = v.y * 2 - 1, dist = v.z;
    Vector3 view;
    if (orthographic) {
        view = {nx * orthographicSize * aspect(), ny * orthographicSize, -dist};
    } else {
        // Half the view's height at distance 1: for 60 degrees t is about 0.577, so the top edge
        // 10 units away is 5.77 up.
        float t = std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
        view = {nx * dist * t * aspect(), ny * dist * t, -dist};
    }
    return cameraToWorldMatrix().multiplyPoint3x4(view);
}

Vector3 Camera::screenToViewport(const Vector3& s) const {
    Rect r = pixelRect();
    return {r.width > 0 ? (s.x - r.x) / r.width : 0, r.height > 0 ? (s.y - r.y) / r.height : 0, s.z};
}

Vector3 Camera::viewportToScreen(const Vector3& v) const {
    Rect r = pixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::worldToScreenPoint(const Vector3& p) const { return viewportToScreen(worldToViewportPoint(p)); }

Vector3 Camera::screenToWorldPoint(const Vector3& s) const { return viewportToWorldPoint(screenToViewport(s)); }

Ray Camera::viewportPointToRay(const Vector3& v) const {
    Vector3 onNear = viewportToWorldPoint({v.x, v.y, nearClipPlane});
    // Orthographic rays are parallel, so the direction comes from a second point one unit deeper;
    // perspective rays spread from the eye.
    if (orthographic) return Ray(onNear, viewportToWorldPoint({v.x, v.y, nearClipPlane + 1}) - onNear);
    const SceneObject* obj = sceneObject();
    Vector3 eye = obj ? obj->transform().position() : Vector3{};
    return Ray(onNear, onNear - eye);
}

Ray Camera::screenPointToRay(const Vector3& s) const { return viewportPointToRay(screenToViewport(s)); }

}  // namespace engine
