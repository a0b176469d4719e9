/*
 * Turns scene configuration, follow requests and script events into settings of the main camera,
 * the rig's position and the orbit owned by the touch handler. After init has enabled the
 * component and registered the event handlers, updateToDefault loads a scene's values and passes
 * through screenAdapt, which scales the view and then refreshes the drag rate and tilt value.
 * Following has two exclusive forms: a weakly held object, whose position lateUpdate announces
 * through CAM_POS_UPDATE, or a fixed point, where the rig is placed directly. Float settings are
 * checked for being finite before they are stored, so a bad one leaves the earlier value in place.
 */
#include "scene/camera/CameraControl.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>

#include "actors/ThingPlayer.h"
#include "actors/ThingUtil.h"
#include "core/ContainerUtil.h"
#include "core/FrameTimerManager.h"
#include "core/GlobalVar.h"
#include "core/LogManager.h"
#include "core/MsgUtil.h"
#include "core/TextValue.h"
#include "engine/Application.h"
#include "engine/Mathf.h"
#include "engine/SafeMath.h"
#include "engine/Screen.h"
#include "media/ShakeUtil.h"
#include "scene/ModelCameraManager.h"
#include "scene/camera/CameraActionController.h"
#include "scene/camera/CameraViewHandle.h"
#include "script/CommonConfig.h"
#include "script/views/SceneConfigData.h"
#include "ui/windows/OperateAlert.h"

using engine::Vector3;

namespace {

/// A number payload: any numeric box, or a text that is wholly a number; else none.
std::optional<double> numberOf(const std::any& v) {
    // any_cast on a pointer matches the exact stored type and does not convert, so each accepted
    // box needs its own line; a bool or an unsigned integer ends as none.
    if (auto* d = std::any_cast<double>(&v)) return *d;
    if (auto* f = std::any_cast<float>(&v)) return *f;
    if (auto* i = std::any_cast<int32_t>(&v)) return *i;
    if (auto* l = std::any_cast<int64_t>(&v)) return static_cast<double>(*l);
    const std::string* s = std::any_cast<std::string>(&v);
    std::string tmp;
    if (!s) {
        // A boxed text pointer may itself be null, so it is tested before the copy into tmp, which
        // must outlive the view taken of it below.
        if (auto* c = std::any_cast<const char*>(&v); c && *c) {
            tmp = *c;
            s = &tmp;
        }
    }
    if (!s || s->empty()) return std::nullopt;
    std::string_view t(*s);
    while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
    while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
    // from_chars does not accept a leading plus sign, so "+5" has to lose it to be read as 5.
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    double out = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), out);
    // The end check refuses trailing text such as "12abc", and the finite check is needed because
    // from_chars also reads "inf" and "nan".
    if (ec != std::errc() || end != t.data() + t.size() || !engine::safe::finite(out)) return std::nullopt;
    return out;
}

std::shared_ptr<engine::Camera> mainCam() { return GlobalVar::mainCamera(); }

}  // namespace

CameraControl* CameraControl::Instance() {
    auto root = ContainerUtil::getContainer("camRoot", true);
    if (!engine::alive(root)) return nullptr;
    // An existing component is reused, so repeated calls share one follow state and one touch
    // handler. Callers get a raw pointer and no ownership.
    if (auto c = root->getComponent<CameraControl>()) return c.get();
    return root->addComponent<CameraControl>().get();
}

CameraControl* CameraControl::existing() {
    auto root = ContainerUtil::getContainer("camRoot", true);
    if (!engine::alive(root)) return nullptr;
    return root->getComponent<CameraControl>().get();
}

CameraControl::CameraControl() = default;

// The component starts disabled, so its per-frame work waits until init enables it.
void CameraControl::awake() { setEnabled(false); }

void CameraControl::init() {
    setEnabled(true);
    MsgUtil::addEventListener("SCREEN_RESIZE", funcDelegate::bind<&CameraControl::onUpdateOrthographicSize>(this));
    MsgUtil::addEventListener("CAM_FIELDOFVIEW", funcDelegate::bind<&CameraControl::OnCameraFieldOfView>(this));
    MsgUtil::addEventListener("CAM_CULLINGMASK", funcDelegate::bind<&CameraControl::OnCameraCullingMask>(this));
    MsgUtil::addEventListener("SHOW_CAM_INFO", funcDelegate::bind<&CameraControl::onShowCameraInfo>(this));
    MsgUtil::addEventListener("SHOW_CAM_LOOKAT", funcDelegate::bind<&CameraControl::onShowCameraLookAt>(this));
    MsgUtil::addEventListener("AUTOTOBACK_RESET", funcDelegate::bind<&CameraControl::onAutoToBackReset>(this));
}

