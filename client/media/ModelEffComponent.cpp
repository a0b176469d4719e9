/*
 * Shows one loaded model under a root object, with its own camera, animations, hung effects,
 * planar shadow and gray shading, and reports to script callbacks. A request is held in _nextInfo
 * and _nextRes: setFullUrl starts the bundle load, onBundleLoaded asks for the instance, and
 * onInstance releases the old model and moves the request into _curInfo and _curRes. Until then
 * the model on show stays in place, also when the load fails. Settings made early are stored and
 * applied when the instance arrives. dispose must run to give bundles and objects back.
 */
#include "media/ModelEffComponent.h"

#include <algorithm>

#include "actors/AnimationListener.h"
#include "core/ContainerUtil.h"
#include "core/GlobalVar.h"
#include "core/LogManager.h"
#include "engine/Animation.h"
#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/LayerMask.h"
#include "engine/SceneObject.h"
#include "luabind/Contained.h"
#include "luabind/LuaRef.h"
#include "media/FindInTree.h"
#include "resources/LoadManager.h"
#include "resources/N3dLoadParam.h"
#include "resources/ShaderLoadParam.h"
#include "scene/Scene3DManager.h"
#include "update/UrlManager.h"

namespace {
// One counter serves all components, so no two share a shadow id. It has to start above 0, because
// applyPlanarShadow and removePlanarShadow take lower ids as not registered.
int64_t nextShadowId() {
    static int64_t next = ModelEffComponent::kFirstShadowId;
    return next++;
}

void removeFromStack(std::vector<std::shared_ptr<engine::Camera>>& stack, const engine::Camera* cam) {
    stack.erase(std::remove_if(stack.begin(), stack.end(), [cam](const auto& c) { return c.get() == cam; }),
                stack.end());
}

// Null when there is no main camera, or when it lacks its object or render data; callers then
// leave the camera stack alone.
engine::CameraRenderData* mainCameraData() {
    auto main = GlobalVar::mainCamera();
    if (!main || !main->sceneObject()) return nullptr;
    return main->sceneObject()->getComponent<engine::CameraRenderData>().get();
}
}  // namespace

// A name already waiting is not added again, so asking twice for an effect during a load creates
// it once.
void UIModelPlayerInfo::addHangerEff(const std::string& name) {
    if (std::find(hangerEffList.begin(), hangerEffList.end(), name) == hangerEffList.end())
        hangerEffList.push_back(name);
}

ModelEffComponent::ModelEffComponent(int32_t sceneId, int64_t fightId) { setSceneInfo(sceneId, fightId); }

ModelEffComponent::ModelEffComponent(engine::SceneObject* parent) {
    _parent = parent;
    makeRoot(parent);
}

// Only ends the delegates' lifetime. Bundles, the instance and the root go back in dispose, which
// has to be called before the last reference is dropped.
ModelEffComponent::~ModelEffComponent() { endLifetime(); }

// A live root is moved rather than replaced, so a model already hanging under it comes along. The
// local transform is reset in both cases, which also discards an earlier setRootRot.
void ModelEffComponent::makeRoot(engine::SceneObject* parent) {
    if (!_root || _root->isDestroyed())
        _root = engine::SceneObject::create("ModelEffComponent", parent);
    else
        _root->transform().setParent(parent ? &parent->transform() : nullptr, false);
    auto& t = _root->transform();
    t.setLocalPosition({0, 0, 0});
    t.setLocalEulerAngles({0, 0, 0});
    t.setLocalScale({1, 1, 1});
}

void ModelEffComponent::setSceneInfo(int32_t sceneId, int64_t fightId) {
    if (_isDispose) return;
    auto p = Scene3DManager::instance()->getThingRoot(sceneId, fightId);
    // Without a root for this scene and fight the model goes under the shared "Thing" container.
    if (!p) p = ContainerUtil::getContainer("Thing");
    _parent = p.get();
    makeRoot(_parent);
}

// Takes the root out of its parent's tree and leaves the model and any running load untouched, so
// the model does not go down with the old parent.
void ModelEffComponent::resetParent() {
    _parent = nullptr;
    if (_root && !_root->isDestroyed()) _root->transform().setParent(nullptr, true);
}

