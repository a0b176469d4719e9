/*
 * Setters write the wanted pan, tilt and distance into the HC_DATA record, while the _current
 * values follow them and decide where the camera stands. update() eases the look-at offset,
 * refreshes the look-at point and then calls _update() when a value differs or the view is
 * blocked. _closestDistance carries the occlusion result between these steps, with -1 for a free
 * view. Without isSmoothEffect, _update() places the object itself; with it, _update() only stores
 * the goal in targegPos and SmoothEffect() moves the object there. After a placement on either
 * path, announce() tells the dependents.
 */
#include "scene/camera/HoverController.h"

#include <cmath>

#include "actors/ThingUtil.h"
#include "core/GlobalVar.h"
#include "core/MsgUtil.h"
#include "core/TextValue.h"
#include "engine/Mathf.h"
#include "engine/SafeMath.h"
#include "engine/Time.h"
#include "battle/TextTweenManager.h"

using engine::Mathf;
using engine::Vector3;

HoverController::HoverController(const std::shared_ptr<engine::SceneObject>& target,
                                 const std::shared_ptr<engine::SceneObject>& lookAt)
    : _targetObject(target), _hcData(std::make_shared<HC_DATA>()) {
    if (target) _camera = target->getComponent<engine::Camera>();
    _viewFrustum.SetCamera(_camera);
    // Matches the initial _currentPanAngle of 90, so a new camera has no pan to ease.
    _hcData->_panAngle = 90;
    _hcData->lookAtTarget = lookAt;
    _hcData->distanceTimeOper = 0.1f;
    _hcData->angleTimeOper = 0.1f;
    _hcData->distanceTimeAuto = 0.7f;
    _hcData->distanceTimeBack = 1;
    _hcData->angleTimeBack = 1;
}

// Any timeType other than TIME_TYPE_OPER gets the slower return time.
float HoverController::angleTime() const {
    return timeType == TIME_TYPE_OPER ? _hcData->angleTimeOper : _hcData->angleTimeBack;
}

// distanceAuto matters only in TIME_TYPE_OPER; the return swing has one distance time of its own.
float HoverController::distanceTime() const {
    if (timeType == TIME_TYPE_OPER) return distanceAuto ? _hcData->distanceTimeAuto : _hcData->distanceTimeOper;
    return _hcData->distanceTimeBack;
}

// Both limits are 0 in a new record, so each finite tilt becomes 0 until the limits are set.
void HoverController::setTiltAngle(float v) {
    if (!engine::safe::finite(v)) return;
    if (v < _hcData->minTiltAngle) v = _hcData->minTiltAngle;
    if (v > _hcData->maxTiltAngle) v = _hcData->maxTiltAngle;
    _hcData->_tiltAngle = v;
}

void HoverController::setPanAngle(float v) {
    if (!engine::safe::finite(v)) return;
    // fmod keeps the sign, so negative angles need the added turn: 750 gives 30, and -30 gives
    // 330.
    float a = std::fmod(v, 360.0f);
    if (v < 0) a += 360.0f;  // -360 gives 360
    // A minimum above the maximum means an arc through 0. With limits 300 and 60, 330 passes
    // unchanged, while 200 lies 100 from 300 and 140 from 60 and so becomes 300.
    const float lo = _hcData->minPanAngle, hi = _hcData->maxPanAngle;
    if (lo <= hi) {
        a = Mathf::clamp(a, lo, hi);
    } else if (a > hi && a < lo) {
        // Inside the gap of a range wrapping through 0: to the nearer limit, the maximum on a tie.
        a = (lo - a) < (a - hi) ? lo : hi;
    }
    _hcData->_panAngle = a;
}

// Ignored while canChangeDistance is false, which is its value in a new record, so that flag has
// to be set first.
void HoverController::setDistance(float v) {
    if (!_hcData->canChangeDistance || !engine::safe::finite(v)) return;
    if (v < _hcData->minDistance) v = _hcData->minDistance;
    if (v > _hcData->maxDistance) v = _hcData->maxDistance;
    _hcData->_distance = v;
}

// Applies the distance limits again to the stored target, even while changes are locked; call it
// after the limits change.
void HoverController::updateDistance() {
    float v = _hcData->_distance;
    if (v < _hcData->minDistance) v = _hcData->minDistance;
    if (v > _hcData->maxDistance) v = _hcData->maxDistance;
    _hcData->_distance = v;
    // With the distance locked, an unforced _update() does not ease it, so the applied value has
    // to be set here or it would never reach the target.
    if (!_hcData->canChangeDistance) _currentDistance = _hcData->_distance;
}