void CameraControl::lateUpdate() {
    // Runs ahead of the early returns, so touches and a still moving orbit are served even while
    // isMovingCam is set or nothing is followed.
    cameraViewHandle()->_deviceUpdate();
    if (GlobalVar::v().isMovingCam) return;
    auto target = followTarget.lock();
    if (!engine::alive(target)) return;
    const Vector3 tp = target->transform().position();
    // The threshold is a squared length, about 0.003 units of distance, which keeps a resting
    // target from sending the event each frame. The rig is not moved here; the event carries the
    // target's position to its listeners.
    if ((sceneObject()->transform().position() - tp).sqrMagnitude() >= 0.00001f) MsgUtil::callFunc("CAM_POS_UPDATE", std::any(tp));
}

void CameraControl::updateToDefault(int32_t sceneId, bool /*bForce*/) {
    // Shake and camera actions are ended before the config lookup, so this happens even for a
    // scene id without a config.
    ShakeUtil::instance()->stopShake();
    CameraActionController::instance()->clean(0);
    auto cfg = SceneConfigData::getConfigDataBySceneId(sceneId);
    if (!cfg) return;
    // Has to be stored before SetFollowTargetPos below, which adds it to the look position when it
    // places the rig.
    const Vector3 off = cfg->camOffsetVec();
    if (engine::safe::finiteOrLogged("CameraControl.updateToDefault camOffsetVec", off.x, off.y, off.z))
        _offsetVec = off;
    SetFollowTargetPos(cfg->defaultLookPos());
    auto cam = mainCam();
    if (cam) cam->cullingMask = cfg->mainCamCullingMask();
    auto& h = *cameraViewHandle();
    // Limits go in before rotCamTo sets the angles and distance, so these are applied under the
    // new scene's limits and not the last one's.
    h.updateLimitAngle(cfg->titleMinAngle(), cfg->titleMaxAngle(), cfg->panMinAngle(), cfg->panMaxAngle(),
                       static_cast<float>(cfg->canDragVal()));
    h.updateLimitDistance(cfg->perMinDis(), cfg->perMaxDis());
    // Forces the orbit update at once but sends no CAM_TRANSFORM_CHANGE.
    h.rotCamTo(cfg->panAngle(), cfg->titleAngle(), cfg->perDistance(), false, true);
    // Reads isCanFovOper, which updateLimitAngle has just worked out for this scene, so it cannot
    // move above that call.
    h.isCheckRightRange = h.isCanFovOper && cfg->canDragVal() == 1;
    // A damaged view size keeps the one before, so the adaptation below stays a number.
    using engine::safe::finiteOrLogged;
    if (const float v = cfg->perFieldOfView(); finiteOrLogged("CameraControl.updateToDefault perFieldOfView", v))
        defaultFieldOfView = v;
    if (const float v = cfg->orthographicSize(); finiteOrLogged("CameraControl.updateToDefault orthoSize", v))
        defaultSize = v;
    // The projection must be chosen before screenAdapt, which scales either the orthographic size
    // or the field of view depending on it.
    if (cam) cam->orthographic = cfg->camType() != 0;
    updateClipPlane(cfg->nearClipPlane(), cfg->farClipPlane());
    screenAdapt();
    ModelCameraManager::getInstance()->onUpdateCamSize(std::any());
    MsgUtil::callFunc("CAM_DRAG_AREA_INIT", std::any(cfg));
}

void CameraControl::updateClipPlane(float nearClip, float farClip) {
    // The two planes are taken together: one bad value refuses both, so a new near plane is never
    // paired with an old far one.
    if (!engine::safe::finiteOrLogged("CameraControl.updateClipPlane", nearClip, farClip)) return;
    if (auto cam = mainCam()) {
        cam->nearClipPlane = nearClip;
        cam->farClipPlane = farClip;
    }
}