void ModelEffComponent::setLuaCallBack(const LuaRefPtr& table, const LuaRefPtr& loadedFun, const LuaRefPtr& aniFun) {
    _callBackTable = table;
    _loadedCallBackLuaFun = loadedFun;
    _aniExitLuaFun = aniFun;
}

// The names wait in _nextInfo, where the shorter setUrl and setFullUrl overloads read them, so
// this call has to come before those.
void ModelEffComponent::setModelInfo(const std::string& modelName, const std::string& camName) {
    _nextInfo.modelName = modelName;
    _nextInfo.camName = camName.empty() ? "modelCamera" : camName;
}

void ModelEffComponent::setUrl(const std::string& url, const std::string& avaterName) {
    setUrl(url, avaterName, _nextInfo.modelName, _nextInfo.camName);
}

void ModelEffComponent::setUrl(const std::string& url, const std::string& avaterName, const std::string& modelName) {
    setUrl(url, avaterName, modelName, _nextInfo.camName);
}

void ModelEffComponent::setUrl(const std::string& url, const std::string& avaterName, const std::string& modelName,
                               const std::string& camName) {
    if (url.empty()) return;
    // The suffix is settled first because setFullUrl compares urls as plain strings with the
    // stored ones.
    setFullUrl(UrlManager::fixFileSuffix(url), avaterName, modelName, camName);
}

void ModelEffComponent::setFullUrl(const std::string& url, const std::string& avaterName) {
    setFullUrl(url, avaterName, _nextInfo.modelName, _nextInfo.camName);
}

// Runs after failed loads too, and passes nothing that tells success from failure.
void ModelEffComponent::callLoaded() {
    if (_callBackTable && _loadedCallBackLuaFun && !_loadedCallBackLuaFun->isReleased())
        luabind::contained("ModelEffComponent loaded callback",
                           [&] { _loadedCallBackLuaFun->call(_callBackTable.get(), std::any()); });
}

// Sorts a request into three cases: the url on show, the url already being loaded, and a new url
// that replaces any pending one. An empty avatar name means that only the bundle is wanted.
void ModelEffComponent::setFullUrl(const std::string& url, const std::string& avaterName,
                                   const std::string& modelName, const std::string& camName) {
    if (_isDispose || url.empty()) return;
    // A script callback may drop the last outside reference to this component; this one keeps it
    // alive until the method returns.
    auto keep = weak_from_this().lock();
    if (url == _curInfo.url && (avaterName.empty() || avaterName == _curInfo.avaterName)) {
        // The model on show only takes the new names.
        dropNext();
        _nextInfo.clean();
        if (avaterName.empty()) {
            _curInfo.modelName = modelName;
            _curInfo.camName = camName;
        } else {
            if (!modelName.empty() && modelName != _curInfo.modelName) {
                _curInfo.modelName = modelName;
                searchModelPart();
            }
            if (!camName.empty() && camName != _curInfo.camName) {
                _curInfo.camName = camName;
                removeCamera();
                searchCamera();
            }
        }
        callLoaded();
        return;
    }
    if (!_nextInfo.isNull() && url == _nextInfo.url) {
        if (avaterName.empty()) {
            // The bundle is still wanted but its instance no longer is, so only the instance
            // callback is withdrawn, under the old name and before that name is cleared.
            if (_nextRes && !_nextInfo.avaterName.empty())
                _nextRes->removeLoadAssetCallFun(_nextInfo.avaterName,
                                                 AssetLoadAsyncCallBack::bind<&ModelEffComponent::onInstance>(this));
            _nextInfo.avaterName.clear();
            _nextInfo.modelName = modelName;
            _nextInfo.camName = camName;
            // With the bundle already here no further load answer will come, so the script is told
            // now. Otherwise onBundleLoaded tells it.
            if (_nextRes) callLoaded();
            return;
        }
        if (avaterName == _nextInfo.avaterName) return;
        if (_nextRes && !_nextInfo.avaterName.empty())
            _nextRes->removeLoadAssetCallFun(_nextInfo.avaterName,
                                             AssetLoadAsyncCallBack::bind<&ModelEffComponent::onInstance>(this));
        _nextInfo.avaterName = avaterName;
        _nextInfo.modelName = modelName;
        _nextInfo.camName = camName;
        // If the bundle is still on its way, onBundleLoaded will find the new avatar name in
        // _nextInfo and request the instance itself.
        if (_nextRes) requestInstance();
        return;
    }
    // The old request is withdrawn before its fields are overwritten, since dropNext needs the old
    // url and avatar name to find it.
    if (!_nextInfo.isNull()) {
        dropNext();
        _nextInfo.clean();
    }
    // Filled in before the load call, because the loader may answer inside that call and the
    // handlers read these fields.
    _nextInfo.url = url;
    _nextInfo.avaterName = avaterName;
    _nextInfo.modelName = modelName;
    _nextInfo.camName = camName;
    // Tells whether a handler ran inside the load call. With 5 before and 5 after, a refusal has
    // gone unreported and is handled below; with 6 it was answered already, and the script must
    // not be called twice.
    const uint64_t before = _answers;
    const bool ok = LoadManager::getInstance()->LoadSceneNexa3d(
        url, DownCompleteDelegate::bind<&ModelEffComponent::onBundleLoaded>(this), std::any(),
        ErrorDelegate::bind<&ModelEffComponent::onBundleError>(this), nullptr, 50, 30, false, false);
    // A url the loader refuses gets no answer: it ends the request like a failed load.
    if (!ok && _answers == before && _nextInfo.url == url && !_nextRes) onBundleError(nullptr, std::any());
}

