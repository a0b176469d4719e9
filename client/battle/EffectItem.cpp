/*
 * Shows one effect model on behalf of script: it loads a bundle, takes the named model from it,
 * hangs the model on a parent and passes the load result and animation events to a script table.
 * Control runs from setUrl through onBundle and loadBodyComplete to onAvatarLoadComplete; a failed
 * step reports its code and releases everything. Placement, speed and the camera flag may be set
 * at any time, as they are stored and applied once the model arrives. clearRes undoes whichever
 * stage was reached but keeps those settings; clean resets them as well.
 */
#include "battle/EffectItem.h"

#include "actors/AnimationListener.h"
#include "actors/ThingPlayer.h"
#include "actors/ThingUtil.h"
#include "battle/EffectModelParts.h"
#include "core/ContainerUtil.h"
#include "core/GlobalVar.h"
#include "core/LogManager.h"
#include "engine/Animator.h"
#include "engine/ParticleSystem.h"
#include "engine/PlayableDirector.h"
#include "engine/Animation.h"
#include "engine/SceneObject.h"
#include "engine/Singletons.h"
#include "luabind/Contained.h"
#include "luabind/LuaRef.h"
#include "resources/LoadFileType.h"
#include "resources/LoadManager.h"
#include "resources/N3dLoadParam.h"
#include "resources/ResPathGuard.h"
#include "scene/Scene3DManager.h"
#include "scene/SceneController.h"
#include "script/LuaUtil.h"

using Parts = EffectModelParts;

EffectItem::EffectItem(const std::shared_ptr<engine::SceneObject>& parent) { setParent(parent); }

EffectItem::~EffectItem() {
    // Withdraws the delegates bound to this item and gives the model back while the item's members
    // still exist.
    clearRes();
    releaseFunctions();
    endLifetime();
}

// _effPath is set as soon as a load starts, so an item that is still loading is not empty.
bool EffectItem::isEmpty() const { return _effPath.empty() && !_avatar && !_effRes; }

engine::Transform* EffectItem::parentTf() const { return engine::alive(_parent) ? &_parent->transform() : nullptr; }

// ---------------------------------------------------------------------------------------
// Loading

void EffectItem::setUrl(const std::string& url, const std::string& mname) {
    if (url.empty()) {
        clearRes();
        return;
    }
    // Repeating the same request keeps the running load or the shown model. clearRes empties
    // _effPath, so after a failure the same url is loaded afresh.
    if (url == _effPath && mname == _modelName) return;
    // Has to run before the new names are stored, because it needs the old path and model name to
    // cancel the old requests.
    clearRes();
    _effPath = url;
    _modelName = mname;
    // A refused path does not reach the LoadManager; script gets the same code as for a failed
    // load.
    if (!ResPathGuard::check(url, "EffectItem.setUrl")) {
        LogManager::LogError("EffectItem: refused effect bundle path " + url, false);
        report(kBundleFailed);
        clearRes();
        return;
    }
    LoadManager::getInstance()->LoadSceneNexa3d(url, DownCompleteDelegate::bind<&EffectItem::onBundle>(this),
                                                std::any(), ErrorDelegate::bind<&EffectItem::loadError>(this), nullptr,
                                                50, static_cast<float>(LoadFileType::KEEPTIME_SCENEEFFECT()), false,
                                                false);
}

void EffectItem::loadError(LoadRequest*, const std::any&) {
    report(kBundleFailed);
    clearRes();
}

void EffectItem::onBundle(LoadRequest* req, const std::any&) {
    auto* lm = LoadManager::getInstance();
    std::shared_ptr<LoadParam> lp = lm->hasResource(req) ? lm->getResource(req, kCharge) : nullptr;
    _effRes = std::dynamic_pointer_cast<N3dLoadParam>(lp);
    if (!_effRes) {
        // The resource was taken under kCharge, so one of the wrong type is given back under the
        // same holder name.
        if (lp) lm->returnResource(lp, kCharge, false);
        LogManager::LogError("EffectItem: " + _effPath + " is no model bundle", false);
        report(kNotModelBundle);
        clearRes();
        return;
    }
    loadBodyComplete();
}