void CameraControl::screenAdapt() {
    if (auto cam = mainCam()) {
        if (cam->orthographic) {
            // Screens narrower than the 0.5625 default get a larger view so the same width stays
            // visible. An aspect of 0.45 gives a rate of 1.25, and a default size of 15 becomes
            // 18.75.
            const float a = cam->aspect();
            // A screen without size (aspect 0 or not a number) adapts nothing.
            _adapterRate = a > defaultAspect || !(a > 0) ? 1.0f : defaultAspect / a;
            cam->orthographicSize = _adapterRate * defaultSize;
        } else {
            const float w = static_cast<float>(engine::Screen::width());
            const float hgt = static_cast<float>(engine::Screen::height());
            float h = 1280;
            // Gives the height the screen would have at a width of 720. For 1080 by 2400 that is
            // 1600, so the rate is 1600 / 1280 = 1.25 and a field of view of 60 becomes 75. Wider
            // screens keep 1280 and a rate of 1.
            if (w > 0 && w / hgt < defaultAspect) h = static_cast<float>(engine::Mathf::roundToInt(720.0f / w * hgt));
            _adapterRate = h / 1280.0f;
            cam->fieldOfView = _adapterRate * defaultFieldOfView;
        }
    }
    // Comes after the view was scaled, because the drag rate is derived from the camera's new size
    // or field of view; the event goes last so listeners find both values refreshed.
    modifyCameraDragRate();
    modifyCameraAsin();
    MsgUtil::callFunc("CAMERA_VIEW_CHANGE");
}

void CameraControl::onUpdateOrthographicSize(const std::any& /*payload*/) { screenAdapt(); }

void CameraControl::modifyCameraDragRate() {
    auto cam = mainCam();
    if (!cam) return;
    // A wider view shows more of the world per pixel, so the rate grows with it: an orthographic
    // size of 18.75 gives 1.25, as does a field of view of 75 over a default of 60. A default of 0
    // yields 0 instead of a division by zero.
    const float base = cam->orthographic ? cam->orthographicSize / 15.0f
                                         : (defaultFieldOfView != 0 ? cam->fieldOfView / defaultFieldOfView : 0.0f);
    _cameraDragRate = base * 0.01f * CommonConfig::getCameraDragRate();
}

void CameraControl::modifyCameraAsin() {
    // The tilt in radians is above 1 beyond 57.3 degrees, where the arcsine has no value.
    const float r = cameraViewHandle()->hc().tiltAngle() * engine::Mathf::PI / 180.0f;
    // A tilt of 30 degrees is 0.524 and gives about 0.551; 90 degrees is 1.571, is cut to 1 and
    // gives about 1.571.
    _cameraAsin = std::asin(engine::safe::clampOr(r, -1.0f, 1.0f, 0.0f));
}

void CameraControl::setCameraEnable(bool on) {
    // The wanted state is recorded even in the editor, where the camera itself is left as it is,
    // so camState() can differ from the camera's enabled flag there.
    _camState = on;
    if (engine::Application::platform().find("Editor") != std::string::npos) return;
    if (auto cam = mainCam()) cam->enabled = on;
}

// True means a live root object was found and handed to SetFollowTarget, also when it was already
// the followed one. On false the present follow state is untouched.
bool CameraControl::SetFollowTargetById(int32_t sceneId, int64_t fightId, int64_t actorId) {
    auto thing = ThingUtil::instance()->getThingById(sceneId, fightId, actorId);
    if (!thing) return false;
    auto root = thing->_root;
    if (!engine::alive(root)) return false;
    SetFollowTarget(root);
    return true;
}

void CameraControl::SetFollowTarget(const std::shared_ptr<engine::SceneObject>& target) {
    if (!engine::alive(target)) return;
    // Following an object ends the fixed point mode, so getCurLookAtPos does not fall back to an
    // old point once the object is gone.
    _bSetFollowPos = false;
    if (followTarget.lock() == target) return;
    followTarget = target;
    MsgUtil::callFunc("CAM_POS_UPDATE", std::any(target->transform().position()));
}

// Announces a position once and leaves both the followed object and the fixed point unchanged,
// unlike SetFollowTargetPos.
void CameraControl::SetFollowTarget(float x, float y, float z) {
    if (!engine::safe::finiteOrLogged("CameraControl.SetFollowTarget", x, y, z)) return;
    MsgUtil::callFunc("CAM_POS_UPDATE", std::any(Vector3{x, y, z}));
}

void CameraControl::SetFollowTargetPos(float x, float y, float z) {
    if (!engine::safe::finiteOrLogged("CameraControl.SetFollowTargetPos", x, y, z)) return;
    // Dropping the object keeps the two modes exclusive; otherwise lateUpdate would go on
    // announcing its position.
    followTarget.reset();
    followPos = {x, y, z};
    _bSetFollowPos = true;
    // With the initial offset of (0, 1.3, 0), the point (10, 0, 5) puts the rig at (10, 1.3, 5),
    // while followPos keeps the point without the offset.
    if (auto* o = sceneObject()) o->transform().setPosition(followPos + _offsetVec);
    ThingUtil::instance()->updateHeadBoard(0, -1);
}

void CameraControl::setOffsetVec(const Vector3& v) {
    if (!engine::safe::finiteOrLogged("CameraControl.offsetVec", v.x, v.y, v.z)) return;
    // Stored without moving the rig; SetFollowTargetPos applies it the next time it runs.
    _offsetVec = v;
}