// The -1 test comes before the minimum is applied; otherwise std::max would turn the free-view
// mark into minDistance. With a minimum of 5, a blocked distance of 2 becomes 5.
void HoverController::setClosestDistance(float v) {
    // A distance that is not a number (hits on damaged geometry) reads as a free view.
    _closestDistance = v == -1 || !engine::safe::finite(v) ? -1 : std::max(v, _hcData->minDistance);
}

// Makes the eased values the new targets, which ends a running motion where it stands. Going
// through the setters keeps the limits in force and leaves a locked distance untouched.
void HoverController::appCurrentValue() {
    setTiltAngle(_currentTiltAngle);
    setPanAngle(_currentPanAngle);
    setDistance(_currentDistance);
}

bool HoverController::update(bool force) {
    auto& d = *_hcData;
    if (smoothLookAtTime > 0) {
        const Vector3 diff = smoothLookAtOffset - d.lookAtOffset;
        const float len = diff.magnitude();
        if (len < lookAtChickMin || !(len > 0)) {  // a zero snap distance still ends at the goal
            d.lookAtOffset = smoothLookAtOffset;
            smoothLookAtOffset = {};
            smoothLookAtTime = 0;
        } else {
            // The damping runs on the remaining length and is applied along the direction of the
            // goal, so the offset moves in a straight line. With a difference of (3, 0, 4), length
            // 5 and step 1, it moves by (0.6, 0, 0.8).
            const float step =
                Mathf::smoothDamp(0, len, _lookAtCurrentVelocity, smoothLookAtTime, engine::Time::deltaTime());
            d.lookAtOffset += diff / len * step;
        }
    }
    // Without a live target the look-at point stays where it was last put, and the offset has no
    // effect on it.
    if (auto t = d.lookAtTarget.lock(); engine::alive(t))
        d.lookAtPosition = t->transform().position() + t->transform().transformVector(d.lookAtOffset);

    bool moved = false;
    // The exact comparisons work because _update() snaps values that come close to their targets.
    if (force || d._panAngle != _currentPanAngle || d._tiltAngle != _currentTiltAngle ||
        d._distance != _currentDistance || !(d.lookAtPosition == _oldlookAtPosition)) {
        _update(force, true);
        moved = true;
    } else {
        // Even a resting camera has to probe, since an object may have moved into its view. The
        // call below then reuses this result and leaves the angles alone.
        setClosestDistance(GetForOcclusion(_currentTiltAngle, _currentPanAngle, d._distance));
        if (_closestDistance != -1) {
            _update(false, false);
            moved = true;
        }
    }
    // Runs after _update() so that it follows the goal stored in this same update.
    if (isSmoothEffect && SmoothEffect()) moved = true;
    return moved;
}

void HoverController::_update(bool force, bool recalculate) {
    auto& d = *_hcData;
    const float dt = engine::Time::deltaTime();
    if (recalculate) {
        if (force) {
            _currentPanAngle = d._panAngle;
            _currentTiltAngle = d._tiltAngle;
            _currentDistance = d._distance;
        } else {
            // Shifts the applied pan by a full turn so that easing takes the short way. From 350
            // to a target of 10 the difference is -340, so 350 becomes -10 and the camera turns 20
            // degrees instead of 340. The applied pan can therefore lie outside 0 to 360 for a
            // while.
            if (d._panAngle - _currentPanAngle < -180) _currentPanAngle -= 360;
            else if (d._panAngle - _currentPanAngle > 180) _currentPanAngle += 360;
            if (_currentPanAngle != d._panAngle)
                _currentPanAngle = Mathf::smoothDamp(_currentPanAngle, d._panAngle, _mouseXCurrentVelocity, angleTime(), dt);
            if (_currentTiltAngle != d._tiltAngle)
                _currentTiltAngle =
                    Mathf::smoothDamp(_currentTiltAngle, d._tiltAngle, _mouseYCurrentVelocity, angleTime(), dt);
        }
        // Probes at the wanted distance, not the applied one, with the angles just computed: the
        // question is whether the full view is free.
        setClosestDistance(GetForOcclusion(_currentTiltAngle, _currentPanAngle, d._distance));
    }
    if (d.canChangeDistance) {
        if (_closestDistance != -1) {
            // Leaves room for the near clip plane in front of the obstacle: 10 with a near plane
            // of 0.3 gives 9.7, though never less than minDistance.
            setClosestDistance(_closestDistance - nearClip());
            if (force) _currentDistance = _closestDistance;
            else if (_currentDistance < _closestDistance)
                _currentDistance =
                    Mathf::smoothDamp(_currentDistance, _closestDistance, _distanceCurrentVelocity, distanceTime(), dt);
            else _currentDistance = _closestDistance;
        } else if (!force) {
            // The wanted distance is free, but the camera may still stand farther out with
            // something in between, so its present distance is probed too.
            const float o = GetForOcclusion(_currentTiltAngle, _currentPanAngle, _currentDistance);
            if (o != -1) {
                setClosestDistance(o);
                _currentDistance = _closestDistance - nearClip();
            } else {
                _currentDistance =
                    Mathf::smoothDamp(_currentDistance, d._distance, _distanceCurrentVelocity, distanceTime(), dt);
            }
        }
        // Damping only approaches its goal, so the last 0.01 is snapped; otherwise update() would
        // go on seeing a difference.
        if (std::fabs(_currentDistance - d._distance) < 0.01f) _currentDistance = d._distance;
    }
    if (std::fabs(_currentTiltAngle - d._tiltAngle) < 0.01f) _currentTiltAngle = d._tiltAngle;
    if (std::fabs(_currentPanAngle - d._panAngle) < 0.01f) _currentPanAngle = d._panAngle;

    // Looks for a free side only while the view is blocked, the waiting time has passed and
    // neither a move back nor acting is in progress. A find changes the target pan, so the swing
    // itself begins with the next update.
    if (_closestDistance != -1 && engine::Time::realtimeSinceStartup() > checkClosestTime && isCheckClosestSwitch &&
        isCheckClosestAuto && !GlobalVar::v().isCurrMoveBack && !GlobalVar::v().isActing)
        handClosestAuto();

    const Vector3 pos = GetCameraPosition(_currentTiltAngle, _currentPanAngle, _currentDistance);
    if (isSmoothEffect) {
        targegPos = pos;
        return;
    }
    auto obj = _targetObject.lock();
    if (!engine::alive(obj)) return;
    // The position is set before lookAt, because the rotation depends on where the object stands.
    obj->transform().setPosition(pos);
    obj->transform().lookAt(d.lookAtPosition);
    _oldlookAtPosition = d.lookAtPosition;
    announce();
}

