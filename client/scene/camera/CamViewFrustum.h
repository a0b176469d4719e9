#pragma once
// The orbit's occlusion test: rays from the look-at point toward the camera (the centre
// ray, and the four near-plane corner rays when side checks are on) against the occluder
// layer; the answer is the nearest hit distance from the look-at side, or -1.
#include <memory>
#include <vector>

#include "engine/Camera.h"
#include "engine/Physics.h"

class CamViewFrustum {
public:
    static constexpr int LAYER_MASK = 256;

    explicit CamViewFrustum(std::shared_ptr<engine::Camera> cam = nullptr) : camera(std::move(cam)) {}

    void SetCamera(std::shared_ptr<engine::Camera> cam) { camera = std::move(cam); }
    void isCheckSide(bool on) { _isCheckSide = on; }
    bool checkSide() const { return _isCheckSide; }
    /// Near-plane half sizes and corner offsets for a camera at `at` looking at `target`.
    void calcCameraNearClipPlane(const engine::Vector3& at, const engine::Vector3& target);
    float CheckForOcclusion(const engine::Vector3& at, const engine::Vector3& target);
    /// Casts one ray and keeps its nearest hit in closestRaycastHits.
    void ImprovedRaycastAll(const engine::Vector3& start, const engine::Vector3& direction, float length);
    static int32_t RaycastHitComparator(const engine::RaycastHit& a, const engine::RaycastHit& b);

    std::shared_ptr<engine::Camera> camera;
    engine::Vector3 _startPosition{}, _targetPosition{};
    engine::Vector3 _shiftUpperLeft{}, _shiftUpperRight{}, _shiftLowerLeft{}, _shiftLowerRight{};
    float _halfWidth = 0, _halfHeight = 0;
    std::vector<engine::RaycastHit> closestRaycastHits;

private:
    bool _isCheckSide = false;
};