void EffectItem::loadBodyComplete() {
    // Without a model name the bundle is only held: no model is created and script gets no report.
    if (_modelName.empty()) return;
    _effRes->getGameObject(_modelName, AssetLoadAsyncCallBack::bind<&EffectItem::onAvatarLoadComplete>(this),
                           std::any(), -1, true, nullptr, "");
}

void EffectItem::onAvatarLoadComplete(const std::shared_ptr<engine::Object>& obj, const std::any&) {
    auto go = std::dynamic_pointer_cast<engine::SceneObject>(obj);
    if (!engine::alive(go)) {
        report(kNoAsset);
        clearRes();
        return;
    }
    // From here the setters act on the model directly. Stored placement, speed and camera flag are
    // applied first and the report comes last, so script finds the model ready when it is called.
    _avatar = go;
    if (engine::alive(_parent)) placeModel();
    // Speed 1 is taken as the model's normal rate, which saves the search for its parts until
    // another speed is set.
    if (_speed != 1) applySpeed();
    setupCamera();
    attachListener();
    report(kLoaded);
}

void EffectItem::report(int32_t code) {
    if (!_callBackTable || !_loadedCallBackFun || _loadedCallBackFun->isReleased()) return;
    // The copies keep both handles in existence during the call, since script may replace or clear
    // this item's callbacks from inside it.
    auto fun = _loadedCallBackFun;
    auto table = _callBackTable;
    luabind::contained("EffectItem load callback",
                       [&] { fun->call(table.get(), std::any(static_cast<double>(code))); });
}

// ---------------------------------------------------------------------------------------
// Placement

void EffectItem::placeModel() {
    auto& t = _avatar->transform();
    // Passing false keeps the local values rather than the world pose; the stored values, which
    // are local to the parent, then replace them.
    t.setParent(&_parent->transform(), false);
    t.setLocalPosition(_position);
    t.setLocalEulerAngles(_rotVec);
    t.setLocalScale(_scaVec);
}

void EffectItem::setParent(const std::shared_ptr<engine::SceneObject>& p) {
    _parent = p;
    // Without a model the parent is only remembered; onAvatarLoadComplete hangs the model later.
    if (!engine::alive(_avatar)) return;
    if (engine::alive(p))
        placeModel();
    else
        _avatar->transform().setParent(nullptr, false);
}

void EffectItem::setThingParent() { setParent(ContainerUtil::getContainer("Thing", true)); }

bool EffectItem::setSceneParent(int32_t sceneId, int64_t fightId) {
    auto sc = Scene3DManager::instance()->getSceneController(sceneId, fightId);
    // On false the previous parent stays in place; both setThingHangPath forms behave the same.
    if (!sc || !engine::alive(sc->root())) return false;
    setParent(sc->root());
    return true;
}

bool EffectItem::setThingHangPath(int32_t sceneId, int64_t fightId, int64_t roleId) {
    auto p = ThingUtil::instance()->getThingById(sceneId, fightId, roleId);
    if (!p || !engine::alive(p->_root)) return false;
    setParent(p->_root);
    return true;
}

bool EffectItem::setThingHangPath(int32_t sceneId, int64_t fightId, int64_t roleId, const std::string& hangPath,
                                  bool isAvatar) {
    auto p = ThingUtil::instance()->getThingById(sceneId, fightId, roleId);
    if (!p) return false;
    auto* tf = p->getHangTf(hangPath, isAvatar);
    if (!tf || !tf->sceneObject()) return false;
    // _parent shares ownership, so the plain transform pointer is turned into an owning reference
    // to its object.
    setParent(tf->sceneObject()->shared_from_this());
    return true;
}

void EffectItem::setLocation(float x, float y, float z) {
    // Stored in every case, so a value set before the model or the parent is there takes effect in
    // placeModel. setScale and setRot work alike.
    _position = {x, y, z};
    if (engine::alive(_avatar) && engine::alive(_parent)) _avatar->transform().setLocalPosition(_position);
}

