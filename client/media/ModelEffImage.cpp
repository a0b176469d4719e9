/*
 * Connects two widgets to model rendering: one borrows a view from the render-texture registry,
 * the other owns its camera and texture. In the first, bind() gives back the old view and asks for
 * a new one, and onLoaded() puts the texture on the image, replays the stored action and then runs
 * the scripts. Camera settings are stored on the widget as well as sent to the view, so setUrl()
 * can hand them to a view obtained later. A view must go back with the same id field and callbacks
 * it was requested with. Both widgets pick their material through ModelImageShader.
 */
#include "media/ModelEffImage.h"

#include <cmath>

#include "core/CommonUtil.h"
#include "core/FrameTimerManager.h"
#include "engine/Camera.h"
#include "engine/Image.h"
#include "engine/LayerMask.h"
#include "engine/Material.h"
#include "engine/RenderTexture.h"
#include "engine/Shader.h"
#include "engine/SafeMath.h"
#include "luabind/Contained.h"
#include "media/UIModelEffect.h"
#include "resources/LoadManager.h"
#include "resources/ShaderMananger.h"
#include "ui/widgets/UICreate.h"
#include "ui/widgets/UIRTController.h"

namespace {
// apply() catches this name before any shader lookup and uses the shared material, which own_
// never holds and clear() therefore never destroys.
constexpr const char* kNoAlpha = "Default No-Alpha";

std::shared_ptr<engine::RawImage> addGraphic(engine::SceneObject* content) {
    auto raw = content->addComponent<engine::RawImage>();
    raw->raycastTarget = false;
    return raw;
}
}  // namespace

// ---------------------------------------------------------------------------------------
// Shader of the graphic

void ModelImageShader::set(SimpleComponent& w, engine::RawImage* raw, const std::string& name) {
    // A repeated name does nothing, even after clear(), because clear() leaves name_ alone. Call
    // forget() as well when the same name must take effect again.
    if (name == name_) return;
    name_ = name;
    owner_ = &w;
    raw_ = raw;
    if (name.empty()) {
        clear(raw);
        return;
    }
    if (ShaderMananger::getInstance()->initState() < 2) {
        // One request serves every name set while it runs. With "A" and then "B" set during the
        // load, the answer applies "B", because apply() reads name_ at that moment. The flag is
        // raised before the request so that an answer arriving inside the call can still lower it.
        if (waiting_) return;
        waiting_ = true;
        LoadManager::getInstance()->LoadShader("/shader/shader.ab",
                                               DownCompleteDelegate::bind<&ModelImageShader::onShaderLoaded>(this),
                                               std::any(), nullptr, nullptr, 300, 60, false, false);
        return;
    }
    apply();
}

void ModelImageShader::onShaderLoaded(LoadRequest*, const std::any&) {
    waiting_ = false;
    if (ShaderMananger::getInstance()->initState() == 0) ShaderMananger::init();
    // The flag is already lowered here, so a later set() can request again even when this answer
    // is dropped. The owner is checked before raw_ is touched, because a disposed or pooled widget
    // must not receive a material.
    if (!owner_ || owner_->isPoolDispose() || owner_->isReturnToPool()) return;
    apply();
}

void ModelImageShader::apply() {
    if (!raw_ || name_.empty()) return;
    if (name_ == kNoAlpha) {
        if (auto m = ShaderMananger::getInstance()->modelEffMat()) raw_->setMaterial(m);
        return;
    }
    // The manager's shaders come first and the engine's lookup by name is the fallback. If neither
    // knows the name, the image keeps the material it has.
    auto shader = ShaderMananger::getInstance()->getShader(name_);
    if (!shader) shader = engine::Shader::find(name_);
    if (!shader) return;
    // Shaders are compared by name, so a material already on the wanted shader stays and no new
    // one is made.
    const auto& cur = raw_->material();
    if (cur && cur->shader() && cur->shader()->name() == shader->name()) return;
    // The old material is destroyed only after the image has the new one, so the image never
    // points at a destroyed material.
    auto old = std::move(own_);
    own_ = std::make_shared<engine::Material>(shader);
    raw_->setMaterial(own_);
    if (old) old->destroy();
}

// Detaches the material before destroying it. Only a material made by apply() is destroyed here;
// the shared one is merely taken off the image.
void ModelImageShader::clear(engine::RawImage* raw) {
    if (raw) raw->setMaterial(nullptr);
    if (own_) own_->destroy();
    own_.reset();
}

// ---------------------------------------------------------------------------------------
// Model view image

ModelEffImage::ModelEffImage(engine::SceneObject* parent) : SimpleComponent(parent) { buildShowItem(); }