// Compares the applied values with those last announced. A move of the look-at point alone, with
// the same angles and distance, announces nothing.
void HoverController::announce() {
    if (_currentPanAngle == oldPanAngle && _currentTiltAngle == oldTiltAngle && _currentDistance == oldDistance) return;
    oldPanAngle = _currentPanAngle;
    oldTiltAngle = _currentTiltAngle;
    oldDistance = _currentDistance;
    ThingUtil::instance()->updateFaceTitle(0, -1);
    ThingUtil::instance()->updateHeadBoard(0, -1);
    TextTweenManager::getInstance()->updateFaceCam();
    MsgUtil::callFunc("CAM_ANGLE_CHANGE");
}

bool HoverController::SmoothEffect() {
    auto obj = _targetObject.lock();
    // An x of -9999 marks that _update() has not stored a goal yet.
    if (!engine::alive(obj) || targegPos.x == -9999) return false;
    auto& tf = obj->transform();
    const Vector3 cur = tf.position();
    if ((targegPos - cur).sqrMagnitude() < 0.0000000001f) return false;
    const Vector3& look = _hcData->lookAtPosition;
    // Each call covers the fraction smoothSpeed of the way left: at 0.1 with 10 units to go, it
    // moves 1 and then 0.9.
    Vector3 next = cur + (targegPos - cur) * smoothSpeed;
    // A straight step between two orbit points cuts inside the circle. A positive
    // smoothMinDistance pushes the camera out to at least that distance, 0 holds it at the applied
    // distance, and -1 accepts the straight step.
    if (smoothMinDistance > -1) {
        const Vector3 off = next - look;
        if (smoothMinDistance > 0) {
            if (off.magnitude() < smoothMinDistance) next = look + off.normalized() * smoothMinDistance;
        } else {
            next = look + off.normalized() * _currentDistance;
        }
    }
    tf.setPosition(next);
    tf.lookAt(look);
    _oldlookAtPosition = look;
    announce();
    return true;
}

// Tries both sides at growing angles, so the smallest turn wins: with a step of 20 it tests +20,
// -20, +40, -40 up to 160, then the opposite side. The step must be at least 1 for the loop to
// end, which setCheckClosestAngle ensures. If every side is blocked nothing changes, and the next
// blocked update searches again.
void HoverController::handClosestAuto() {
    const int32_t s = _checkClosestAngle;
    for (int32_t a = s; a < 180; a += s) {
        if (isFindAngle(_currentPanAngle + a) || isFindAngle(_currentPanAngle - a)) return;
    }
    isFindAngle(_currentPanAngle + 180);
}

// Not a mere test: a free angle is taken as the target at once, the return times apply from then
// on, and the next search waits checkClosestIntervalTime seconds.
bool HoverController::isFindAngle(float pan) {
    if (GetForOcclusion(_currentTiltAngle, pan, _hcData->_distance) != -1) return false;
    _hcData->_panAngle = pan;  // the swing target is taken as it is, neither wrapped nor limited
    _closestDistance = -1;
    timeType = TIME_TYPE_BACK;
    checkClosestTime = engine::Time::realtimeSinceStartup() + checkClosestIntervalTime;
    return true;
}