void EffectItem::setScale(float x, float y, float z) {
    _scaVec = {x, y, z};
    if (engine::alive(_avatar) && engine::alive(_parent)) _avatar->transform().setLocalScale(_scaVec);
}

void EffectItem::setRot(float x, float y, float z) {
    _rotVec = {x, y, z};
    if (engine::alive(_avatar) && engine::alive(_parent)) _avatar->transform().setLocalEulerAngles(_rotVec);
}

void EffectItem::setLookAt(float x, float y, float z) {
    // Unlike setRot this is not remembered: without a model it does nothing, and a later
    // placeModel puts _rotVec back.
    if (engine::alive(_avatar) && engine::alive(_parent)) _avatar->transform().lookAt(engine::Vector3{x, y, z});
}

void EffectItem::calInverseTransformPoint(float x, float y, float z) {
    // Script picks the result up from LuaUtil's temporary vector. Without a living parent it gets
    // zero, not the input point.
    engine::Vector3 v{0, 0, 0};
    if (auto* tf = parentTf()) v = tf->inverseTransformPoint({x, y, z});
    LuaUtil::setTemporaryVecVal(v.x, v.y, v.z);
}

// ---------------------------------------------------------------------------------------
// Speed, camera and animation events

void EffectItem::setPlaySpeed(float speed, float spdRate) {
    _speed = speed;
    _spdRate = spdRate;
    applySpeed();
}

void EffectItem::applySpeed() {
    if (!engine::alive(_avatar)) return;
    setSpeedOf(_speed);
}

void EffectItem::setSpeedOf(float speed) {
    if (!_animator && _avatar) _animator = _avatar->getComponent<engine::Animator>();
    if (_animator) _animator->speed = speed;
    // A count of -1 means not searched yet, so a model without such parts is searched once, not on
    // every speed change. The particle and legacy lists follow the same scheme, and clearRes sets
    // the counts back for the next model.
    if (_animatorsCount < 0 && _avatar) {
        Parts::collect<engine::Animator>(_avatar.get(), _animators);
        _animatorsCount = static_cast<int32_t>(_animators.size());
    }
    for (auto& a : _animators) a->speed = speed;
    if (_particlesCount < 0 && _avatar) {
        Parts::collect<engine::ParticleSystem>(_avatar.get(), _particles);
        _particlesCount = static_cast<int32_t>(_particles.size());
    }
    Parts::setParticleSpeed(_particles, speed);
    if (_legaciesCount < 0 && _avatar) {
        Parts::collect<engine::Animation>(_avatar.get(), _legacies);
        _legaciesCount = static_cast<int32_t>(_legacies.size());
    }
    for (auto& a : _legacies) a->setSpeed(speed);
    if (!_timeLineLooked && _avatar) {
        _timeLine = _avatar->getComponent<engine::PlayableDirector>();
        _timeLineLooked = true;
    }
    // The speed goes to the director's graph, so a director whose graph is not valid at this
    // moment is passed over.
    if (_timeLine && _timeLine->graphValid()) _timeLine->setSpeed(speed);
}

void EffectItem::setHasCamera(bool v) {
    if (v == _hasCamera) return;
    _hasCamera = v;
    if (v)
        setupCamera();
    else
        dropCamera();
}

void EffectItem::setupCamera() {
    // Needs both the flag and the model. It is called from setHasCamera and from
    // onAvatarLoadComplete, so whichever comes second does the work.
    if (!engine::alive(_avatar) || !_hasCamera) return;
    _camera = Parts::overlayCamera(_avatar.get());
}

void EffectItem::dropCamera() {
    if (!_camera) return;
    // Must come before the reset, because the stack is updated through this reference.
    GlobalVar::updateCameraStack(_camera, false);
    _camera.reset();
}

void EffectItem::callTable(const Ref& fun) {
    if (!_callBackTable || !fun || fun->isReleased()) return;
    auto f = fun;
    auto table = _callBackTable;
    luabind::contained("EffectItem animation callback", [&] { f->call(table.get(), std::any()); });
}

