#pragma once
// The orbit camera's record: targets, limits, look-at point and offset, and smoothing
// times. A new record holds zero, false and none everywhere; it can be copied whole.
#include <memory>

#include "engine/Math.h"
#include "engine/SceneObject.h"

class HC_DATA {
public:
    std::weak_ptr<engine::SceneObject> lookAtTarget;
    float minPanAngle = 0, maxPanAngle = 0;
    float minTiltAngle = 0, maxTiltAngle = 0;
    float minDistance = 0, maxDistance = 0;
    float _panAngle = 0, _tiltAngle = 0, _distance = 0;
    engine::Vector3 lookAtOffset{};
    float distanceTimeOper = 0, angleTimeOper = 0;
    float distanceTimeAuto = 0;
    float distanceTimeBack = 0, angleTimeBack = 0;
    engine::Vector3 lookAtPosition{};
    bool canChangeDistance = false;

    /// Copies every field of `source`.
    void Clone(const HC_DATA& source) { *this = source; }
};
