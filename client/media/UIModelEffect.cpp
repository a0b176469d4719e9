/*
 * Draws one loaded model through a private camera into a temporary render texture. An address and
 * model name pass through setFullUrl to the loader; onBundleLoaded takes the resource and asks it
 * for the instance, and onInstance places that under the slot root, fills unset view settings from
 * the configuration record, builds the camera and applies the action and facing asked for so far.
 * What callers set before the model arrives therefore waits in fields. release undoes a load but
 * keeps slot, camera and texture for the next model, while dispose ends the view for good.
 */
#include "media/UIModelEffect.h"

#include <charconv>

#include "actors/AnimationListener.h"
#include "battle/EffectUitl.h"
#include "core/LogManager.h"
#include "engine/Animation.h"
#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/LayerMask.h"
#include "engine/Quaternion.h"
#include "engine/RenderTexture.h"
#include "engine/SceneObject.h"
#include "media/FindInTree.h"
#include "media/UIModelEffectData.h"
#include "resources/LoadManager.h"
#include "resources/N3dLoadParam.h"
#include "ui/widgets/UICreate.h"
#include "ui/widgets/UIRTController.h"
#include "update/UrlManager.h"

// Index 23 is column 3 of row 2 and gives (6000, 4000, 0). A negative index is taken as 0 and so
// lands on the place of slot 0.
engine::Vector3 UIModelEffect::slotPosition(int32_t index) {
    const int32_t i = index < 0 ? 0 : index;
    return {static_cast<float>(i % 10) * kSlotSpacing, static_cast<float>(i / 10) * kSlotSpacing, 0};
}

UIModelEffect::UIModelEffect(int32_t index) {
    const auto p = slotPosition(index);
    _root = UICreate::createGameObject(UIRTController::Instance()->rtRoot().get(), p.x, p.y, p.z);
    _root->setLayer(kLayer);
}

// dispose sets the flag and empties the pointer, so the texture is not given back a second time
// here.
UIModelEffect::~UIModelEffect() {
    // Disposal is the controller's; a view dropped without it still gives its texture back.
    if (!_isDispose && _renderTexture) engine::RenderTexture::ReleaseTemporary(_renderTexture);
}

bool UIModelEffect::hasConfig() const { return _data && _data->hasConfig(); }

void UIModelEffect::setData(const std::shared_ptr<UIModelEffectData>& data) {
    // The record is kept even when it has no row, because its callbacks are still called; only a
    // configured one starts a load.
    _data = data;
    if (_data && _data->hasConfig()) setUrl(_data->url(), _data->modelName());
}

void UIModelEffect::setUrl(const std::string& url, const std::string& modelName) {
    if (url.empty()) return;
    setFullUrl(UrlManager::fixFileSuffix(url), modelName);
}

void UIModelEffect::setFullUrl(const std::string& url, const std::string& modelName) {
    if (_isDispose || url.empty() || modelName.empty()) return;
    // Asking again for the current pair does not restart it. A load that failed through
    // onBundleError has cleared _url, so the same pair can then be tried anew.
    if (url == _url && modelName == _modelName) return;
    // Must come before the new names are stored: release cancels and returns by the old _url and
    // _modelName.
    release();
    _url = url;
    _modelName = modelName;
    _isLoaded = false;
    _root->setName(modelName);
    const auto done = DownCompleteDelegate::bind<&UIModelEffect::onBundleLoaded>(this);
    // The loader may answer inside the call. If the count was 4 and is 5 afterwards, the answer
    // has been handled, whatever the return value; still 4 with false means the load was refused.
    // The address check below spares a newer load that a callback may have started.
    const uint64_t before = _answers;
    // Holds the view alive while callbacks run, as they may drop the last outside reference. lock
    // gives an empty pointer instead of throwing when no shared_ptr owns the view.
    auto keep = weak_from_this().lock();
    const bool ok = LoadManager::getInstance()->LoadSceneNexa3d(
        _url, done, std::any(), ErrorDelegate::bind<&UIModelEffect::onBundleError>(this), nullptr, 50, 30, false,
        false);
    // A url the loader refuses gets no answer: it counts as a failed load.
    if (!ok && _answers == before && _url == url) onBundleError(nullptr, std::any());
}