// Needs _nextRes and a non-empty avatar name in _nextInfo; both callers check this first.
void ModelEffComponent::requestInstance() {
    _nextRes->getGameObject(_nextInfo.avaterName, AssetLoadAsyncCallBack::bind<&ModelEffComponent::onInstance>(this),
                            std::any(), -1, true, nullptr, "");
}

void ModelEffComponent::onBundleLoaded(LoadRequest* req, const std::any&) {
    ++_answers;
    auto keep = weak_from_this().lock();
    if (_isDispose) {
        dropNext();
        _nextInfo.clean();
        return;
    }
    auto* lm = LoadManager::getInstance();
    auto lp = req ? lm->getResource(req, kHolder) : lm->getResource(_nextInfo.url, kHolder);
    _nextRes = std::dynamic_pointer_cast<N3dLoadParam>(lp);
    // A resource of another type was still taken under kHolder, so it is given back before the
    // request is treated as failed.
    if (lp && !_nextRes) lm->returnResource(lp, kHolder, false);
    if (!_nextRes) {
        dropNext();
        _nextInfo.clean();
        callLoaded();
        return;
    }
    if (!_nextInfo.avaterName.empty()) {
        requestInstance();
        return;
    }
    // Without an avatar name the bundle just waits in _nextRes. A later setFullUrl with the same
    // url and a name then requests the instance at once, without a second load.
    callLoaded();
}

void ModelEffComponent::onBundleError(LoadRequest*, const std::any&) {
    ++_answers;
    auto keep = weak_from_this().lock();
    // dropNext reads the url and avatar name, so it has to come before the clean. The model on
    // show is not touched.
    dropNext();
    _nextInfo.clean();
    callLoaded();
}

void ModelEffComponent::onInstance(const std::shared_ptr<engine::Object>& obj, const std::any&) {
    auto keep = weak_from_this().lock();
    auto go = std::dynamic_pointer_cast<engine::SceneObject>(obj);
    // Checked before the model on show is released: a failed request leaves it in place.
    if (!go || go->isDestroyed() || !_root || _root->isDestroyed() || _isDispose) {
        // An instance that did arrive goes back together with the bundle; without one only the
        // hold on the bundle is returned.
        if (go && _nextRes && !_nextInfo.avaterName.empty())
            LoadManager::getInstance()->returnResource(_nextRes, kHolder, _nextInfo.avaterName, go, false);
        else if (_nextRes)
            LoadManager::getInstance()->returnResource(_nextRes, kHolder, false);
        // Emptied before onBundleError, whose dropNext would otherwise return the same bundle a
        // second time. The url is left for it, so the load is still withdrawn.
        _nextRes.reset();
        _nextInfo.avaterName.clear();
        onBundleError(nullptr, std::any());
        return;
    }
    // Has to run before _curInfo is overwritten: the old instance is returned under the old avatar
    // name.
    releaseCur();
    if (_avatar) LogManager::LogError("_avatar != null", true);
    // Taken out before the copy, so that _curInfo carries no queue. The effects can be created
    // only once the new avatar is in place.
    std::vector<std::string> waiting = std::move(_nextInfo.hangerEffList);
    _curInfo = _nextInfo;
    _curInfo.hangerEffList.clear();
    _curRes = std::move(_nextRes);
    _nextRes.reset();
    _nextInfo.clean();
    _avatar = go;
    // Read before transLayer changes it, so releaseCur can restore it when the instance goes back.
    _defaultLayer = go->layer();
    auto& t = go->transform();
    t.setParent(&_root->transform(), false);
    t.setLocalScale(_modelScale);
    t.setLocalPosition(_modelPosition);
    t.setLocalEulerAngles({0, _direction, 0});
    EffectUitl::transLayer(go.get(), _layer);
    _root->setName(_curInfo.avaterName);
    searchModelPart();
    searchCamera();
    applyPlanarShadow();
    // Goes from the last queued name to the first: "a" then "b" creates "b" before "a".
    for (auto it = waiting.rbegin(); it != waiting.rend(); ++it) createHangerEff(*it);
    // Replays what was set before this model existed; -1 stands for no action. It follows
    // searchModelPart and searchCamera, which find the animators it drives.
    if (_act != -1) setAction(_act);
    if (!_actName.empty()) setActionName(_actName);
    if (_hasSetGray) setGray(_gray);
    setRot(_direction);
    callLoaded();
}

