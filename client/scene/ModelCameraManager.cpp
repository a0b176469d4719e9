/*
 * Loads a camera rig, mounts it under the extra root and plays animator controllers on it to move
 * the model camera. init starts the load, onBundleLoaded requests the rig instance, and onInstance
 * mounts it and sets up the camera; _initState goes from 1 to 3 along the way and clearRes returns
 * it to 0. Controllers come from the same bundle, so changeAniController works only once the rig
 * is there. The callbacks and setters check for missing pieces, since the rig can be absent or
 * only partly found.
 */
#include "scene/ModelCameraManager.h"

#include "actors/AnimationListener.h"
#include "core/ContainerUtil.h"
#include "core/GlobalVar.h"
#include "core/LayerDefine.h"
#include "core/LogManager.h"
#include "core/MsgUtil.h"
#include "engine/AnimatorController.h"
#include "engine/Mathf.h"
#include "engine/SafeMath.h"
#include "engine/Screen.h"
#include "engine/Singletons.h"
#include "platform/DeviceQuality.h"
#include "resources/LoadManager.h"
#include "resources/N3dLoadParam.h"
#include "scene/Scene3DManager.h"
#include "script/views/SceneConfigData.h"
#include "script/views/SceneResConfigData.h"
#include "update/UrlManager.h"

namespace {
constexpr int32_t kModelLayer = 12;  // "UIModelPlayer"

/// The camera on the object, else the first among its descendants (depth first).
std::shared_ptr<engine::Camera> findCamera(engine::SceneObject& o) {
    if (auto c = o.getComponent<engine::Camera>()) return c;
    for (int i = 0; i < o.transform().childCount(); ++i)
        if (auto* ch = o.transform().getChild(i)->sceneObject())
            if (auto c = findCamera(*ch)) return c;
    return nullptr;
}

// Searches like findCamera: the object itself first, then each child's whole subtree in order,
// stopping at the first hit.
std::shared_ptr<engine::Animator> findAnimator(engine::SceneObject& o) {
    if (auto a = o.getComponent<engine::Animator>()) return a;
    for (int i = 0; i < o.transform().childCount(); ++i)
        if (auto* ch = o.transform().getChild(i)->sceneObject())
            if (auto a = findAnimator(*ch)) return a;
    return nullptr;
}
}  // namespace

ModelCameraManager* ModelCameraManager::instance() { return &engine::Singletons::get<ModelCameraManager>(); }

ModelCameraManager::~ModelCameraManager() { endLifetime(); }

bool ModelCameraManager::hasAniController() {
    // peek can give null, so this query answers false when there is no manager and does not create
    // one.
    auto* m = engine::Singletons::peek<ModelCameraManager>();
    return m && m->bAddCamAniController();
}

void ModelCameraManager::init() {
    if (_res) return;
    _initState = 1;
    _url = UrlManager::fixFileSuffix(std::string(MODELCAM_RES));
    MsgUtil::addEventListener("SCREEN_RESIZE", funcDelegate::bind<&ModelCameraManager::onUpdateCamSize>(this));
    // onBundleLoaded resets _url, so the call gets its own copy, which stays valid even if the
    // callback runs during it.
    const std::string url = *_url;
    LoadManager::getInstance()->LoadSceneNexa3d(url, DownCompleteDelegate::bind<&ModelCameraManager::onBundleLoaded>(this),
                                                std::any(), nullptr, nullptr, 50, LoadManager::UNSET, false, false);
}

void ModelCameraManager::onBundleLoaded(LoadRequest* /*lr*/, const std::any& /*param*/) {
    // _url is set only while a load is pending; empty means clearRes cancelled it or the result
    // was already handled.
    if (!_url) return;
    _initState = 2;
    _res = std::dynamic_pointer_cast<N3dLoadParam>(LoadManager::getInstance()->getResource(*_url, CAMERA_NAME));
    _url.reset();
    if (!_res) {
        // Puts the state back to 0 with _res empty, so a later init can start the load again.
        clearRes();
        return;
    }
    _res->getGameObject(CAMERA_NAME, AssetLoadAsyncCallBack::bind<&ModelCameraManager::onInstance>(this), std::any(), -1,
                        true, nullptr, "");
}