void UIModelEffect::onBundleLoaded(LoadRequest* req, const std::any&) {
    // Counted before any early return, since setFullUrl relies on each answer being seen.
    ++_answers;
    auto keep = weak_from_this().lock();
    auto* lm = LoadManager::getInstance();
    if (_isDispose) {
        release();
        return;
    }
    // Taken under kHolder, the same holder name under which release gives it back.
    auto lp = req ? lm->getResource(req, kHolder) : lm->getResource(_url, kHolder);
    _res = std::dynamic_pointer_cast<N3dLoadParam>(lp);
    // A resource of another type fails the cast but has already been taken, so it is returned at
    // once.
    if (lp && !_res) lm->returnResource(lp, kHolder, false);
    if (!_res) {
        LogManager::LogError("UIModelEffect: no model bundle " + _url, false);
        return;
    }
    _res->getGameObject(_modelName, AssetLoadAsyncCallBack::bind<&UIModelEffect::onInstance>(this), std::any(), -1,
                        true, nullptr, "");
}

void UIModelEffect::onBundleError(LoadRequest*, const std::any&) {
    ++_answers;
    auto keep = weak_from_this().lock();
    // Clears _url as well, which lets the same address be requested again.
    release();
}

void UIModelEffect::onInstance(const std::shared_ptr<engine::Object>& obj, const std::any&) {
    auto keep = weak_from_this().lock();
    auto go = std::dynamic_pointer_cast<engine::SceneObject>(obj);
    // _avatar is still unset here, so release returns the bundle without an instance.
    if (_isDispose || !go || go->isDestroyed()) {
        release();
        return;
    }
    _avatar = go;
    // Read before transLayer changes it; release puts the model back on this layer before handing
    // it over.
    _orginLayer = go->layer();
    auto& t = go->transform();
    t.setParent(&_root->transform(), false);
    t.setLocalScale({1, 1, 1});
    t.setLocalPosition({0, 0, 0});
    EffectUitl::transLayer(go.get(), kLayer);
    go->setActive(_bActive);

    // Without a row of its own the view borrows the settings of the "default" record. Callbacks
    // still go to _data only.
    std::shared_ptr<UIModelEffectData> settings =
        hasConfig() ? _data : UIRTController::Instance()->getData("default");
    if (settings) {
        // Values chosen by a caller win over the record. The size is taken only if neither side
        // was set, and the four lens values go together, with a field of view of -1 as the mark
        // for unset.
        if (_rtWidth < 1 && _rtHeight < 1) setRTSize(settings->width(), settings->height());
        if (!_camPos) _camPos = settings->camPos();
        if (!_camRot) _camRot = settings->camRot();
        if (!_camColor) setCamColor(settings->camColor());
        if (_camFieldOfView == -1) {
            _camFieldOfView = settings->camFieldView();
            _camNearClipView = static_cast<float>(settings->camNearClipView());
            _camFarClipView = static_cast<float>(settings->camFarClipView());
            _isOrthographic = settings->isOthorgraphic();
        }
    }
    // Built after the settings are filled in, because the camera copies the fields on creation.
    // For a later model the camera exists already and this does nothing.
    createCamera();
    if (_act != -1) setAction(_act, _endAction);
    if (!_actName.empty()) setActionName(_actName, _endActName);
    // -1 marks a facing nobody chose; any other angle set before the load is kept.
    if (_direction == -1 && settings) _direction = static_cast<float>(settings->direction());
    setRot(_direction);
    _isLoaded = true;
    updateCamEnable();
    // Called last, so users find the model placed, the view marked as loaded and the camera state
    // up to date.
    if (_data) _data->loadedCallBack();
}

void UIModelEffect::createCamera() {
    if (_uiCamObj) return;
    _uiCamObj = engine::SceneObject::create("uiEffectCam", _root.get());
    auto& t = _uiCamObj->transform();
    t.setLocalPosition(_camPos.value_or(engine::Vector3{0, 0, 0}));
    t.setLocalEulerAngles(_camRot.value_or(engine::Vector3{0, 0, 0}));
    _uiCam = _uiCamObj->addComponent<engine::Camera>();
    applyCamField(*_uiCam, _camFieldOfView, _camNearClipView, _camFarClipView, _isOrthographic);
    _uiCam->clearFlags = engine::CameraClearFlags::SolidColor;
    _uiCam->backgroundColor = _camColor.value_or(engine::Color{0, 0, 0, 0});
    _uiCam->cullingMask = engine::LayerMask::getMask({"UIModelEff"});
    // May still be null; setRTSize hands the camera its texture later, and until then
    // updateCamEnable keeps the camera off.
    _uiCam->targetTexture = _renderTexture;
    _uiCamObj->addComponent<engine::CameraRenderData>()->rendererIndex = 3;
    updateCamEnable();
}