// Undoes a request at whatever stage it is: a bundle that has arrived is returned, and the load
// under the url is withdrawn. The instance callback is removed first, so it cannot fire for a
// returned bundle. Model name, camera name and waiting effects stay, which is why callers clean
// _nextInfo afterwards. With nothing pending it does nothing.
void ModelEffComponent::dropNext() {
    auto* lm = LoadManager::getInstance();
    if (_nextRes) {
        if (!_nextInfo.avaterName.empty())
            _nextRes->removeLoadAssetCallFun(_nextInfo.avaterName,
                                             AssetLoadAsyncCallBack::bind<&ModelEffComponent::onInstance>(this));
        lm->returnResource(_nextRes, kHolder, false);
        _nextInfo.avaterName.clear();
        _nextRes.reset();
    }
    if (!_nextInfo.url.empty()) {
        lm->removeLoad(_nextInfo.url, DownCompleteDelegate::bind<&ModelEffComponent::onBundleLoaded>(this));
        _nextInfo.url.clear();
    }
}

// Takes down the model on show from the outside in: camera, effects, shadow and listeners go
// first, while the avatar they belong to still exists, and then the instance and its bundle return
// to the loader. It can be called with no model on show.
void ModelEffComponent::releaseCur() {
    removeCamera();
    cleanHangerEff();
    removePlanarShadow();
    if (_playerAniListener) _playerAniListener->clean();
    _playerAniListener.reset();
    _modelEff.reset();
    _playerAnimation.reset();
    _playerAnimator.reset();
    auto* lm = LoadManager::getInstance();
    if (_curRes) {
        setGray(false);
        if (_avatar && _defaultLayer != -1 && _defaultLayer != 12) EffectUitl::transLayer(_avatar.get(), _defaultLayer);
        _defaultLayer = -1;
        // Moved into locals so that the members are already empty while the loader is called.
        auto res = std::move(_curRes);
        auto avatar = std::move(_avatar);
        _curRes.reset();
        _avatar.reset();
        if (!_curInfo.avaterName.empty()) {
            res->removeLoadAssetCallFun(_curInfo.avaterName,
                                        AssetLoadAsyncCallBack::bind<&ModelEffComponent::onInstance>(this));
            if (avatar)
                lm->returnResource(res, kHolder, _curInfo.avaterName, avatar, false);
            else
                lm->returnResource(res, kHolder, false);
        } else {
            lm->returnResource(res, kHolder, false);
        }
        _curInfo.avaterName.clear();
    }
    if (!_curInfo.url.empty()) {
        lm->removeLoad(_curInfo.url, DownCompleteDelegate::bind<&ModelEffComponent::onBundleLoaded>(this));
        // With the url cleared, setFullUrl no longer takes it for the model on show and loads it
        // afresh.
        _curInfo.url.clear();
    }
}