void ModelCameraManager::onInstance(const std::shared_ptr<engine::Object>& obj, const std::any& /*param*/) {
    auto go = std::dynamic_pointer_cast<engine::SceneObject>(obj);
    if (!engine::alive(go)) {
        clearRes();
        return;
    }
    // Stored before the root check, so clearRes can hand the instance back even when there is no
    // root to mount it on; the state then stays 2.
    _camAvatar = go;
    auto extra = GlobalVar::extraRoot();
    if (!engine::alive(extra)) {
        LogManager::showLog("GlobalVar.extraRoot: null");
        return;
    }
    _initState = 3;
    auto& tf = go->transform();
    // The local values are set after the parent, so the rig sits exactly at the root's origin with
    // no rotation or scaling of its own.
    tf.setParent(&extra->transform(), false);
    tf.setLocalPosition({0, 0, 0});
    tf.setLocalRotation(engine::Quaternion::identity());
    tf.setLocalScale({1, 1, 1});
    _camAnimator = findAnimator(*go);
    _camAniListener = go->getComponent<AnimationListener>();
    if (!_camAniListener) _camAniListener = go->addComponent<AnimationListener>();
    _camAniListener->onExitCallBack = [] {};
    setUpCamera();
    // Must follow setUpCamera, because the size update returns at once without a camera.
    onUpdateCamSize(std::any());
    GlobalVar::checkExtraRootActive();
}

// Prefers a camera that the rig brings along, and changes only its mask, HDR and quality flags.
// Otherwise it builds a perspective camera on the rig's "camera" node. Without that node there is
// no model camera, and the methods that need one do nothing.
void ModelCameraManager::setUpCamera() {
    auto* dq = DeviceQuality::instance();
    _modelCamera = findCamera(*_camAvatar);
    if (_modelCamera) {
        _modelCamera->allowHDR = true;
        _modelCamera->cullingMask = LayerDefine::getLayerMask(kModelLayer);
        auto* owner = _modelCamera->sceneObject();
        _uacd = owner->getComponent<engine::CameraRenderData>();
        if (!_uacd) _uacd = owner->addComponent<engine::CameraRenderData>();
        _uacd->renderPostProcessing = dq->bEnablePostProcessing();
        _uacd->renderShadows = dq->bRenderShadows();
        return;
    }
    auto holder = ContainerUtil::findBoneTransform(_camAvatar.get(), "camera");
    if (!holder) return;
    auto obj = engine::SceneObject::create("gameObject", holder.get());
    obj->setLayer(holder->layer());
    // The half turn is the same resting rotation that clearAnimation restores.
    obj->transform().setLocalEulerAngles({0, 180, 0});
    _modelCamera = obj->addComponent<engine::Camera>();
    _modelCamera->orthographic = false;
    _modelCamera->allowHDR = true;
    _modelCamera->cullingMask = LayerDefine::getLayerMask(kModelLayer);
    // A starting value; onUpdateCamSize replaces it when the current scene has a configuration
    // row.
    if (auto main = GlobalVar::mainCamera()) _modelCamera->fieldOfView = main->fieldOfView;
    _uacd = obj->addComponent<engine::CameraRenderData>();
    _uacd->renderType = engine::CameraRenderType::Base;
    _uacd->renderPostProcessing = dq->bEnablePostProcessing();
    _uacd->renderShadows = dq->bRenderShadows();
}

// Fits the view to the screen from the scene row's base value, enlarging it on screens narrower
// than defaultAspect so the width still fits. Runs once when the rig is mounted and again on each
// resize event.
void ModelCameraManager::onUpdateCamSize(const std::any& /*payload*/) {
    if (!engine::alive(_camAvatar) || !_modelCamera) return;
    auto cfg = Scene3DManager::instance()->curSceneCfgData();
    if (!cfg) return;
    // A scene row whose view value is not a number, or a screen without size, keeps the view.
    if (_modelCamera->orthographic) {
        const float a = _modelCamera->aspect();
        // Wider screens, and an aspect that is zero or not a number, use factor 1. An aspect half
        // of defaultAspect gives factor 2 and doubles the size.
        const float v = (a > defaultAspect || !(a > 0) ? 1.0f : defaultAspect / a) * cfg->orthographicSize();
        if (engine::safe::finite(v)) _modelCamera->orthographicSize = v;
    } else {
        const float w = static_cast<float>(engine::Screen::width());
        const float hgt = static_cast<float>(engine::Screen::height());
        float h = 1280;
        // Rescales the height to a width of 720. If 1080 x 2400 is narrower than defaultAspect, h
        // = 720 / 1080 * 2400 = 1600, and a base view of 40 becomes 1600 / 1280 * 40 = 50. A zero
        // width or height keeps h at 1280, so the base value is used.
        if (w > 0 && w / hgt < defaultAspect) h = static_cast<float>(engine::Mathf::roundToInt(720.0f / w * hgt));
        const float v = h / 1280.0f * cfg->perFieldOfView();
        if (engine::safe::finite(v)) _modelCamera->fieldOfView = v;
    }
}

// Switches the rig off and on again; it ends up active even if it was inactive before.
void ModelCameraManager::restartRig() {
    if (!engine::alive(_camAvatar)) return;
    _camAvatar->setActive(false);
    _camAvatar->setActive(true);
}