// Pan turns around the vertical axis and tilt raises the camera. At distance 10, pan 0 and tilt 0
// give an offset of (0, 0, -10), pan 90 gives (-10, 0, 0), and tilt 90 puts the camera straight
// above.
Vector3 HoverController::GetCameraPosition(float tilt, float pan, float distance) const {
    const float t = tilt * Mathf::Deg2Rad, p = pan * Mathf::Deg2Rad;
    const float ct = std::cos(t);
    return _hcData->lookAtPosition +
           Vector3{-distance * ct * std::sin(p), distance * std::sin(t), -distance * ct * std::cos(p)};
}

// Returns -1 when the check is switched off, so callers treat the view as free.
float HoverController::GetForOcclusion(float tilt, float pan, float distance) {
    if (!checkCameraOcclusion) return -1;
    return _viewFrustum.CheckForOcclusion(GetCameraPosition(tilt, pan, distance), _hcData->lookAtPosition);
}

// Changes only the x angle; the next placement sets the rotation anew through lookAt.
void HoverController::updateRotX(float x) {
    if (!engine::safe::finite(x)) return;
    auto obj = _targetObject.lock();
    if (!engine::alive(obj)) return;
    Vector3 e = obj->transform().localEulerAngles();
    e.x = x;
    obj->transform().setLocalEulerAngles(e);
}

float HoverController::getRotX() const {
    auto obj = _targetObject.lock();
    return engine::alive(obj) ? obj->transform().localEulerAngles().x : 0;
}

void HoverController::setLookAtPosition(float x, float y, float z) {
    if (!engine::safe::finite(x) || !engine::safe::finite(y) || !engine::safe::finite(z)) return;
    _hcData->lookAtPosition = {x, y, z};
    // A target that stayed set would overwrite the fixed point in the next update.
    _hcData->lookAtTarget.reset();
}

// Sets a goal for the offset, not for the look-at point itself. update() eases toward it only
// while the time is above 0.
void HoverController::setSmoothLookAt(float x, float y, float z, float time) {
    if (!engine::safe::finite(x) || !engine::safe::finite(y) || !engine::safe::finite(z) || !engine::safe::finite(time))
        return;
    smoothLookAtOffset = {x, y, z};
    smoothLookAtTime = time;
}

// The first backup is kept: further calls do nothing until recoveryData() or clearBackData() drops
// it.
void HoverController::backData() {
    if (_backHcData) return;
    _backHcData = std::make_shared<HC_DATA>(*_hcData);
}

// Brings only the offset in the backup up to date, so a later recovery keeps the present one.
void HoverController::backCopyLookAtOffset() {
    if (_backHcData) _backHcData->lookAtOffset = _hcData->lookAtOffset;
}

void HoverController::recoveryData() {
    if (!_backHcData) return;
    // Copies into the existing record instead of swapping the pointer, so holders of data() see
    // the restored values.
    _hcData->Clone(*_backHcData);
    _backHcData.reset();
    updateDistance();
}

void HoverController::updateCullingMask(int32_t mask) {
    if (_camera) _camera->cullingMask = mask;
}

// Builds three text blocks for display: operating settings with limits, return times, and targets
// beside their applied values.
std::array<std::string, 3> HoverController::getParameter() const {
    const auto& d = *_hcData;
    auto t = [](float v) { return TextValue(v).text(); };
    const std::string rule(31, '=');
    std::array<std::string, 3> out;
    out[0] = "lookAtY:" + t(d.lookAtOffset.y) + "\n distanceTimeOper:" + t(d.distanceTimeOper) +
             "\n angleTimeOper:" + t(d.angleTimeOper) + "\n distanceTimeAuto:" + t(d.distanceTimeAuto) +
             "\n _currentTiltAngle:" + t(_currentTiltAngle) + "\n minTiltAngle:" + t(d.minTiltAngle) +
             "\n maxTiltAngle:" + t(d.maxTiltAngle) + "\n _currentDistance:" + t(_currentDistance) +
             "\n minDistance:" + t(d.minDistance) + "\n maxDistance:" + t(d.maxDistance) + "\n" + rule;
    out[1] = "distanceTimeBack:" + t(d.distanceTimeBack) + "\n angleTimeBack:" + t(d.angleTimeBack) + "\n" + rule;
    out[2] = "panAngle:" + t(d._panAngle) + "\n _currentPanAngle:" + t(_currentPanAngle) + "\n tiltAngle:" +
             t(d._tiltAngle) + "\n _currentTiltAngle:" + t(_currentTiltAngle) + "\n distance:" + t(d._distance) +
             "\n _currentDistance:" + t(_currentDistance) + "\n timeType:" + std::to_string(timeType);
    return out;
}
