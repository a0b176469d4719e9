/*
 * Translates touches into orbit targets and drives the orbit's per-frame update. _deviceUpdate
 * keeps the list of counted fingers, tries a pinch on the first two touches, and otherwise hands a
 * single finger to _MoveCheck. Both gestures measure from a baseline taken at their start, and a
 * change passes through touchOperated, which announces the touch and updates the orbit. The limit
 * setters decide which gestures a scene allows and write the ranges into the data shared with the
 * orbit, so they should run before angles or distances are set.
 */
#include "scene/camera/CameraViewHandle.h"

#include <algorithm>
#include <any>
#include <cmath>

#include "core/GlobalVar.h"
#include "core/MsgUtil.h"
#include "engine/SafeMath.h"
#include "engine/Screen.h"

using engine::TouchPhase;
using engine::Vector2;

namespace {
// Passed as an angle, distance or limit, this value means that the present setting stays.
constexpr float KEEP = 9999;

/// A pan limit by whole turns: the remainder, plus 360 for a negative value or exactly 360,
/// so 360 stays 360, -90 becomes 270 and -360 (or -720) becomes 360.
float panLimit(float v) {
    // fmod keeps the sign of its input, so -450 leaves -90 and then becomes 270, while 450 becomes
    // 90.
    float a = std::fmod(v, 360.0f);
    if (v < 0 || v == 360.0f) a += 360.0f;
    return a;
}

}  // namespace

CameraViewHandle::CameraViewHandle() {
    // Both stay null without a main camera, and the look object also when the camera has no
    // parent; the orbit is built with them either way.
    std::shared_ptr<engine::SceneObject> camObj, look;
    if (auto cam = GlobalVar::mainCamera()) {
        camObj = cam->sceneObjectPtr();
        if (camObj && camObj->transform().parent()) look = camObj->transform().parent()->sceneObjectPtr();
    }
    _hc = std::make_unique<HoverController>(camObj, look);
    // Shares the orbit's data, which CameraControl::getCurLookAtPos reads when nothing is
    // followed.
    GlobalVar::v().cameraHcData = _hc->data();
}

void CameraViewHandle::updateLimitAngle(float minTilt, float maxTilt, float minPan, float maxPan, float dragValue) {
    if (!engine::safe::finiteOrLogged("CameraViewHandle.updateLimitAngle", minTilt, maxTilt, minPan, maxPan, dragValue))
        return;
    // A drag value of 2 blocks both tilt and pan, and an axis whose two limits are equal has no
    // room to turn.
    isCanTiltOper = dragValue != 2 && maxTilt != minTilt;
    isCanFovOper = dragValue != 2 && minPan != maxPan;
    auto& d = *_hc->data();
    if (minTilt != KEEP) d.minTiltAngle = minTilt;
    if (maxTilt != KEEP) d.maxTiltAngle = maxTilt;
    if (minPan != KEEP) d.minPanAngle = panLimit(minPan);
    if (maxPan != KEEP) d.maxPanAngle = panLimit(maxPan);
    // Setting the angles to their own values runs them through the setters again now that the
    // limits have changed.
    _hc->setTiltAngle(_hc->tiltAngle());
    _hc->setPanAngle(_hc->panAngle());
}

void CameraViewHandle::updateLimitDistance(float min, float max) {
    if (!engine::safe::finiteOrLogged("CameraViewHandle.updateLimitDistance", min, max)) return;
    isCanChangeDis = min != max;
    auto& d = *_hc->data();
    if (min != KEEP) d.minDistance = min;
    if (max != KEEP) d.maxDistance = max;
    // The orbit has its own copy of this permission in its data, so it must change together with
    // isCanChangeDis.
    d.canChangeDistance = min != max;
    _hc->updateDistance();
}

void CameraViewHandle::updateDefault(float pan, float tilt, float distance, float minDistance, float maxDistance,
                                     bool /*force*/) {
    if (!engine::safe::finiteOrLogged("CameraViewHandle.updateDefault", pan, tilt, distance, minDistance, maxDistance))
        return;
    // The range comes first so that the distance given to rotCamTo is set under the new limits.
    updateLimitDistance(minDistance, maxDistance);
    rotCamTo(pan, tilt, distance, true, true);
}