// Picks the part that rotation, scale and animation act on. No model name means the whole avatar.
// A name is looked up in its tree, and if it is not found but equals the avatar name, the avatar
// itself is used: "hero" in avatar "hero" works. Any other unknown name leaves no part and no
// animators.
void ModelEffComponent::searchModelPart() {
    if (_playerAniListener) _playerAniListener->clean();
    _playerAniListener.reset();
    _modelEff.reset();
    _playerAnimation.reset();
    _playerAnimator.reset();
    if (!_avatar) return;
    if (_curInfo.modelName.empty()) {
        _modelEff = _avatar;
    } else {
        _modelEff = ContainerUtil::findBoneTransform(_avatar.get(), _curInfo.modelName);
        if (!_modelEff && _curInfo.modelName == _curInfo.avaterName) _modelEff = _avatar;
    }
    if (!_modelEff) return;
    _playerAniListener = _modelEff->getComponent<AnimationListener>();
    if (!_playerAniListener) _playerAniListener = _modelEff->addComponent<AnimationListener>();
    // A strong reference here would form a cycle, since this component holds the listener and the
    // listener holds the callback.
    std::weak_ptr<ModelEffComponent> self = weak_from_this();
    _playerAniListener->onExitCallBack = [self] {
        if (auto s = self.lock()) s->onModelAniExit();
    };
    _playerAnimation = findInTree<engine::Animation>(_modelEff.get());
    _playerAnimator = findInTree<engine::Animator>(_modelEff.get());
    if (_playerAnimator) _playerAnimator->applyRootMotion = false;
}

// Finds the model's own camera and stacks it on the main camera as an overlay. With no camera
// name, no such part or no camera in it, the model simply has none.
void ModelEffComponent::searchCamera() {
    removeCamera();
    if (_camAniListener) _camAniListener->clean();
    _camAniListener.reset();
    _camAnimation.reset();
    _camAnimator.reset();
    if (!_avatar || _curInfo.camName.empty()) return;
    auto obj = ContainerUtil::findBoneTransform(_avatar.get(), _curInfo.camName);
    if (!obj) return;
    auto cam = findInTree<engine::Camera>(obj.get());
    if (!cam) return;
    cam->allowHDR = true;
    cam->farClipPlane = 60;
    // Only objects on this layer appear in the camera's picture, so the layer given to setLayer
    // decides whether the model is seen through it.
    cam->cullingMask = engine::LayerMask::getMask({"UIModelPlayer"});
    // Goes in front of the cameras already stacked. Without main camera data it is set up all the
    // same but not stacked.
    if (auto* main = mainCameraData()) main->cameraStack.insert(main->cameraStack.begin(), cam);
    auto data = cam->sceneObject()->getComponent<engine::CameraRenderData>();
    if (!data) data = cam->sceneObject()->addComponent<engine::CameraRenderData>();
    data->renderType = engine::CameraRenderType::Overlay;
    data->renderPostProcessing = true;
    _modelCamera = cam;
    _camAniListener = obj->getComponent<AnimationListener>();
    if (!_camAniListener) _camAniListener = obj->addComponent<AnimationListener>();
    std::weak_ptr<ModelEffComponent> self = weak_from_this();
    _camAniListener->onExitCallBack = [self] {
        if (auto s = self.lock()) s->onCamAniExit();
    };
    _camAnimation = findInTree<engine::Animation>(obj.get());
    _camAnimator = findInTree<engine::Animator>(obj.get());
    if (_camAnimator) _camAnimator->applyRootMotion = false;
}

// The stack holds a shared reference of its own, so dropping _modelCamera alone would leave the
// camera in it. A second call does nothing.
void ModelEffComponent::removeCamera() {
    if (!_modelCamera) return;
    if (auto* main = mainCameraData()) removeFromStack(main->cameraStack, _modelCamera.get());
    _modelCamera.reset();
}

void ModelEffComponent::setRot(float angle) {
    _direction = angle;
    if (_modelEff) _modelEff->transform().setLocalEulerAngles({0, angle, 0});
}

void ModelEffComponent::setRootRot(float rx, float ry, float rz) {
    if (_root) _root->transform().setLocalEulerAngles({rx, ry, rz});
}

void ModelEffComponent::setLocation(float x, float y, float z) {
    _modelPosition = {x, y, z};
    if (_modelEff) _modelEff->transform().setLocalPosition(_modelPosition);
}