// Has to be called after each change to the enabled flag, the model or the texture, as the camera
// state is not derived anywhere else.
void UIModelEffect::updateCamEnable() {
    if (_uiCam) _uiCam->enabled = _bActive && _avatar && _renderTexture;
}

void UIModelEffect::setRTSize(int32_t width, int32_t height) {
    if (_isDispose || (width == _rtWidth && height == _rtHeight)) return;
    _rtWidth = width;
    _rtHeight = height;
    auto rt = engine::RenderTexture::GetTemporary(width, height, 0);
    // The camera moves to the new texture before the old one is released, so it never targets a
    // texture that has been given back.
    if (_uiCam) _uiCam->targetTexture = rt;
    if (_renderTexture) engine::RenderTexture::ReleaseTemporary(_renderTexture);
    _renderTexture = rt;
    updateCamEnable();
}

void UIModelEffect::setCamPos(float px, float py, float pz) {
    // Stored first, so a position set before the camera exists is picked up by createCamera.
    _camPos = engine::Vector3{px, py, pz};
    if (_uiCamObj) _uiCamObj->transform().setLocalPosition(*_camPos);
}

void UIModelEffect::setCamRot(float rx, float ry, float rz) {
    _camRot = engine::Vector3{rx, ry, rz};
    if (_uiCamObj) _uiCamObj->transform().setLocalEulerAngles(*_camRot);
}

// "4278255360" is 0xFF00FF00: alpha 255, red 0, green 255, blue 0, thus opaque green. "16711680"
// is 0x00FF0000, red with alpha 0. The unsigned parse refuses a minus sign and values above
// 4294967295, and the end check refuses trailing characters as in "12ab".
engine::Color UIModelEffect::parseColor(const std::string& text) {
    uint32_t v = 0;
    const char* b = text.data();
    const char* e = b + text.size();
    auto [end, ec] = std::from_chars(b, e, v, 10);
    if (text.empty() || ec != std::errc() || end != e) return {0, 0, 0, 0};
    return {static_cast<float>((v >> 16) & 255u) / 255.0f, static_cast<float>((v >> 8) & 255u) / 255.0f,
            static_cast<float>(v & 255u) / 255.0f, static_cast<float>(v >> 24) / 255.0f};
}

void UIModelEffect::setCamColor(const std::string& text) { _camColor = parseColor(text); }

void UIModelEffect::setCamField(float fieldView, float nearClip, float farClip, bool isOrtho) {
    _camFieldOfView = fieldView;
    _camNearClipView = nearClip;
    _camFarClipView = farClip;
    _isOrthographic = isOrtho;
    if (_uiCam) applyCamField(*_uiCam, fieldView, nearClip, farClip, isOrtho);
}

void UIModelEffect::applyCamField(engine::Camera& cam, float fieldView, float nearClip, float farClip, bool isOrtho) {
    cam.orthographic = isOrtho;
    cam.orthographicSize = fieldView;
    cam.fieldOfView = fieldView;
    cam.nearClipPlane = nearClip;
    cam.farClipPlane = farClip;
}

void UIModelEffect::setRot(float angle) {
    // Kept for a model that arrives later; the turn is about the vertical axis only.
    _direction = angle;
    if (_avatar) _avatar->transform().setLocalEulerAngles({0, angle, 0});
}

void UIModelEffect::prepareAniHooks() {
    // Hooks each model once. Without a model there is nothing to hook, and release empties
    // _aniListener so that the next model is searched again.
    if (!_avatar || _aniListener) return;
    _aniListener = _avatar->getComponent<AnimationListener>();
    if (!_aniListener) _aniListener = _avatar->addComponent<AnimationListener>();
    // The view owns the listener, so a shared pointer in its callbacks would form a cycle and keep
    // both alive. Once the view is gone the lock fails and the callbacks do nothing.
    std::weak_ptr<UIModelEffect> self = weak_from_this();
    _aniListener->onExitCallBack = [self] {
        if (auto s = self.lock()) s->onAniExit();
    };
    _aniListener->onAttackCallBack = [self] {
        if (auto s = self.lock()) s->onAniAttack();
    };
    _animation = findInTree<engine::Animation>(_avatar.get());
    _animator = findInTree<engine::Animator>(_avatar.get());
}