void CameraViewHandle::rotCamTo(float pan, float tilt, float distance, bool event, bool force) {
    if (!engine::safe::finiteOrLogged("CameraViewHandle.rotCamTo", pan, tilt, distance)) return;
    if (pan != KEEP) _hc->setPanAngle(pan);
    if (tilt != KEEP) _hc->setTiltAngle(tilt);
    if (distance != KEEP) _hc->setDistance(distance);
    // The forced update runs between the setters and the event, so listeners of
    // CAM_TRANSFORM_CHANGE are told after the orbit has taken the new values. Without force, the
    // targets wait for a later update.
    if (force) _hc->update(true);
    if (event) MsgUtil::callFunc("CAM_TRANSFORM_CHANGE");
}

bool CameraViewHandle::counts(int32_t finger) const {
    return std::find(touchValidCount.begin(), touchValidCount.end(), finger) != touchValidCount.end();
}

bool CameraViewHandle::touchOperated() {
    // Restarts the hold in CameraControl::onAutoToBackReset, which turns isCheckClosestAuto off
    // for a positive time. Sending it ahead of the update lets the orbit run with that setting.
    MsgUtil::callFunc("AUTOTOBACK_RESET", std::any(resetAutoToBackTime));
    isCanHcUpdate = _hc->update(false);
    return isCanHcUpdate;
}

bool CameraViewHandle::_deviceUpdate() {
    const auto& touches = engine::Input::touches();
    // isCanTouchOper starts false and is not set in this class, so touches are ignored until a
    // user of the handler turns it on. The orbit update at the end does not depend on it.
    if (isCanTouchOper && (isCanChangeDis || isCanFovOper || isCanTiltOper) && !touches.empty()) {
        currTempTouch.clear();
        for (const auto& t : touches) {
            currTempTouch[t.fingerId] = t;
            // A finger already resting on the screen when touches start to be read never shows
            // Began here, so an unknown Stationary finger is treated as a new one.
            const bool fresh = beginTouch.find(t.fingerId) == beginTouch.end();
            if (t.phase == TouchPhase::Began || (t.phase == TouchPhase::Stationary && fresh)) {
                beginTouch[t.fingerId] = 0;
                // The side is judged where the finger lands. On a screen 1000 wide, a touch
                // starting at 600 counts and keeps counting when dragged to the left half; one
                // starting at 400 does not.
                if (!isCheckRightRange || t.position.x > engine::Screen::width() * 0.5f) {
                    if (!counts(t.fingerId)) touchValidCount.push_back(t.fingerId);
                } else {
                    std::erase(touchValidCount, t.fingerId);
                }
            } else if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
                beginTouch.erase(t.fingerId);
                std::erase(touchValidCount, t.fingerId);
            }
        }
        // Drops counted fingers that vanished without an Ended or Canceled phase. Going backwards
        // keeps the remaining indices valid after an erase.
        for (size_t i = touchValidCount.size(); i-- > 0;) {
            const int32_t f = touchValidCount[i];
            if (currTempTouch.find(f) == currTempTouch.end()) {
                beginTouch.erase(f);
                touchValidCount.erase(touchValidCount.begin() + static_cast<std::ptrdiff_t>(i));
            }
        }
        bool pinchHandled = false;
        if (isCanChangeDis && touches.size() >= 2) {
            const auto& a = touches[0];
            const auto& b = touches[1];
            if (counts(a.fingerId) && counts(b.fingerId) &&
                (a.phase == TouchPhase::Moved || b.phase == TouchPhase::Moved)) {
                // Set even when the distance turns out unchanged, so a pinch is not also read as a
                // drag in the same frame.
                pinchHandled = true;
                const float dist = (a.position - b.position).magnitude();
                // The first frame of a pinch records the finger gap and the orbit distance; later
                // frames are measured against this pair. -1 marks that no pinch is running.
                if (oldDistance == -1) {
                    oldDistance = dist;
                    oldFovDist = _hc->currentDistance();
                }
                if (dist != 0 && ChangeFielofViewDevice(dist)) return touchOperated();
            }
        }
        if (!pinchHandled) {
            oldDistance = -1;
            oldFovDist = -1;
            if (_MoveCheck()) return touchOperated();
        }
    }
    // With no touch operated, the orbit keeps moving until update reports false. Within this
    // class, touchOperated is what starts it again.
    if (!isCanHcUpdate) return false;
    isCanHcUpdate = _hc->update(false);
    return isCanHcUpdate;
}