// The value is kept even without a model; onInstance gives it to the next one.
void ModelEffComponent::setScale(float v) {
    _modelScale = {v, v, v};
    if (_modelEff) _modelEff->transform().setLocalScale(_modelScale);
}

void ModelEffComponent::setEnable(bool value) {
    if (value == _isActive) return;
    _isActive = value;
    // Reads _isActive, so the flag has to be set first. Hiding withdraws the shadow, and showing
    // registers it again under a new id.
    applyPlanarShadow();
    if (_root) _root->setActive(value);
}

void ModelEffComponent::setLayer(int32_t v) {
    if (v == _layer) return;
    _layer = v;
    if (_avatar) EffectUitl::transLayer(_avatar.get(), v);
}

void ModelEffComponent::setPlanarShadow(bool v) {
    if (v == _bPlanarShadow) return;
    _bPlanarShadow = v;
    applyPlanarShadow();
}

void ModelEffComponent::applyPlanarShadow() {
    if (!_bPlanarShadow || !_isActive) {
        removePlanarShadow();
        return;
    }
    // Nothing to register yet; onInstance calls this again once the avatar is there.
    if (!_avatar) return;
    if (_plannarShadowId < 1) _plannarShadowId = nextShadowId();
    GlobalVar::addPlanarShadowObj(_plannarShadowId, _avatar);
}

void ModelEffComponent::removePlanarShadow() {
    if (_plannarShadowId <= 0) return;
    GlobalVar::removePlanarShadowObj(_plannarShadowId);
    _plannarShadowId = 0;
}

// Only stores the choice. A model that is already gray keeps its shader until the next setGray.
void ModelEffComponent::setGrayShader(const std::string& name, bool particalGray) {
    _grayShader = name;
    _particalGray = particalGray;
}

// Stores the wish and applies it at once if the shader bundle is here. Otherwise the first true
// starts the load, and the latest wish counts on arrival: true followed by false during the load
// leaves the model as it was.
void ModelEffComponent::setGray(bool val) {
    _hasSetGray = true;
    _gray = val;
    if (slp) {
        applyGray();
        return;
    }
    // Without the bundle nothing can have been turned gray, so false needs no load. _shaderLoading
    // keeps repeated calls from starting a second one.
    if (!val || _shaderLoading || _isDispose) return;
    _shaderLoading = true;
    LoadManager::getInstance()->LoadShader(UrlManager::fixFileSuffix(std::string("/shader/shader")),
                                           DownCompleteDelegate::bind<&ModelEffComponent::onShaderLoaded>(this),
                                           std::any(), nullptr, nullptr, 300, 60, false, false);
}

void ModelEffComponent::onShaderLoaded(LoadRequest* req, const std::any&) {
    _shaderLoading = false;
    // Leaves before getResource, so no hold is taken that nobody would return.
    if (_isDispose || slp) return;
    auto* lm = LoadManager::getInstance();
    auto lp = req ? lm->getResource(req, kShaderHolder) : nullptr;
    slp = std::dynamic_pointer_cast<ShaderLoadParam>(lp);
    if (lp && !slp) lm->returnResource(lp, kShaderHolder, false);
    applyGray();
}

void ModelEffComponent::applyGray() {
    if (!_modelEff || !slp) return;
    auto& tf = _modelEff->transform();
    if (_gray) {
        auto shader = slp->getShader(_grayShader);
        if (!shader) return;
        if (!shaderDic)
            shaderDic = std::make_unique<EffectUitl::ShaderDic>();
        else
            shaderDic->clear();
        EffectUitl::setShader(&tf, *shaderDic, shader, 0, nullptr, false,
                              _particalGray ? slp->getShader("Particle_Gray") : nullptr);
        return;
    }
    // No dictionary means that no gray pass has run, so there is nothing to put back.
    if (!shaderDic) return;
    EffectUitl::setShader(&tf, *shaderDic, nullptr, 0, nullptr, true, nullptr);
    shaderDic->clear();
}

void ModelEffComponent::setAction(int32_t val) {
    _act = val;
    if (_playerAnimator) {
        _bPlayModelAni = true;
        _playerAnimator->setInteger("action", val);
    }
    if (_camAnimator) {
        _bPlayCamAni = false;
        _camAnimator->setInteger("action", val);
    }
}