// A live followed object wins, then the fixed point, then the look position in the orbit data that
// the touch handler publishes, and last a default vector.
Vector3 CameraControl::getCurLookAtPos() const {
    if (auto t = followTarget.lock(); engine::alive(t)) return t->transform().position();
    if (_bSetFollowPos) return followPos;
    if (auto d = GlobalVar::v().cameraHcData) return d->lookAtPosition;
    return {};
}

// Kinds other than 1, 2 and 3 change no orbit data, though the call still creates the touch
// handler when there is none yet.
void CameraControl::updateHcData(int32_t kind) {
    auto& hc = cameraViewHandle()->hc();
    if (kind == 1) hc.backData();
    else if (kind == 2) hc.recoveryData();
    else if (kind == 3) hc.clearBackData();
}

const std::shared_ptr<CameraViewHandle>& CameraControl::cameraViewHandle() {
    if (!_cameraViewHandle) {
        // The handler's constructor looks up the main camera, so the orbit is bound to whichever
        // camera exists at this first call and is not rebuilt later.
        _cameraViewHandle = std::make_shared<CameraViewHandle>();
        GlobalVar::v().cameraViewHandle = _cameraViewHandle;
    }
    return _cameraViewHandle;
}

// Changes the camera but not defaultFieldOfView, so in a perspective view the next screenAdapt,
// for example on a resize, replaces the value set here.
void CameraControl::OnCameraFieldOfView(const std::any& payload) {
    auto cam = mainCam();
    auto v = numberOf(payload);
    if (!cam || !v) return;
    // Script-set numbers stay within what a camera can take (clamped before narrowing).
    cam->fieldOfView = static_cast<float>(engine::safe::clampOr(*v, 0.00001, 179.0, 60.0));
}

void CameraControl::OnCameraCullingMask(const std::any& payload) {
    auto cam = mainCam();
    auto v = numberOf(payload);
    // Accepts whole numbers over both the signed and unsigned 32-bit ranges, since a mask may
    // arrive in either form.
    if (!cam || !v || *v != std::floor(*v) || *v < -2147483648.0 || *v > 4294967295.0) return;
    // The step through 64 bits matters: converting a double beyond the int32 range directly is
    // undefined. 4294967295 becomes -1, which has all 32 bits set.
    cam->cullingMask = static_cast<int32_t>(static_cast<int64_t>(*v));
}

void CameraControl::onShowCameraInfo(const std::any& /*payload*/) {
    OperateAlert::show(cameraViewHandle()->hc().getParameter()[2]);
}

void CameraControl::onShowCameraLookAt(const std::any& /*payload*/) {
    const Vector3 p = getCurLookAtPos();
    const std::string text = "<color=#ffffff>x:" + TextValue(p.x).text() + "  y:" + TextValue(p.y).text() +
                             "  z:" + TextValue(p.z).text() + "</color>";
    LogManager::Log({TextValue(text)});
    OperateAlert::show(text);
}

// Restarts the wait before isCheckClosestAuto is turned on again. A positive payload holds it off
// for that long, 0 turns it on at once, and a negative one just cancels the pending timer.
void CameraControl::onAutoToBackReset(const std::any& payload) {
    auto v = numberOf(payload);
    if (!v) return;
    // Cancelling first means a series of touches keeps pushing the reset back, so it comes after
    // the last of them and not once per touch.
    FrameTimerManager::getInstance()->removeCallback(OnTick0::bind<&CameraControl::onAutoToBackTimer>(this));
    // A hold longer than a float can say is the longest one it can.
    const float d = static_cast<float>(engine::safe::clampOr(*v, -1.0, static_cast<double>(FLT_MAX), -1.0));
    if (d > 0) {
        cameraViewHandle()->hc().isCheckClosestAuto = false;
        FrameTimerManager::getInstance()->add("onAutoToBackReset", d,
                                              OnTick0::bind<&CameraControl::onAutoToBackTimer>(this), 1, nullptr, 10);
    } else if (d == 0) {
        _AutoToBackReset();
    }
}

void CameraControl::onAutoToBackTimer(float /*elapsed*/) {
    FrameTimerManager::getInstance()->removeCallback(OnTick0::bind<&CameraControl::onAutoToBackTimer>(this));
    _AutoToBackReset();
}

void CameraControl::_AutoToBackReset() {
    // Set before the event is sent, so listeners already see the automatic check turned on.
    cameraViewHandle()->hc().isCheckClosestAuto = true;
    MsgUtil::callFunc("CAMERA_AUTOTOBACK_RESET");
}