bool CameraViewHandle::ChangeFielofViewDevice(float newDistance) {
    if (_hc->timeType != HoverController::TIME_TYPE_OPER) _hc->appCurrentValue();
    // Read after the switch to touch mode above, so the comparison at the end covers just this
    // pinch step.
    const float before = _hc->distance();
    if (fovSlideRota == 0) return false;  // no pixel rate: a pinch cannot change the distance
    // Spreading the fingers from 300 to 360 pixels at a rate of 30 gives 2, so a start distance of
    // 10 becomes 8. Measuring from the start of the pinch avoids adding up small errors per frame.
    const float delta = (newDistance - oldDistance) / static_cast<float>(fovSlideRota);
    _hc->setDistance(oldFovDist - delta);
    // The occlusion test is limited to spreading fingers, which bring the camera closer; a result
    // of -1 leaves the distance set above.
    if (delta > 0 && isCheckFovCollider) {
        const float o = _hc->GetForOcclusion(_hc->currentTiltAngle(), _hc->currentPanAngle(), oldFovDist - delta);
        if (o != -1) {
            _hc->setDistance(o - delta);
            oldFovDist = _hc->distance();
        }
    }
    _hc->timeType = HoverController::TIME_TYPE_OPER;
    _hc->distanceAuto = true;
    // False when the distance ended where it was; the caller then skips touchOperated and the hold
    // is not restarted.
    return _hc->distance() != before;
}

void CameraViewHandle::resetMove() {
    isMove = false;
    moveFingerId = -1;
    oldAngle = oldMove = oldUpMove = Vector2{NONE, NONE};
}

bool CameraViewHandle::_MoveCheck() {
    if (touchValidCount.size() == 1) {
        const int32_t f = touchValidCount[0];
        auto it = currTempTouch.find(f);
        if (it != currTempTouch.end()) {
            const auto& t = it->second;
            if (t.phase == TouchPhase::Moved || t.phase == TouchPhase::Began) {
                // A new finger takes its own position as the baseline, so the view does not jump
                // by the gap between two fingers.
                if (f != moveFingerId) {
                    moveFingerId = f;
                    isMove = false;
                    oldAngle = {NONE, NONE};
                    oldMove = oldUpMove = t.position;
                }
                // A finger that reports a phase but has not moved since the last check operates
                // nothing.
                if (t.position.x == oldUpMove.x && t.position.y == oldUpMove.y) return false;
                oldUpMove = t.position;
                if (isMove) {
                    // Five pixels make one degree. From tilt 20 and pan 100, a drag from (300,
                    // 400) to (350, 380) gives tilt 20 + 4 = 24 and pan 100 + 10 = 110.
                    float tilt = oldAngle.x - (t.position.y - oldMove.y) / ONE_ANGLE_INTERVAL_Y;
                    const float pan = oldAngle.y + (t.position.x - oldMove.x) / ONE_ANGLE_INTERVAL_X;
                    const auto& d = *_hc->data();
                    if (isCanTiltOper && d.minTiltAngle != d.maxTiltAngle) {
                        // Moving the baseline to the limit makes a reversed drag answer at once.
                        // With a maximum of 30, a start at tilt 20 and y 400, y 330 would give 34
                        // and is held at 30; going back to y 335 then gives 29, where the old
                        // baseline would still give 33.
                        if (tilt > d.maxTiltAngle) {
                            tilt = d.maxTiltAngle;
                            oldAngle.x = d.maxTiltAngle;
                            oldMove.y = t.position.y;
                        } else if (tilt < d.minTiltAngle) {
                            tilt = d.minTiltAngle;
                            oldAngle.x = d.minTiltAngle;
                            oldMove.y = t.position.y;
                        }
                    }
                    targetAngle = {tilt, pan};
                    _hc->setTiltAngle(tilt);
                    if (isCanFovOper) _hc->setPanAngle(pan);
                    _hc->timeType = HoverController::TIME_TYPE_OPER;
                    _hc->distanceAuto = true;
                    return true;
                }
                const Vector2 mv = t.position - oldMove;
                // Compares squared pixels with the threshold; as that is 0, the first change of
                // position already starts the drag.
                if (mv.x * mv.x + mv.y * mv.y >= SLIDE_CHECK_DIS) {
                    if (oldMove.x <= NONE) oldMove = t.position;
                    isMove = true;
                    // Starts from the angles the orbit has now, not its targets, so a drag begun
                    // during a movement continues from the present view. Turning begins with the
                    // next change of position.
                    oldAngle = {_hc->currentTiltAngle(), _hc->currentPanAngle()};
                }
                return false;
            }
            if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) resetMove();
            return false;
        }
    }
    // Reached when no finger counts or several do, which ends a drag in progress.
    if (moveFingerId != -1) resetMove();
    return false;
}
