/*
 * Measures how far the view is clear from the target towards the camera. CheckForOcclusion
 * refreshes the corner offsets when side checks are on, empties the shared hit list, casts one or
 * five rays that append to it, and returns the smallest distance. Offsets and hits stay in public
 * fields until the next call.
 */
#include "scene/camera/CamViewFrustum.h"

#include <algorithm>
#include <cmath>

#include "engine/SceneObject.h"

using engine::Vector3;

void CamViewFrustum::calcCameraNearClipPlane(const Vector3& at, const Vector3& target) {
    if (!camera) return;
    const float nearClip = camera->nearClipPlane;
    // Half the vertical angle in radians gives the half height: near plane 0.3 and 60 degrees give
    // 0.3 * tan(30 degrees), about 0.173.
    _halfHeight = nearClip * std::tan(camera->fieldOfView * 0.5f * 0.017453292f);
    _halfWidth = _halfHeight * camera->aspect();
    const Vector3 dir = (target - at).normalized();
    const Vector3 right = camera->sceneObject() ? camera->sceneObject()->transform().right() : Vector3::right();
    const Vector3 up = Vector3::cross(dir, right).normalized();
    const Vector3 n = dir * nearClip;
    _shiftUpperLeft = up * _halfHeight - right * _halfWidth + n;
    _shiftUpperRight = up * _halfHeight + right * _halfWidth + n;
    _shiftLowerLeft = -up * _halfHeight - right * _halfWidth + n;
    _shiftLowerRight = -up * _halfHeight + right * _halfWidth + n;
}

float CamViewFrustum::CheckForOcclusion(const Vector3& at, const Vector3& target) {
    _startPosition = at;
    _targetPosition = target;
    if (_isCheckSide) calcCameraNearClipPlane(at, target);
    const Vector3 v = at - target;
    const float length = v.magnitude();
    closestRaycastHits.clear();
    // Camera and target coincide, so there is no direction to cast along; the list is already
    // empty and the answer is no hit.
    if (length <= 0) return -1;
    ImprovedRaycastAll(target, v, length);
    if (_isCheckSide) {
        // The shifted rays run parallel to the centre ray, so all five distances can be compared.
        ImprovedRaycastAll(target + _shiftUpperLeft, v, length);
        ImprovedRaycastAll(target + _shiftUpperRight, v, length);
        ImprovedRaycastAll(target + _shiftLowerLeft, v, length);
        ImprovedRaycastAll(target + _shiftLowerRight, v, length);
    }
    float best = -1;
    for (const auto& h : closestRaycastHits)
        if (best < 0 || h.distance < best) best = h.distance;
    return best;
}

void CamViewFrustum::ImprovedRaycastAll(const Vector3& start, const Vector3& direction, float length) {
    engine::RaycastHit hit;
    // The nearest hit on the occluder layer is all a cast keeps.
    if (engine::Physics::raycast(start, direction, hit, length, LAYER_MASK)) closestRaycastHits.push_back(hit);
}

int32_t CamViewFrustum::RaycastHitComparator(const engine::RaycastHit& a, const engine::RaycastHit& b) {
    return a.distance < b.distance ? -1 : (a.distance > b.distance ? 1 : 0);
}