// The cast relies on _component being the graphic made by addGraphic(). A null component gives
// null, which is why callers test the result.
engine::RawImage* ModelEffImage::rawImage() const { return static_cast<engine::RawImage*>(_component.get()); }

void ModelEffImage::buildShowItem() {
    UIComponent::buildShowItem();
    if (!content) return;
    content->setName("ModelEffImage");
    if (!_component) {
        _component = addGraphic(content.get());
        setPivot(UIUtils::Center);
    }
    updateVisibility();
}

// The state is worked out only when this is called, so code that changes the active flag, the view
// or its loaded state must call it afterwards.
void ModelEffImage::updateVisibility() {
    if (content && !content->isDestroyed()) content->setActive(_isActive && _uiModelEff && _uiModelEff->isLoaded());
}

void ModelEffImage::setEnable(bool value) {
    _isActive = value;
    updateVisibility();
}

bool ModelEffImage::bind(const std::string& id) {
    if (id.empty() || id == _modelEffId) return false;
    // Clearing also empties _modelEffId, so the new id has to be stored after it.
    clearModelEff(false);
    _modelEffId = id;
    _uiModelEff = UIRTController::Instance()->getModelEffByUrl(id, loadCb(), attackCb(), completeCb(), isShareEffCam,
                                                               _generateId);
    // A view that is loaded already is shown at once instead of waiting for its load callback.
    if (_uiModelEff && _uiModelEff->isLoaded()) onLoaded();
    return true;
}

void ModelEffImage::setModelEffId(const std::string& id) { bind(id); }

void ModelEffImage::setUrl(const std::string& url, const std::string& modelName) {
    // bind() may run onLoaded() and with it scripts that drop this widget. The lock keeps it alive
    // to the end, and _uiModelEff is tested again because a script may have cleared it.
    auto keep = weak_from_this().lock();
    if (!bind(modelName) || !_uiModelEff || _uiModelEff->hasConfig()) return;
    // The view is looked up by modelName, so a call with the name already held never gets this
    // far, even with another url. The local pointer keeps the view through the calls below, and
    // the url goes last so that the view has its settings before it is told what to load.
    auto v = _uiModelEff;
    v->setDirection(_dir);
    if (!_camColor.empty()) v->setCamColor(_camColor);
    if (_rtSize)
        v->setRTSize(engine::safe::toIntClamped<int32_t>(_rtSize->x), engine::safe::toIntClamped<int32_t>(_rtSize->y));
    if (_camPos) v->setCamPos(_camPos->x, _camPos->y, _camPos->z);
    if (_camRot) v->setCamRot(_camRot->x, _camRot->y, _camRot->z);
    // The w component carries the orthographic flag: setCamField() stores exactly 1 or 0, so
    // comparing with 1 is exact.
    if (_camView) v->setCamField(_camView->x, _camView->y, _camView->z, _camView->w == 1);
    v->setUrl(url, modelName);
}

void ModelEffImage::clearModelEff(bool) {
    _modelEffId.clear();
    if (!_uiModelEff) return;
    // The image lets go of the texture before the view goes back to the registry, since the
    // registry may give that texture to another user.
    if (auto* raw = rawImage()) raw->setTexture(nullptr);
    UIRTController::Instance()->returnRt(_generateId, loadCb(), attackCb(), completeCb());
    _uiModelEff.reset();
    updateVisibility();
}

void ModelEffImage::onLoaded() {
    if (!_uiModelEff || !content || content->isDestroyed()) return;
    auto keep = weak_from_this().lock();
    const auto& tex = _uiModelEff->renderTexture();
    if (auto* raw = rawImage()) {
        if (tex) tex->wrapMode = engine::TextureWrapMode::Clamp;
        raw->setTexture(tex);
        raw->setUVRect(imgRect);
        raw->setColor(_color);
    }
    int32_t w = _w, h = _h;
    // The texture's size is used on request or when both sides are 0. With a 512 x 512 texture, 0
    // x 0 becomes 512 x 512, while 200 x 0 stays as it is unless _resetBgSize is set.
    if (tex && (_resetBgSize || (w == 0 && h == 0))) {
        w = tex->width();
        h = tex->height();
    }
    SetDimensions(w, h);
    // Actions set before the load are replayed here; -1 and an empty name mean that none was set.
    if (_act != -1) _uiModelEff->setAction(_act, _endAction);
    if (!_actName.empty()) _uiModelEff->setActionName(_actName, _endActName);
    updateVisibility();
    // The loop runs over a copy, so a script may add or remove callbacks while it is being called.
    // Visibility is updated first, so scripts find the content in its final state.
    const auto scripts = loadCompleteLuaList;
    for (auto& r : scripts)
        if (r->fun)
            luabind::contained("ModelEffImage load callback",
                               [&] { r->fun->call(r->table.get(), std::any(content.get())); });
}

