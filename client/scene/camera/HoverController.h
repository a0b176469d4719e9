#pragma once
// The orbit camera: turns the camera's object around a look-at point at a pan angle, a tilt
// angle and a distance. Setters limit the targets; each update eases the applied values
// toward them (critically damped), places the camera and announces a change. An occluder
// between the look-at point and the camera pulls the camera in at once; a view that stays
// blocked swings the orbit to the nearest free side. Setters refuse a number that is not
// finite and keep the value they had.
#include <array>
#include <memory>
#include <string>

#include "engine/Camera.h"
#include "engine/SceneObject.h"
#include "scene/camera/CamViewFrustum.h"
#include "scene/camera/HC_DATA.h"

class HoverController {
public:
    static constexpr int32_t TIME_TYPE_OPER = 1;
    static constexpr int32_t TIME_TYPE_BACK = 2;

    /// `target` is the object moved (it carries the camera); `lookAt` the look-at object.
    HoverController(const std::shared_ptr<engine::SceneObject>& target, const std::shared_ptr<engine::SceneObject>& lookAt);

    bool distanceAuto = false;
    int32_t timeType = TIME_TYPE_OPER;
    bool checkCameraOcclusion = false;
    float lookAtChickMin = 0.05f;
    bool isSmoothEffect = false;
    float smoothSpeed = 0.1f;
    float smoothMinDistance = -1;
    bool isCheckClosestSwitch = true;
    bool isCheckClosestAuto = true;
    float checkClosestIntervalTime = 2;
    engine::Vector3 targegPos{-9999, 0, 0};
    float oldPanAngle = -1, oldTiltAngle = -1, oldDistance = -1;
    engine::Vector3 smoothLookAtOffset{};
    float smoothLookAtTime = 0;
    float checkClosestTime = 0;

    const std::shared_ptr<HC_DATA>& data() const { return _hcData; }
    float currentTiltAngle() const { return _currentTiltAngle; }
    float currentPanAngle() const { return _currentPanAngle; }
    float currentDistance() const { return _currentDistance; }
    float angleTime() const;
    float distanceTime() const;

    float tiltAngle() const { return _hcData->_tiltAngle; }
    void setTiltAngle(float v);
    float panAngle() const { return _hcData->_panAngle; }
    void setPanAngle(float v);
    float distance() const { return _hcData->_distance; }
    void setDistance(float v);
    void updateDistance();
    float closestDistance() const { return _closestDistance; }
    void setClosestDistance(float v);
    bool canChangeDistance() const { return _hcData->canChangeDistance; }
    void setCanChangeDistance(bool v) { _hcData->canChangeDistance = v; }
    /// Step of the free-side search in degrees; values below 1 count as 1.
    int32_t checkClosestAngle() const { return _checkClosestAngle; }
    void setCheckClosestAngle(int32_t v) { _checkClosestAngle = v < 1 ? 1 : v; }

    void appCurrentValue();
    /// One update; true while something moved.
    bool update(bool force);
    engine::Vector3 GetCameraPosition(float tilt, float pan, float distance) const;
    float GetForOcclusion(float tilt, float pan, float distance);
    void updateRotX(float x);
    float getRotX() const;
    void setLookAtTarget(const std::shared_ptr<engine::SceneObject>& obj) { _hcData->lookAtTarget = obj; }
    void setLookAtPosition(float x, float y, float z);
    void setSmoothLookAt(float x, float y, float z, float time);
    void backData();
    void backCopyLookAtOffset();
    void recoveryData();
    void clearBackData() { _backHcData.reset(); }
    void setCheckSide(bool on) { _viewFrustum.isCheckSide(on); }
    void updateCullingMask(int32_t mask);
    std::array<std::string, 3> getParameter() const;

    void setCurrentValues(float tilt, float pan, float distance) {
        _currentTiltAngle = tilt;
        _currentPanAngle = pan;
        _currentDistance = distance;
    }
    const std::shared_ptr<HC_DATA>& backHcData() const { return _backHcData; }
    CamViewFrustum& viewFrustum() { return _viewFrustum; }
    std::shared_ptr<engine::SceneObject> targetObject() const { return _targetObject.lock(); }

private:
    void _update(bool force, bool recalculate);
    /// Searches a free side and turns the target pan there.
    void handClosestAuto();
    bool isFindAngle(float pan);
    bool SmoothEffect();
    void announce();
    float nearClip() const { return _camera ? _camera->nearClipPlane : 0; }

    int32_t _checkClosestAngle = 20;
    std::weak_ptr<engine::SceneObject> _targetObject;
    std::shared_ptr<engine::Camera> _camera;
    std::shared_ptr<HC_DATA> _hcData;
    std::shared_ptr<HC_DATA> _backHcData;
    CamViewFrustum _viewFrustum;
    float _closestDistance = -1;
    float _currentPanAngle = 90, _currentTiltAngle = 0, _currentDistance = 29;
    engine::Vector3 _oldlookAtPosition{};
    float _distanceCurrentVelocity = 0, _mouseXCurrentVelocity = 0, _mouseYCurrentVelocity = 0;
    float _lookAtCurrentVelocity = 0;
};