// The state name is not stored, unlike in setActionName: a model that arrives later gets only the
// action number.
void ModelEffComponent::setAction(int32_t val, const std::string& actName, float normalizedTime) {
    setAction(val);
    if (_playerAnimator) _playerAnimator->play(actName, -1, normalizedTime);
    if (_camAnimator) _camAnimator->play(actName, -1, normalizedTime);
}

// The name is kept for the next model. Animator and Animation are both driven if present, since a
// model may carry either kind.
void ModelEffComponent::setActionName(const std::string& actName) {
    _actName = actName;
    if (_playerAnimator) {
        _playerAnimator->play(actName, 0, 0);
        _bPlayModelAni = true;
    }
    if (_camAnimator) {
        _camAnimator->play(actName, 0, 0);
        _bPlayCamAni = false;
    }
    if (_playerAnimation) {
        _playerAnimation->play(actName);
        _bPlayModelAni = true;
    }
    if (_camAnimation) {
        _camAnimation->play(actName);
        _bPlayCamAni = false;
    }
}

// Does no checks of its own: both callers make sure that the table is set and the function is
// still live.
void ModelEffComponent::callAniExit() {
    luabind::contained("ModelEffComponent animation end callback",
                       [&] { _aniExitLuaFun->call(_callBackTable.get(), std::any()); });
}

void ModelEffComponent::onModelAniExit() {
    _bPlayModelAni = false;
    if (!_bPlayCamAni && _callBackTable && _aniExitLuaFun && !_aniExitLuaFun->isReleased())
        callAniExit();
}

// Silent while the model's flag is up. After setAction on a model with an animator, the camera's
// end alone reports nothing; the model's exit then lowers the flag and reports.
void ModelEffComponent::onCamAniExit() {
    _bPlayCamAni = false;
    if (!_bPlayModelAni && _callBackTable && _aniExitLuaFun && !_aniExitLuaFun->isReleased())
        callAniExit();
}

void ModelEffComponent::clearLoad() {
    // Only a bundle still on its way is cancelled; one that has arrived stays with its request.
    // The script gets no loaded callback for a cancelled load.
    if (!_nextInfo.isNull() && !_nextRes) {
        LoadManager::getInstance()->removeLoad(_nextInfo.url,
                                               DownCompleteDelegate::bind<&ModelEffComponent::onBundleLoaded>(this));
        _nextInfo.clean();
    }
    _effects.clearLoad();
}

// An effect already hung is replayed instead of doubled. During a pending request a new one waits
// in _nextInfo, because releaseCur clears the hung effects when the models change.
void ModelEffComponent::addHangerEff(const std::string& name) {
    if (name.empty() || _effects.replay(name)) return;
    if (!_nextInfo.isNull()) {
        _nextInfo.addHangerEff(name);
        return;
    }
    createHangerEff(name);
}

void ModelEffComponent::removeSingleHangerEff(const std::string& name) { _effects.remove(name); }

void ModelEffComponent::cleanHangerEff() { _effects.clear(false); }

void ModelEffComponent::createHangerEff(const std::string& name) {
    _effects.create(name, _root.get(), _avatar.get(), _layer);
}

void ModelEffComponent::dispose() {
    if (_isDispose) return;
    auto keep = weak_from_this().lock();
    // Set before the teardown, so that setFullUrl, setGray and the load handlers turn back if
    // anything calls them from here on.
    _isDispose = true;
    _modelEff.reset();
    _parent = nullptr;
    // The script functions go before the loads and the model, so nothing in the teardown below can
    // call into script.
    for (auto* f : {&_loadedCallBackLuaFun, &_aniExitLuaFun}) {
        if (*f) (*f)->release();
        f->reset();
    }
    _callBackTable.reset();
    for (auto* l : {&_playerAniListener, &_camAniListener}) {
        if (*l) (*l)->clean();
        l->reset();
    }
    dropNext();
    _nextInfo.clean();
    releaseCur();
    _curInfo.clean();
    // The shader bundle this component took goes back with it.
    if (slp) LoadManager::getInstance()->returnResource(slp, kShaderHolder, false);
    slp.reset();
    // The avatar hangs under the root, so the root is destroyed only after releaseCur has returned
    // the avatar to the loader.
    if (_root && !_root->isDestroyed()) engine::SceneObject::destroy(_root.get());
    _root.reset();
    endLifetime();
}