void ModelEffImage::onAniAttacked(int32_t act, const std::string& actName) {
    auto keep = weak_from_this().lock();
    // Copied for the same reason as in onLoaded(): a callback may change the list it is called
    // from.
    const auto scripts = aniAttackedLuaList;
    for (auto& r : scripts)
        if (r->fun)
            luabind::contained("ModelEffImage attack callback",
                               [&] { r->fun->callArgs(r->table.get(), std::any(act), std::any(actName)); });
}

void ModelEffImage::onAniComplete(int32_t act, const std::string& actName) {
    auto keep = weak_from_this().lock();
    const auto scripts = aniCompleteLuaList;
    for (auto& r : scripts)
        if (r->fun)
            luabind::contained("ModelEffImage animation end callback",
                               [&] { r->fun->callArgs(r->table.get(), std::any(act), std::any(actName)); });
}

// The values are kept even when no view is loaded, and onLoaded() sends them later. A loaded view
// gets them at once.
void ModelEffImage::setAction(int32_t val, int32_t endAct) {
    _act = val;
    _endAction = endAct;
    if (_uiModelEff && _uiModelEff->isLoaded()) _uiModelEff->setAction(val, endAct);
}

void ModelEffImage::setActionName(const std::string& actName, const std::string& endActName) {
    _actName = actName;
    _endActName = endActName;
    if (_uiModelEff && _uiModelEff->isLoaded()) _uiModelEff->setActionName(actName, endActName);
}

void ModelEffImage::setUVRect(const engine::Vector4& v) {
    // The last two components swap places: (0, 0, 1, 0.5) gives a rectangle 0.5 wide and 1 high.
    // It is kept because onLoaded() applies it again with each new texture.
    imgRect = {v.x, v.y, v.w, v.z};
    if (auto* raw = rawImage()) raw->setUVRect(imgRect);
}

void ModelEffImage::setShader(const std::string& name) { shader_.set(*this, rawImage(), name); }

void ModelEffImage::setModelEffEnable(bool value) {
    // Nothing is stored here, so a call without a view, or while the widget is inactive, has no
    // later effect.
    if (_isActive && _uiModelEff) _uiModelEff->setEnable(value);
}

void ModelEffImage::setModelEffDir(float dir) {
    // Kept for setUrl(), which passes it to a new view; setModelEffId() does not. The camera
    // setters below work the same way.
    _dir = dir;
    if (_uiModelEff) _uiModelEff->setDirection(dir);
}

void ModelEffImage::setCamColor(const std::string& text) {
    _camColor = text;
    if (_uiModelEff) _uiModelEff->setCamColor(text);
}

void ModelEffImage::setRTSize(float w, float h) {
    _rtSize = engine::Vector2{w, h};
    if (!_uiModelEff) return;
    // The sizes arrive as floats and are clamped into the int32 range, because casting an
    // out-of-range float is undefined.
    _uiModelEff->setRTSize(engine::safe::toIntClamped<int32_t>(w), engine::safe::toIntClamped<int32_t>(h));
    // The old texture may already serve another view: show the new one.
    if (_uiModelEff->isLoaded())
        if (auto* raw = rawImage()) raw->setTexture(_uiModelEff->renderTexture());
}

void ModelEffImage::setCamPos(float px, float py, float pz) {
    _camPos = engine::Vector3{px, py, pz};
    if (_uiModelEff) _uiModelEff->setCamPos(px, py, pz);
}

void ModelEffImage::setCamRot(float rx, float ry, float rz) {
    _camRot = engine::Vector3{rx, ry, rz};
    if (_uiModelEff) _uiModelEff->setCamRot(rx, ry, rz);
}

void ModelEffImage::setCamField(float fieldView, float nearClip, float farClip, bool isOrtho) {
    _camView = engine::Vector4{fieldView, nearClip, farClip, isOrtho ? 1.0f : 0.0f};
    if (_uiModelEff) _uiModelEff->setCamField(fieldView, nearClip, farClip, isOrtho);
}

void ModelEffImage::showLight(float intensity) {
    // The flag pairs one showLight() with one hideLight() on the registry for this widget. A
    // second call with another intensity changes nothing until the light has been hidden.
    if (_bshowLight) return;
    _bshowLight = true;
    UIRTController::Instance()->showLight(intensity);
}