// Switches the rig to the named controller. A null or empty name, a missing rig and a controller
// not found in the bundle all end in clearAnimation, so a failed change also stops the previous
// animation.
void ModelCameraManager::changeAniController(const std::optional<std::string>& name) {
    const bool named = name && !name->empty();
    // Asking for the current controller again only replays it, without another lookup or a change
    // to the camera stack.
    if (named && _curControllerName == name) {
        restartRig();
        return;
    }
    if (named && _res && _camAnimator) {
        auto ctrl = std::dynamic_pointer_cast<engine::AnimatorController>(_res->getObject(*name));
        if (ctrl) {
            if (_modelCamera) {
                auto res = Scene3DManager::instance()->curSceneResCfgData();
                // Scene type 2 takes its own stacking call; other types, and a missing resource
                // row, use the general one.
                if (res && res->sceneType() == 2) GlobalVar::addCamToStack(_modelCamera, 0);
                else GlobalVar::updateCameraStack(_modelCamera, true);
            }
            // Recorded only once the controller is found, because the shortcut above and the
            // action setters treat this name as proof that one is running.
            _curControllerName = name;
            _camAnimator->runtimeAnimatorController = ctrl;
            restartRig();
            GlobalVar::checkExtraRootActive();
            return;
        }
        LogManager::showLog("modelCamera change controller fail:" + *name);
    }
    clearAnimation();
}

// Returns the camera to its resting pose and drops the controller but keeps the rig loaded, so
// another controller can be set without a new load.
void ModelCameraManager::clearAnimation() {
    _curControllerName.reset();
    setCamInfo(0, 0, 0, 0, 180, 0);
    if (_modelCamera) GlobalVar::updateCameraStack(_modelCamera, false);
    if (_camAnimator) _camAnimator->runtimeAnimatorController.reset();
    GlobalVar::checkExtraRootActive();
}

void ModelCameraManager::setAction(int32_t value) {
    if (!_camAnimator) return LogManager::showLog("modelCamera setAction fail: _camAnimator == null");
    // The animator exists as soon as the rig is mounted, so the controller name is tested as well.
    if (!_curControllerName) return LogManager::showLog("modelCamera setAction fail: _curControllerName == null");
    _camAnimator->setInteger("action", value);
}

void ModelCameraManager::setActionName(const std::string& state) {
    if (!_camAnimator) return LogManager::showLog("modelCamera setActionName fail: _camAnimator == null");
    if (!_curControllerName) return LogManager::showLog("modelCamera setActionName fail: _curControllerName == null");
    _camAnimator->crossFade(state, 0.2f);
}

void ModelCameraManager::setCamInfo(float px, float py, float pz, float rx, float ry, float rz) {
    if (!_modelCamera || !_modelCamera->sceneObject()) return;
    // One non-finite number refuses the whole change, so position and rotation are never applied
    // halfway.
    if (!engine::safe::finiteOrLogged("ModelCameraManager.setCamInfo", px, py, pz, rx, ry, rz)) return;
    auto& tf = _modelCamera->sceneObject()->transform();
    tf.setLocalPosition({px, py, pz});
    tf.setLocalEulerAngles({rx, ry, rz});
}

void ModelCameraManager::setRenderShadow(bool val) {
    // A value given before the camera exists is dropped; setUpCamera then takes the setting from
    // DeviceQuality.
    if (_uacd) _uacd->renderShadows = val;
}

void ModelCameraManager::setRenderPostProcessing(bool val) {
    if (_uacd) _uacd->renderPostProcessing = val;
}

void ModelCameraManager::dispose() {
    clearRes();
    // Checked after clearRes, when the rig has already been given up.
    GlobalVar::checkExtraRootActive();
}

// Takes down whatever stage the load has reached: a pending bundle request, a pending instance or
// a mounted rig. Each part is tested first, so it can also run from the failure paths of the
// callbacks.
void ModelCameraManager::clearRes() {
    _initState = 0;
    auto* lm = LoadManager::getInstance();
    if (_url) {
        // The delegate is bound again with the same method and object as in init, so that it
        // identifies the request to remove.
        lm->removeLoad(*_url, DownCompleteDelegate::bind<&ModelCameraManager::onBundleLoaded>(this));
        _url.reset();
    }
    if (_camAniListener) {
        // Cleared before the instance goes back, so the listener no longer calls into this use of
        // the rig.
        _camAniListener->onExitCallBack = nullptr;
        _camAniListener.reset();
    }
    if (_res) {
        _res->removeLoadAssetCallFun(CAMERA_NAME, AssetLoadAsyncCallBack::bind<&ModelCameraManager::onInstance>(this));
        // Needs _res and _camAvatar still set, which is why the pointers are reset only
        // afterwards.
        lm->returnResource(_res, CAMERA_NAME, CAMERA_NAME, _camAvatar, true);
    }
    _camAvatar.reset();
    _camAnimator.reset();
    _modelCamera.reset();
    _uacd.reset();
    _res.reset();
}