void UIModelEffect::setAction(int32_t val, int32_t endAct) {
    // Remembered even without a model; onInstance calls this again with the stored pair.
    _act = val;
    _endAction = endAct;
    prepareAniHooks();
    if (_animator) _animator->setInteger("action", val);
}

void UIModelEffect::setActionName(const std::string& actName, const std::string& endActName) {
    _actName = actName;
    _endActName = endActName;
    prepareAniHooks();
    if (_animator) _animator->play(actName, 0, 0);
    if (_animation) {
        // Rewinding and sampling apply the first pose at once, before playback takes over.
        _animation->setTime(actName, 0);
        _animation->sample();
        _animation->play(actName);
    }
}

void UIModelEffect::onAniAttack() {
    if (_data) _data->aniAttackedCallBack(_act, _actName);
}

void UIModelEffect::onAniExit() {
    // The follow-up action and the users' callbacks may let go of the view while this still runs.
    auto keep = shared_from_this();
    // Copied because the follow-up overwrites both. With action 3 and end action 0, setAction(0,
    // 0) runs first and users are still told that 3 ended.
    const int32_t endedAct = _act;
    const std::string endedName = _actName;
    // A named follow-up wins over a numbered one and is used once: after it starts there is no
    // further name. A negative _endAction means that nothing follows.
    if (!_endActName.empty()) {
        const std::string next = _endActName;
        _endActName.clear();
        setActionName(next);
    } else if (_endAction >= 0) {
        setAction(_endAction, 0);
    }
    if (_data) _data->aniCompleteCallBack(endedAct, endedName);
}

void UIModelEffect::setEnable(bool value) {
    if (value == _bActive) return;
    _bActive = value;
    updateCamEnable();
    if (_avatar) _avatar->setActive(value);
}

void UIModelEffect::release() {
    auto* lm = LoadManager::getInstance();
    if (_res) {
        if (_avatar && _orginLayer != -1) EffectUitl::transLayer(_avatar.get(), _orginLayer);
        _orginLayer = -1;
        if (!_modelName.empty())
            _res->removeLoadAssetCallFun(_modelName, AssetLoadAsyncCallBack::bind<&UIModelEffect::onInstance>(this));
        // Detached before the model goes back, so its later animation events no longer reach this
        // view.
        if (_aniListener) _aniListener->clean();
        _aniListener.reset();
        // Moved out first, so the fields are already empty when the loader is called and nothing
        // can be returned twice.
        auto res = std::move(_res);
        auto avatar = std::move(_avatar);
        if (!_modelName.empty() && avatar)
            lm->returnResource(std::static_pointer_cast<LoadParam>(res), kHolder, _modelName, avatar, false);
        else
            lm->returnResource(std::static_pointer_cast<LoadParam>(res), kHolder, false);
        _animator.reset();
        _animation.reset();
        _modelName.clear();
        updateCamEnable();
    }
    // Outside the block above, because a download may be pending while no resource has been taken
    // yet.
    if (!_url.empty()) {
        lm->removeLoad(_url, DownCompleteDelegate::bind<&UIModelEffect::onBundleLoaded>(this));
        _url.clear();
    }
    removeHangerEff();
}

void UIModelEffect::dispose() {
    if (_isDispose) return;
    // Set before release, so a load answer or a new setFullUrl that arrives during the teardown is
    // turned away.
    _isDispose = true;
    _data.reset();
    if (_aniListener) _aniListener->clean();
    release();
    if (_uiCam) {
        // The camera lets go of the texture before it is released below.
        _uiCam->targetTexture.reset();
        if (_uiCamObj)
            if (auto d = _uiCamObj->getComponent<engine::CameraRenderData>()) engine::SceneObject::destroy(d.get());
        engine::SceneObject::destroy(_uiCam.get());
        _uiCam.reset();
    }
    if (_renderTexture) engine::RenderTexture::ReleaseTemporary(_renderTexture);
    _renderTexture.reset();
    if (_uiCamObj) engine::SceneObject::destroy(_uiCamObj.get());
    _uiCamObj.reset();
    if (_root) engine::SceneObject::destroy(_root.get());
    endLifetime();
}

void UIModelEffect::addHangerEff(const std::string& effName) {
    // If replay finds the effect and restarts it, no second one of the same name is created.
    if (effName.empty() || _effects.replay(effName)) return;
    _effects.create(effName, _root.get(), _avatar.get(), kLayer);
}

void UIModelEffect::removeHangerEff(const std::string& effName) { _effects.remove(effName); }

void UIModelEffect::removeHangerEff() { _effects.clear(true); }