void ModelEffImage::hideLight() {
    if (!_bshowLight) return;
    _bshowLight = false;
    UIRTController::Instance()->hideLight();
}

void ModelEffImage::addHangerEff(const std::string& name) {
    // Unlike actions, effect names are not remembered: before the view is loaded the call is
    // dropped.
    if (_uiModelEff && _uiModelEff->isLoaded()) _uiModelEff->addHangerEff(name);
}

void ModelEffImage::removeHangerEff(const std::string& name) {
    if (_uiModelEff && _uiModelEff->isLoaded()) _uiModelEff->removeHangerEff(name);
}

void ModelEffImage::removeHangerEff() {
    if (_uiModelEff && _uiModelEff->isLoaded()) _uiModelEff->removeHangerEff();
}

void ModelEffImage::setCanRot(bool v) {
    _canRot = v;
    // Turning rotation off leaves the listener in place; onPress() then takes the base class path.
    if (v) checkListener(true);
}

void ModelEffImage::onPress(engine::PointerEventData* e, bool state) {
    if (!_canRot) {
        SimpleComponent::onPress(e, state);
        return;
    }
    if (isDispose || !_mouseEnable) return;
    auto* timers = FrameTimerManager::getInstance();
    const OnTick0 tick = OnTick0::bind<&ModelEffImage::onDragTick>(this);
    if (state) {
        // Recorded even without a view, so that the release below can still tell a click from a
        // drag.
        startMousePos = CommonUtil::mousePositionX();
        if (!_uiModelEff) return;
        startDir = _uiModelEff->direction();
        timers->add(kDragTimer, 0.01f, tick, -1, nullptr, 10);
        return;
    }
    // The timer is removed by an equal delegate, bound to the same method and object, so pooling
    // and disposal can build their own and remove it too.
    timers->removeCallback(tick);
    // A drag shorter than 2 counts as a click: pressing at 300 and releasing at 301 clicks,
    // releasing at 302 does not. The lock holds the widget through both calls, as the first
    // handler may drop it.
    if (std::fabs(CommonUtil::mousePositionX() - startMousePos) < 2) {
        auto keep = weak_from_this().lock();
        callUIItemClick(e);
        callUIItemMouseUp(e);
    }
}

void ModelEffImage::onDragTick(float) {
    // The angle is worked out from the press position, not from the last tick, so errors do not
    // add up. With a start direction of 90 and the mouse moved from 300 to 340, it becomes 50.
    // _dir keeps the value last set by setModelEffDir().
    if (_uiModelEff) _uiModelEff->setDirection(startDir - (CommonUtil::mousePositionX() - startMousePos));
}

// Stops the next use of a pooled widget from passing old camera settings to its view. The emptied
// optionals make setUrl() skip those calls, while the direction is still sent, as 0.
void ModelEffImage::forgetSettings() {
    _dir = 0;
    _camColor.clear();
    _rtSize.reset();
    _camPos.reset();
    _camRot.reset();
    _camView.reset();
}

void ModelEffImage::doWhenReturnPool() {
    if (_isReturnToPool) return;
    auto keep = weak_from_this().lock();
    SimpleComponent::doWhenReturnPool();
    imgRect = {0, 0, 1, 1};
    if (auto* raw = rawImage()) raw->setUVRect(imgRect);
    isShareEffCam = true;
    FrameTimerManager::getInstance()->removeCallback(OnTick0::bind<&ModelEffImage::onDragTick>(this));
    if (content) content->setName("ModelEffImage");
    LuaCallBack::returnObjects(&loadCompleteLuaList);
    LuaCallBack::returnObjects(&aniCompleteLuaList);
    LuaCallBack::returnObjects(&aniAttackedLuaList);
    hideLight();
    // The view is returned while _generateId is still set, because returnRt() takes it; only then
    // is the id cleared.
    clearModelEff(false);
    _generateId.clear();
    if (auto* raw = rawImage()) raw->setTexture(nullptr);
    shader_.clear(rawImage());
    // Without this, the next user asking for the same shader name would be stopped by the repeat
    // check in set() and get no material.
    shader_.forget();
    forgetSettings();
}

