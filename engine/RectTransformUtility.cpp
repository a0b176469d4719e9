/*
 * Maps a screen point to a ray, intersects it with the rectangle's plane and converts the hit to
 * local space, where the containment test compares it with rect(). Callers must check the result
 * before using the local point.
 */
#include "RectTransformUtility.h"

#include <cmath>

namespace engine {

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                              const Camera* camera, Vector2& local) {
    Ray ray;
    if (camera) {
        ray = camera->screenPointToRay(Vector3{screenPoint.x, screenPoint.y, 0});
    } else {
        // Starts far back along z, because a plane behind the ray's origin is refused below.
        ray = Ray(Vector3{screenPoint.x, screenPoint.y, -1000000.0f}, Vector3::forward());
    }
    const Vector3 normal = rect.rotation() * Vector3::forward();
    const Vector3 origin = rect.position();
    const float denom = Vector3::dot(ray.direction, normal);
    // A direction almost perpendicular to the normal never meets the plane at a usable distance,
    // and dividing by it would blow up t.
    if (std::fabs(denom) < 1e-6f) return false;
    const float t = Vector3::dot(origin - ray.origin, normal) / denom;
    if (!std::isfinite(t) || t < 0) return false;
    const Vector3 hit = ray.origin + ray.direction * t;
    const Vector3 p = rect.inverseTransformPoint(hit);
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    local = Vector2{p.x, p.y};
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint,
                                                        const Camera* camera) {
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local)) return false;
    const Rect& r = rect.rect();
    // All four edges count as inside, unlike Rect::contains(), which leaves out the maximum ones.
    return local.x >= r.x && local.x <= r.x + r.width && local.y >= r.y && local.y <= r.y + r.height;
}

}  // namespace engine