void EffectItem::attachListener() {
    if (!engine::alive(_avatar)) return;
    auto l = _avatar->getComponent<AnimationListener>();
    // A listener that the model brings along, on itself or below, is preferred, so a new one is
    // added only when none is found.
    if (!l) l = Parts::firstBelow<AnimationListener>(_avatar.get(), true);
    if (!l) l = _avatar->addComponent<AnimationListener>();
    _animationListener = l;
    l->effectItem = this;  // reached only while this item lives
}

void EffectItem::OnAttack() { callTable(_aniAttackFun); }
void EffectItem::OnExitAnimation() { callTable(_aniExitFun); }

void EffectItem::setLuaCallBack(const Ref& table, const Ref& loadedFun, const Ref& aniAttackFun,
                                const Ref& aniExitFun) {
    _callBackTable = table;
    auto replace = [](Ref& stored, const Ref& f) {
        // Setting the same function again must not release it, or the stored handle would be dead
        // afterwards.
        if (luabind::refEquals(stored, f)) return;
        if (stored) stored->release();
        stored = f;
    };
    replace(_loadedCallBackFun, loadedFun);
    replace(_aniAttackFun, aniAttackFun);
    replace(_aniExitFun, aniExitFun);
}

void EffectItem::releaseFunctions() {
    for (Ref* f : {&_loadedCallBackFun, &_aniAttackFun, &_aniExitFun}) {
        if (*f) (*f)->release();
        // With the handles emptied, a second call does nothing, as when the destructor follows
        // dispose.
        f->reset();
    }
}

// ---------------------------------------------------------------------------------------
// Release

void EffectItem::clearRes() {
    if (_effRes) {
        // The pending model request is withdrawn first, so a late answer cannot hand this item a
        // model it no longer wants.
        _effRes->removeLoadAssetCallFun(_modelName,
                                        AssetLoadAsyncCallBack::bind<&EffectItem::onAvatarLoadComplete>(this));
        auto res = std::move(_effRes);
        _effRes.reset();
        // peek may yield no manager, in which case nothing is handed back. Otherwise the bundle
        // and the model, if still alive, go back together.
        if (auto* lm = engine::Singletons::peek<LoadManager>())
            lm->returnResource(res, kCharge, _modelName, engine::alive(_avatar) ? _avatar : nullptr, false);
        _avatar.reset();
    }
    // Undoes setSpeedOf through the cached parts, so it has to run before the lists are cleared.
    // At speed 1 there is nothing to undo: setPlaySpeed has already written 1 to the parts.
    if (_speed != 1) {
        if (_animator) _animator->speed = 1;
        for (auto& a : _animators) a->speed = 1;
        for (auto& ps : _particles) ps->simulationSpeed = 1;
        for (auto& a : _legacies)
            if (a) a->setSpeed(1);
        if (_timeLine && _timeLine->graphValid()) _timeLine->setSpeed(1);
    }
    _animators.clear();
    _particles.clear();
    _legacies.clear();
    _animatorsCount = _particlesCount = _legaciesCount = -1;
    _animator.reset();
    _timeLine.reset();
    _timeLineLooked = false;
    if (_animationListener) {
        _animationListener->clean();
        _animationListener.reset();
    }
    dropCamera();
    // The path identifies the running load, so it is emptied only after the load has been
    // cancelled.
    if (!_effPath.empty()) {
        if (auto* lm = engine::Singletons::peek<LoadManager>())
            lm->removeLoad(_effPath, DownCompleteDelegate::bind<&EffectItem::onBundle>(this));
        _effPath.clear();
    }
    _avatar.reset();
}

void EffectItem::clean() {
    clearRes();
    // clearRes checks _speed to decide whether the parts need putting back, so _speed may return
    // to 1 only after it.
    _speed = _spdRate = 1;
    _hasCamera = false;
    _position = _rotVec = {0, 0, 0};
    _scaVec = {1, 1, 1};
    releaseFunctions();
    _callBackTable.reset();
    _parent.reset();
}

// Lets go of the model, the script references and the parent, but unlike clean leaves the stored
// placement, speed and camera flag as they are.
void EffectItem::dispose() {
    clearRes();
    releaseFunctions();
    _callBackTable.reset();
    _parent.reset();
}