void ModelEffImage::dispose() {
    if (isDispose) return;
    auto keep = weak_from_this().lock();
    // As on the way to the pool, the view goes back before _generateId is cleared. The base class
    // dispose comes last, since the steps before it still use the raw image.
    if (_uiModelEff) {
        if (auto* raw = rawImage()) raw->setTexture(nullptr);
        UIRTController::Instance()->returnRt(_generateId, loadCb(), attackCb(), completeCb());
        _uiModelEff.reset();
    }
    LuaCallBack::returnObjects(&loadCompleteLuaList);
    LuaCallBack::returnObjects(&aniCompleteLuaList);
    LuaCallBack::returnObjects(&aniAttackedLuaList);
    shader_.clear(rawImage());
    shader_.forget();
    _actName.clear();
    _endActName.clear();
    _modelEffId.clear();
    _generateId.clear();
    forgetSettings();
    hideLight();
    FrameTimerManager::getInstance()->removeCallback(OnTick0::bind<&ModelEffImage::onDragTick>(this));
    SimpleComponent::dispose();
}

// ---------------------------------------------------------------------------------------
// Group model image

UIModeEffGroupImage::UIModeEffGroupImage(engine::SceneObject* parent) : SimpleComponent(parent) { buildShowItem(); }

engine::RawImage* UIModeEffGroupImage::rawImage() const { return static_cast<engine::RawImage*>(_component.get()); }

void UIModeEffGroupImage::buildShowItem() {
    UIComponent::buildShowItem();
    // _root marks a finished build, so a repeated call does not take another slot, camera and
    // texture.
    if (!content || _root) return;
    content->setName("UIModeEffGroupImage");
    _component = addGraphic(content.get());
    setPivot(UIUtils::Center);
    setShader(kNoAlpha);
    auto* rt = UIRTController::Instance();
    // The slot number is turned into a position under the registry's root, which is where this
    // group's objects stand.
    const auto p = UIModelEffect::slotPosition(rt->takeSlot());
    _root = UICreate::createGameObject(rt->rtRoot().get(), p.x, p.y, p.z);
    _root->setName("EffGroupSub");
    _root->setLayer(UIModelEffect::kLayer);
    // A temporary texture, so dispose() must hand it back with ReleaseTemporary().
    _renderTexture = engine::RenderTexture::GetTemporary(_rtWidth, _rtHeight, 0);
    _uiCamObj = engine::SceneObject::create("uiCam", _root.get());
    _uiCamObj->transform().setLocalPosition({0, 1, -10});
    _uiCamObj->transform().setLocalEulerAngles({0, 0, 0});
    _uiCam = _uiCamObj->addComponent<engine::Camera>();
    // The solid clear wipes the whole target before drawing, so pixels left in the temporary
    // texture or from the last frame do not show through.
    _uiCam->clearFlags = engine::CameraClearFlags::SolidColor;
    _uiCam->backgroundColor = {0, 0, 0, 0};
    // The camera draws this layer alone, so objects that scripts put under the root stay invisible
    // unless they are on it.
    _uiCam->cullingMask = engine::LayerMask::getMask({"UIModelEff"});
    _uiCam->targetTexture = _renderTexture;
    setCamField(1, 1, 100, true);
    _renderTexture->wrapMode = engine::TextureWrapMode::Clamp;
    auto* raw = rawImage();
    raw->setTexture(_renderTexture);
    raw->setUVRect({0, 0, 1, 1});
    raw->setColor(_color);
    SetDimensions(_rtWidth, _rtHeight);
}

void UIModeEffGroupImage::setCamField(float fieldView, float nearClip, float farClip, bool isOrtho) {
    // Does nothing before the camera is built or after dispose() has dropped it.
    if (_uiCam) UIModelEffect::applyCamField(*_uiCam, fieldView, nearClip, farClip, isOrtho);
}

void UIModeEffGroupImage::setShader(const std::string& name) { shader_.set(*this, rawImage(), name); }

void UIModeEffGroupImage::doWhenReturnPool() {
    // The pool keeps no group image: one given back ends.
    dispose();
}

void UIModeEffGroupImage::dispose() {
    if (isDispose) return;
    auto keep = weak_from_this().lock();
    // The image drops the texture before it is released, so it cannot go on showing one that the
    // engine has handed to someone else. The camera, its object and the root then go from the
    // inside out.
    if (auto* raw = rawImage()) raw->setTexture(nullptr);
    shader_.clear(rawImage());
    if (_renderTexture) engine::RenderTexture::ReleaseTemporary(_renderTexture);
    _renderTexture.reset();
    if (_uiCam) {
        _uiCam->targetTexture.reset();
        engine::SceneObject::destroy(_uiCam.get());
        _uiCam.reset();
    }
    if (_uiCamObj) engine::SceneObject::destroy(_uiCamObj.get());
    _uiCamObj.reset();
    if (_root) engine::SceneObject::destroy(_root.get());
    _root.reset();
    SimpleComponent::dispose();
}
