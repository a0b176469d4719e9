/*
 * Carries an actor from its data record to a model on the screen and back. initData() creates and
 * places the root; from then on the frame tick asks checkLoadRes(), which loads the model while
 * the actor is in view and releases it otherwise. A load runs through callbacks, bundle first and
 * avatar second, while _loadState climbs from 0 to 3. Action, facing and grey state are stored on
 * the actor, so they can be applied to an avatar that arrives later. clearRes() undoes a load and
 * may be followed by another; dispose() is final.
 */
#include "actors/ThingPlayer.h"

#include <cmath>

#include "actors/AnData.h"
#include "actors/AnKind.h"
#include "actors/AnimationListener.h"
#include "actors/AnimatorControl.h"
#include "actors/ExternalEffect.h"
#include "actors/ThingShadowPanel.h"
#include "actors/ThingUtil.h"
#include "actors/ZhanQiHanger.h"
#include "actors/PlayerHangerItem.h"
#include "battle/EffectManager.h"
#include "battle/GhostEffectItem.h"
#include "battle/TextTweenManager.h"
#include "core/ContainerUtil.h"
#include "core/FrameTimerManager.h"
#include "core/GlobalVar.h"
#include "core/LogManager.h"
#include "engine/Animator.h"
#include "engine/BoxCollider.h"
#include "engine/Camera.h"
#include "engine/Physics.h"
#include "engine/Quaternion.h"
#include "engine/Renderer.h"
#include "engine/SafeMath.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "luabind/Contained.h"
#include "luabind/LuaState.h"
#include "luabind/LuaValueRef.h"
#include "platform/DeviceQuality.h"
#include "platform/PlayerPrefsUtil.h"
#include "resources/BundleAssetInfo.h"
#include "resources/LoadManager.h"
#include "resources/N3dLoadParam.h"
#include "resources/ResPathGuard.h"
#include "resources/ResourceInfo.h"
#include "resources/ResourcesManager.h"
#include "scene/Scene3DManager.h"
#include "scene/camera/CameraControl.h"
#include "script/LuaManager.h"
#include "script/views/PlayerHangerConfig.h"

namespace {

constexpr const char* kCharge = "Thing";
constexpr int kGroundMask = 256;
constexpr int kPickLayer = 9;

float now() { return engine::Time::realtimeSinceStartup(); }

luabind::LuaState* luaState() {
    auto* lm = LuaManager::getInstance();
    return lm && lm->lua ? lm->lua.get() : nullptr;
}

/// The scene camera's switch: loading and releasing stop while it is off.
bool sceneCameraOn() {
    // Without a camera control the switch counts as on, so loading does not wait for one.
    auto* cc = CameraControl::existing();
    return !cc || cc->camState();
}

// Appends the components of type R found on the object and, depth first, on everything below it. A
// dead or null object adds nothing.
template <class R>
void walk(engine::SceneObject* obj, std::vector<std::shared_ptr<R>>& out) {
    if (!engine::alive(obj)) return;
    for (auto& r : obj->getComponents<R>()) out.push_back(r);
    for (auto& c : obj->children()) walk(c.get(), out);
}

// With renderersOnly an object without a renderer keeps its layer, but its children are still
// visited.
void setLayerDeep(engine::SceneObject* obj, int layer, bool renderersOnly) {
    if (!engine::alive(obj)) return;
    if (!renderersOnly || obj->getComponent<engine::Renderer>()) obj->setLayer(layer);
    for (auto& c : obj->children()) setLayerDeep(c.get(), layer, renderersOnly);
}

std::shared_ptr<PlayerHangerItem> hangerOf(const std::string& id) {
    if (id.empty()) return nullptr;
    return PlayerHangerConfig::instance()->getHangerItem(id);
}

// Reads a scene object from a field of the script twin. The type is tested before the value is
// taken, so a missing field or one that holds something else gives null.
std::shared_ptr<engine::SceneObject> sceneObjectField(const std::shared_ptr<luabind::LuaValueRef>& twin,
                                                      const char* name) {
    if (!twin || twin->isReleased()) return nullptr;
    auto f = twin->getField(name);
    if (!f) return nullptr;
    lua_State* L = f->state();
    luabind::StackGuard guard(L);
    f->push(L);
    if (!luabind::Stack<std::shared_ptr<engine::SceneObject>>::is(L, -1)) return nullptr;
    return luabind::Stack<std::shared_ptr<engine::SceneObject>>::get(L, -1);
}

}  // namespace

ThingPlayer::ThingPlayer(std::shared_ptr<engine::SceneObject> parent) : _parent(std::move(parent)) {}

ThingPlayer::~ThingPlayer() {
    // dispose() releases and drops the twin itself; this covers an actor that goes away without
    // it.
    if (_playerLuaTable) _playerLuaTable->release();
}

// Must be called once the actor is owned by a shared pointer: shared_from_this() has no owner
// inside the constructor, and a virtual call there would not reach a subclass's getLuaTableStr().
// If no twin can be made, the actor still starts ticking.
void ThingPlayer::construct() {
    if (auto* st = luaState()) {
        if (auto gen = st->getFunction("Lua_ThingTableGen.genPlayerTable")) {
            std::shared_ptr<luabind::LuaValueRef> t;
            luabind::contained("Lua_ThingTableGen.genPlayerTable", [&] {
                t = gen->invoke<std::shared_ptr<luabind::LuaValueRef>>(getLuaTableStr());
            });
            gen->release();
            if (t && t->isTable()) _playerLuaTable = t;
        }
        if (_playerLuaTable)
            luabind::contained("ThingPlayer setPlayer", [&] {
                if (auto f = _playerLuaTable->getField("setPlayer"); f && f->isFunction())
                    f->invoke<void>(_playerLuaTable, shared_from_this());
            });
    }
    play();
}

// Calls a function of the twin with the twin as its first argument. A missing twin, or a field
// that is no function, makes this do nothing, so a twin need not define every hook.
template <class A>
void ThingPlayer::callTwin(const std::string& name, const A& arg) {
    if (!_playerLuaTable || _playerLuaTable->isReleased()) return;
    auto twin = _playerLuaTable;  // the function may dispose the actor
    luabind::contained("ThingPlayer " + name, [&] {
        if (auto f = twin->getField(name); f && f->isFunction()) f->invoke<void>(twin, arg);
    });
}

void ThingPlayer::callLuaFun(const std::string& name, const std::string& arg) { callTwin(name, arg); }
void ThingPlayer::callLuaFun(const std::string& name, bool arg) { callTwin(name, arg); }

std::shared_ptr<engine::SceneObject> ThingPlayer::fightFlyContainer() {
    // The container is kept until it dies; while none is found, each call asks the twin again.
    if (!engine::alive(_fightFlyContainer)) _fightFlyContainer = sceneObjectField(_playerLuaTable, "fightFlyContainer");
    return _fightFlyContainer;
}

std::shared_ptr<engine::SceneObject> ThingPlayer::headContainer() {
    if (!engine::alive(_headContainer)) _headContainer = sceneObjectField(_playerLuaTable, "headContainer");
    return _headContainer;
}

// ---------------------------------------------------------------------------------------
// Tick

void ThingPlayer::play() {
    if (_disposed) return;
    FrameTimerManager::getInstance()->add("frameScript", 0.01f, OnTick0::bind<&ThingPlayer::tick>(this), -1,
                                          nullptr, 10);
}

// The binding must match the one play() registers, or the timer would go on calling the actor.
void ThingPlayer::stop() { FrameTimerManager::getInstance()->removeCallback(OnTick0::bind<&ThingPlayer::tick>(this)); }

void ThingPlayer::tick(float dt) {
    auto keep = weak_from_this().lock();  // the tick may dispose and drop the actor
    frameScript(dt);
}

void ThingPlayer::frameScript(float dt) {
    const float t = now();
    if (flashCoolTime != -1 && t >= flashCoolTime) flashCoolTime = -1;
    if (flashEndTime != -1 && t >= flashEndTime) {
        flashEndTime = -1;
        if (engine::alive(_avatar)) setRendererFloat(_avatar.get(), "_wirte", 0);
    }
    // reDirTime lies half a second ahead once an avatar has arrived, so during that time the head
    // is turned to the camera on every tick.
    if (t < reDirTime) faceToCam();
    if (_disposed) return;
    // For a dead actor the tick neither loads nor releases, so a model that is there stays even
    // out of view.
    if (_data && !_data->isDead()) checkLoadRes();
    if (_doFacing) {
        // Within one _turnSpeed of the target the actor snaps to it, else it moves by _turnSpeed
        // times _turnDir, which startTurn() sets to 2 or -2. With a speed of 10 a turn from 0 to
        // 45 goes 20, 40, and then, only 5 away, straight to 45.
        if (std::abs(_currDir - static_cast<float>(_targetDir)) <= static_cast<float>(_turnSpeed)) {
            _doFacing = false;
            setDirection(static_cast<float>(_targetDir));
        } else {
            setDirection(_currDir + static_cast<float>(_turnSpeed * _turnDir));
        }
    }
    if (_ghostList)
        for (size_t i = _ghostList->size(); i-- > 0;) {
            auto& g = (*_ghostList)[i];
            if (g->canDispose) {
                g->dispose();
                _ghostList->erase(_ghostList->begin() + static_cast<std::ptrdiff_t>(i));
            } else {
                g->draw(dt);
            }
        }
    if (_showGhost && _ghostInterval > 0) {
        _ghostInterval -= dt;
        if (_ghostInterval <= 0) {
            _ghostInterval = ghostGenerateIntervalTime;
            createGhost();
        }
    }
}

// ---------------------------------------------------------------------------------------
// After-image ghosts

void ThingPlayer::setShowGhost(bool v) {
    if (v == _showGhost) return;
    _showGhost = v;
    if (v) {
        _ghostInterval = ghostGenerateIntervalTime;
    } else {
        clearGhost();
        _ghostInterval = 0;
    }
}

void ThingPlayer::createGhost() {
    if (!engine::alive(_avatar) || !_bActive || !engine::alive(_root)) return;
    std::vector<std::shared_ptr<engine::SkinnedMeshRenderer>> renderers;
    // The walk starts at the root, so skinned meshes of things hung on the actor are handed to the
    // ghost too. Without a skinned mesh there is no ghost.
    walk(_root.get(), renderers);
    if (renderers.empty()) return;
    if (!_ghostList) _ghostList = std::make_unique<std::vector<std::unique_ptr<GhostEffectItem>>>();
    _ghostList->push_back(std::make_unique<GhostEffectItem>(renderers));
    _ghostList->back()->draw(0);
}

void ThingPlayer::clearGhost() {
    if (!_ghostList) return;
    for (auto& g : *_ghostList) g->dispose();
    _ghostList->clear();
}

// ---------------------------------------------------------------------------------------
// Record and placement

void ThingPlayer::initData(const std::shared_ptr<ThingData>& d) {
    if (_disposed) return;
    _data = d;
    if (!_data) return;
    // The root of the record's scene is preferred; the shared "Thing" container takes the actor
    // when that scene has none.
    if (!engine::alive(_parent)) {
        _parent = Scene3DManager::instance()->getThingRoot(_data->sceneId(), _data->fightRecordId());
        if (!engine::alive(_parent)) _parent = ContainerUtil::getContainer("Thing", true);
    }
    // Created once: a later record reuses the root and leaves its name alone. Role 7 on side 1 at
    // place 3 is named "7_1_3", and without a side or place just "7".
    if (!engine::alive(_root)) {
        _root = engine::SceneObject::create("", engine::alive(_parent) ? _parent.get() : nullptr);
        _root->transform().setLocalRotation(engine::Quaternion::identity());
        _root->transform().setLocalScale({1, 1, 1});
        _root->transform().setLocalPosition({0, 0, 0});
        std::string name = std::to_string(_data->roleId);
        if (_data->formationPos() >= 1 && _data->formationType() >= 1)
            name += "_" + std::to_string(_data->formationType()) + "_" + std::to_string(_data->formationPos());
        _root->setName(name);
    }
    if (!_res && _bodyUrl) {
        // The load is looked up by _bodyUrl, so the callback has to be cancelled before the url is
        // reset.
        cancelBundleCallback();
        _bodyUrl.reset();
    }
    setPosPoint(_data->px, _data->py, _data->pz, true);
    // hasSetDir tells a direction of 0 that was set from one never given.
    if (_data->hasSetDir) setDirection(_data->dir());
    callLuaFun("initData");
}

void ThingPlayer::setPosPoint(float px, float py, float pz, bool toLand) {
    _bRefreshShowPos = true;
    // Only actors outside fight records are dropped onto the ground, and only when both the record
    // and the caller ask for it.
    const bool land = _data && _data->fightRecordId() < 1 && _data->toLand && toLand;
    if (_data) {
        _data->px = px;
        _data->py = py;
        _data->pz = pz;
    }
    // Set before getGroundY(), which casts its ray from this point.
    _currentPoint = {px, py, pz};
    const float y = land ? getGroundY() : py * 0.01f;
    // Logic units become engine units: the point (250, 0, 1000) is shown at x 2.5 and z 10.
    _currentShowPoint = {px * 0.01f, y, pz * 0.01f};
    // An unchanged place leaves the transform alone and does not ask for a refresh of the head.
    if (engine::alive(_root) && _root->transform().localPosition() != _currentShowPoint) {
        bRefreshHeadSprPos = true;
        _root->transform().setLocalPosition(_currentShowPoint);
    }
}

float ThingPlayer::getGroundY() {
    engine::Vector3 p = _currentPoint;
    // The ray is cast in world space while the actor's point is relative to its parent, so the
    // parent's position is added, times 100 to match logic units.
    if (engine::alive(_parent)) {
        const auto lp = _parent->transform().localPosition();
        p = {p.x + 100 * lp.x, p.y + 100 * lp.y, p.z + 100 * lp.z};
    }
    // Starting 5 engine units above the point also finds ground that lies somewhat higher than the
    // actor. A hit is raised by 0.1.
    const engine::Vector3 start{p.x * 0.01f, p.y * 0.01f + 5, p.z * 0.01f};
    engine::RaycastHit hit;
    if (engine::Physics::raycast(start, {0, -1, 0}, hit, 10000, kGroundMask)) return hit.point.y + 0.1f;
    return start.y;
}

engine::Vector3 ThingPlayer::curScreenShowPoint() {
    // setPosPoint() sets the flag, and it is cleared only once a camera has answered, so a call
    // made before there is a camera leaves the projection pending.
    if (_bRefreshShowPos && engine::alive(_root)) {
        if (auto cam = GlobalVar::mainCamera(); engine::alive(cam)) {
            _curScreenShowPoint = cam->worldToScreenPoint(_root->transform().position());
            _bRefreshShowPos = false;
        }
    }
    return _curScreenShowPoint;
}

void ThingPlayer::resetRoot(engine::Transform* tf, const engine::Vector3& pos, const engine::Vector3& rot,
                            const engine::Vector3& scale, bool isRoot) {
    if (!engine::alive(_root)) return;
    auto& rt = _root->transform();
    // Back to the actor's own parent: the place comes from the record and the facing from
    // _currDir, while the given transform, position, rotation and scale are ignored.
    if (isRoot) {
        rt.setParent(engine::alive(_parent) ? &_parent->transform() : nullptr, false);
        rt.setLocalScale({1, 1, 1});
        rt.setLocalRotation(engine::Quaternion::identity());
        if (_data) setPosPoint(_data->px, _data->py, _data->pz, true);
        setDirection(_currDir);
        return;
    }
    // `false` keeps the local values, so the root moves along with the new parent instead of
    // holding its place in the world.
    rt.setParent(tf, false);
    rt.setLocalPosition(pos);
    rt.setLocalEulerAngles(rot);
    if (scale == engine::Vector3{0, 0, 0}) rt.setLocalScale(scale);
    // This also stores 0 as the actor's direction, so a later return with isRoot faces 0 unless
    // another direction was set in between.
    setDirection(0);
}

void ThingPlayer::setIsUI(bool v) {
    _isUI = v;
    if (_data) _data->IsUI = true;
}

std::shared_ptr<engine::Transform> ThingPlayer::rootTf() const {
    if (!engine::alive(_root)) return nullptr;
    // Points at the transform but shares ownership of the root, so the transform lives as long as
    // the caller holds the result.
    return std::shared_ptr<engine::Transform>(_root, &_root->transform());
}

bool ThingPlayer::activeSelf() const { return engine::alive(_root) && _root->activeSelf(); }

// ---------------------------------------------------------------------------------------
// Model loading

std::string ThingPlayer::getBodyUrl() {
    if (!_data) return {};
    const std::string src = _data->srcCid();
    if (src.empty()) return {};
    // A hanger item under the source id that has a folder takes precedence over the record.
    // Otherwise source id "1001" with the default folder gives "/model/1001.ab".
    if (auto h = hangerOf(src); h && h->floder())
        return *h->floder() + "/" + h->fileName().value_or(std::string()) + ".ab";
    return _data->floder() + src + ".ab";
}

bool ThingPlayer::loadBody() {
    if (_disposed) return false;
    const std::string url = getBodyUrl();
    // The same url is not asked for twice, whether its load is running, finished or refused; only
    // clearRes() or a new record forgets it.
    if ((_bodyUrl && *_bodyUrl == url) || !engine::alive(_root)) return false;
    // The order counts: clearRes() drops the animator control that rememberRunningAction() reads,
    // and it resets the url and load state that are set right after it.
    rememberRunningAction();
    clearRes();
    _bodyUrl = url;
    _loadState = 1;
    // An actor without a model still counts as loaded for the scripts. The load state stays 1, so
    // the tick does not try again while the actor is in view.
    if (url.empty()) {
        callLuaFun("loadBodyComplete");
        return true;
    }
    // Before the load, since its callback asks the bundle for _modelName.
    chooseModelName();
    loadModelBundle(url);
    loadDependRes();
    return true;
}

// Notes how far the running action has got, so a replacement model can go on from there. The hash
// -1 stands for nothing to resume.
void ThingPlayer::rememberRunningAction() {
    _actPlayTime = 0;
    _actNameHash = -1;
    if (_animationControl && engine::alive(_avatar)) {
        _actPlayTime = _animationControl->getMainAnimatorPlayRate();
        _actNameHash = _animationControl->getMainAnimatorPlayPath();
    }
}

void ThingPlayer::callLuaGlobal(const std::string& name) {
    auto* lm = LuaManager::getInstance();
    if (!lm || !lm->lua) return;
    auto f = lm->lua->getFunction(name);
    if (!f) return;
    luabind::contained(name, [&] { f->invoke<void>(); });
    f->release();
}

void ThingPlayer::chooseModelName() {
    const std::string src = _data ? _data->srcCid() : std::string();
    if (auto h = hangerOf(src); h && h->floder()) {
        _modelName = h->modelName().value_or(std::string());
        // A mirrored item has one model for each side: "tower" becomes "tower_a" for side 1 and
        // "tower_b" for side 2, and any other side keeps the plain name. _data is not null here,
        // since without a record src is empty and finds no item.
        if (h->mirrorType() == 1) {
            const int side = _data->formationType();
            if (side == 2) _modelName += "_b";
            else if (side == 1) _modelName += "_a";
        }
    } else {
        _modelName = _data ? _data->modelSrc() : std::string();
    }
}

void ThingPlayer::loadModelBundle(const std::string& url) {
    if (!ResPathGuard::check(url, "ThingPlayer.loadBody")) {
        LogManager::LogError("ThingPlayer " + std::to_string(_data ? _data->roleId : 0) +
                                 ": refused model bundle path " + url,
                             false);
        return;  // a failed load: the url stays, so it is not asked again until released
    }
    LoadManager::getInstance()->LoadSceneNexa3d(url, DownCompleteDelegate::bind<&ThingPlayer::preLoadBodyComplete>(this),
                                                std::any(), ErrorDelegate::bind<&ThingPlayer::onLoadError>(this),
                                                nullptr, 50, 30, false, false);
}

// Asks for the bundles the model depends on, its own excepted. No callback is passed, so nothing
// here waits for them or learns of a failure.
void ThingPlayer::loadDependRes() {
    if (_modelName.empty()) return;
    auto* rm = ResourcesManager::instance();
    BundleAssetInfo* own = rm->getBundleByResName(_modelName, nullptr, "");
    ResourceInfo* info = own ? own->getResInfo(_modelName, nullptr) : nullptr;
    if (!info) return;
    const auto deps = info->dependResInfosList();  // a copy: a load answered at once may reach the catalogue
    for (ResourceInfo* dep : deps) {
        if (!dep || dep->belongBundleName.empty() || dep->belongBundleName == own->name) continue;
        if (BundleAssetInfo* b = rm->getBundleByName(dep->belongBundleName))
            LoadManager::getInstance()->LoadSceneNexa3d(b->url(), nullptr, std::any(), nullptr, nullptr, 50, 10, false,
                                                        false);
    }
}

void ThingPlayer::cancelBundleCallback() {
    if (_bodyUrl && !_bodyUrl->empty())
        LoadManager::getInstance()->removeLoad(*_bodyUrl,
                                               DownCompleteDelegate::bind<&ThingPlayer::preLoadBodyComplete>(this));
}

void ThingPlayer::onLoadError(LoadRequest* req, const std::any& param) {
    auto keep = weak_from_this().lock();
    loadError(req, param);
}

void ThingPlayer::preLoadBodyComplete(LoadRequest* req, const std::any& param) {
    // Keeps the actor alive to the end of the function, as dispose() may drop the last other
    // reference.
    auto keep = weak_from_this().lock();
    if (!engine::alive(_root)) {
        dispose();
        return;
    }
    auto* lm = LoadManager::getInstance();
    _res = nullptr;
    if (lm->hasResource(req)) {
        auto lp = lm->getResource(req, kCharge);
        _res = std::dynamic_pointer_cast<N3dLoadParam>(lp);
        // A resource of another type is handed back here, because clearRes() returns only what
        // _res holds.
        if (lp && !_res) {
            LogManager::LogError("ThingPlayer: " + (_bodyUrl ? *_bodyUrl : std::string()) + " is no model bundle",
                                 false);
            lm->returnResource(lp, kCharge, false);
        }
    }
    loadBodyComplete(_res, param);
}

void ThingPlayer::loadBodyComplete(const std::shared_ptr<N3dLoadParam>&, const std::any&) {
    _loadState = 2;
    // clearRes() puts the load state back to 0, so the tick asks again as long as the actor is in
    // view.
    if (!_res) {
        clearRes();
        return;
    }
    _res->getGameObject(_modelName, AssetLoadAsyncCallBack::bind<&ThingPlayer::onAvatarLoadComplete>(this),
                        std::any(), -1, true, nullptr, "");
}

void ThingPlayer::onAvatarLoadComplete(const std::shared_ptr<engine::Object>& obj, const std::any&) {
    auto keep = weak_from_this().lock();
    auto go = std::dynamic_pointer_cast<engine::SceneObject>(obj);
    if (!engine::alive(go) || !engine::alive(_root) || _disposed) {
        if (!go && obj) LogManager::LogError("ThingPlayer: " + _modelName + " is no scene object", false);
        if (engine::alive(go) && _res) {
            // Not ours to keep: give it back with the rest.
            _avatar = go;
        }
        clearRes();
        return;
    }
    _avatar = go;
    _loadState = 3;
    go->transform().setParent(&_root->transform(), false);
    // A direction that was set wins over the record's rotation. The full rotation lasts only for
    // level nodes and scene effects; for other kinds initAvatarPos() turns the avatar to _currDir
    // right afterwards.
    if (_data && _data->hasSetDir) setDirection(_data->dir());
    else if (_data) go->transform().setLocalEulerAngles(_data->rot());
    if (_data) go->setName(std::to_string(_data->roleId));
    initAvatarPos();
    initBody();
    AddAnimationListener();
    ChangeAnimatorController();
    // The steps above may have ended in dispose() or clearRes(), and the animator control needs a
    // living avatar.
    if (_disposed || !engine::alive(_avatar)) return;
    _animationControl = std::make_shared<AnimatorControl>(_avatar, shared_from_this());
    _animationControl->setAniSpeed(_bStopPlayAct ? 0 : (_data ? _data->aniSpeed : 1));
    // Plays the action and count asked for last, even if that was before the model came. The
    // remembered hash and time let a replaced model resume its action.
    forceUpdate(_curAction, true, _playTime, 0, false, _actNameHash, _actPlayTime, false);
    reDirTime = now() + 0.5f;
    onDelayInitBody(0);
}

void ThingPlayer::initAvatarPos() {
    if (!engine::alive(_avatar)) return;
    auto& t = _avatar->transform();
    t.setLocalPosition(_data ? _data->pos() : engine::Vector3{0, 0, 0});
    t.setLocalScale(_data ? _data->scale() : engine::Vector3{1, 1, 1});
    const int kind = _data ? _data->kind() : 0;
    if (kind != AnKind::LEVEL_NODE && kind != AnKind::SCENE_EFFECT) setDirection(_currDir);
}

void ThingPlayer::onDelayInitBody(float) {
    // Starts at false for the new avatar; addExternalEff() sets it again for each effect that is
    // not permanent.
    _bCheckEffList = false;
    if (auto h = _data ? hangerOf(_data->modelSrc()) : nullptr) {
        const auto effects = PlayerHangerItem::effectsOf(h);
        if (effects)
            for (const auto& id : *effects) addExternalEff(id);
        if (_data->shenbingId > 0)
            if (const auto* ids = h->shenbingEffs())
                for (const auto& id : *ids) addExternalEff(id);
    }
    if (_disposed) return;
    initBoxCollider();
    callLuaFun("loadBodyComplete");
    checkLoadBodyComplete();
    // The twin and the callback may have disposed the actor or released its model.
    if (_disposed || !engine::alive(_avatar)) return;
    // Forced, because _bShadowCasting says nothing about the renderers of a new avatar.
    checkShowShadow(true);
    if (_bGray || _bPetrified) setRendererFloat(_avatar.get(), "_StatueDegree", 1);
    if (_data && _data->layer != 1) setLayerDeep(_root.get(), _data->layer, false);
    // clearRes() switches the root of a hidden actor on, so it has to be hidden again after a
    // load.
    if (!_bActive) checkActiveState();
}

void ThingPlayer::checkLoadBodyComplete() {
    if (!loadBodyCompleteCallBack) return;
    auto f = loadBodyCompleteCallBack;  // the callback may replace itself
    luabind::contained("ThingPlayer loadBodyCompleteCallBack", f);
}

// Decides on each tick whether the model is wanted. A record with mustShow loads without a view
// test and is not released here, nor is an interface actor. Once the load state is above 0, the
// only question left is whether to release.
void ThingPlayer::checkLoadRes() {
    if (_loadState == 0) {
        if ((_data && _data->mustShow) || isInView()) loadBody();
        return;
    }
    if (_data && _data->mustShow) {
        _viewState = true;
        return;
    }
    if (IsUI()) return;
    if (!isInView()) clearRes();
}

bool ThingPlayer::isInView() {
    // While the scene camera is off the last answer stands: an actor that was in view is not
    // released and one that was not is not loaded.
    if (!sceneCameraOn()) return _viewState;
    if (IsUI()) {
        _viewState = true;
    } else {
        auto* sm = Scene3DManager::instance();
        // In view means that the actor's scene and fight record are the ones being shown, wherever
        // it stands; a scene id of 0 never is. Subclasses can narrow this, as the level node does
        // with its place on the screen.
        _viewState = _data && _data->sceneId() > 0 && _data->sceneId() == sm->curShowSceneId() &&
                     _data->fightRecordId() == sm->curFightRecordId();
    }
    return _viewState;
}

// Takes the actor back to load state 0 and may be called at any stage of a load, even when nothing
// was loaded. The avatar is handed back to the loader, not destroyed here, so what the actor
// changed on it, such as speed, grey, flash, mask, shadows and layer, is undone first.
void ThingPlayer::clearRes() {
    callLuaFun("hideName");
    _bCheckEffList = false;
    _loadState = 0;
    if (_animationListener) {
        _animationListener->clean();
        _animationListener.reset();
    }
    if (_animationControl) {
        _animationControl->setAniSpeed(1);
        _animationControl->clean();
        _animationControl.reset();
    }
    if (_boxCollider) {
        _boxCollider->setEnabled(false);
        _boxCollider.reset();
    }
    clearGhost();
    if (_data)
        EffectManager::getInstance()->checkDisposeEffectByRId(_data->sceneId(), _data->fightRecordId(), _data->roleId);
    if (_bodyUrl) {
        cancelBundleCallback();
        _bodyUrl.reset();
    }
    const bool hadAvatar = engine::alive(_avatar);
    if (hadAvatar) {
        // A hidden actor is switched on so that its avatar does not go back inactive.
        if (!_bActive) {
            if (engine::alive(_root)) _root->setActive(true);
            _avatar->setActive(true);
        }
        callLuaFun("clearRes");
        if (_bGray || _bPetrified) setRendererFloat(_root.get(), "_StatueDegree", 0);
        if (flashEndTime != -1) setRendererFloat(_root.get(), "_wirte", 0);
        if (_bMaskState) setRendererFloat(_root.get(), "_ColorTextureLightNew", 1);
        if (_bShadowCasting) avatarShadowCastOff(true);
        if (_data) GlobalVar::removePlanarShadowObj(_data->roleId);
    }
    // Each effect leaves the list before its dispose(), so code reached from there cannot find it
    // again. The effects hang on the avatar and therefore go before it is returned.
    while (!_effectList.empty()) {
        auto e = _effectList.back();
        _effectList.pop_back();
        if (e) e->dispose();
    }
    flashEndTime = flashCoolTime = -1;
    if (_res) {
        if (hadAvatar && _data && _data->layer != 1) setLayerDeep(_avatar.get(), 1, false);
        _res->removeLoadAssetCallFun(_modelName, AssetLoadAsyncCallBack::bind<&ThingPlayer::onAvatarLoadComplete>(this));
        // The name must still be the one the avatar was loaded under, so loadBody() has to call
        // clearRes() before chooseModelName(). Without a living avatar only the bundle is
        // returned.
        LoadManager::getInstance()->returnResource(_res, kCharge, _modelName, hadAvatar ? _avatar : nullptr, false);
        _res.reset();
    }
    _avatar.reset();
}

void ThingPlayer::dispose() {
    if (_disposed) return;
    auto keep = weak_from_this().lock();
    stop();
    // The model goes while the twin is still there, since clearRes() calls the twin's hideName and
    // clearRes; the twin's own dispose follows before it is released.
    clearRes();
    callLuaFun("dispose");
    _disposed = true;
    if (_data) TextTweenManager::getInstance()->clearFightTextTween(_data->fightRecordId(), _data->roleId);
    _boxCollider.reset();
    _headContainer.reset();
    _fightFlyContainer.reset();
    loadBodyCompleteCallBack = nullptr;
    if (_playerLuaTable) {
        _playerLuaTable->release();
        _playerLuaTable.reset();
    }
    _shadowSp.reset();
    if (engine::alive(_root)) engine::SceneObject::destroy(_root.get());
    _root.reset();
    endLifetime();
}

// ---------------------------------------------------------------------------------------
// Facing

float ThingPlayer::normDir(float v) {
    // Both ends count as in range and come back unchanged. Outside it 190 becomes -170, 540
    // becomes 180 and -540 becomes -180.
    if (v >= -180 && v <= 180) return v;
    // Whole turns off by one fmod; the sides keep the ends a loop of turns would give:
    // from above into (-180, 180], from below into [-180, 180).
    float r = engine::safe::wrapDegrees(v);
    if (v > 180 ? r > 180 : r >= 180) r -= 360;
    return r;
}

// Refuses NaN and infinity before they reach _currDir, where every later step of a turn would be
// computed from them.
bool ThingPlayer::acceptDir(float v, const char* place) const {
    if (engine::safe::finite(v)) return true;
    LogManager::LogError(std::string("ThingPlayer ") + std::to_string(_data ? _data->roleId : 0) + " " + place +
                             ": direction is no number of degrees",
                         false);
    return false;
}

void ThingPlayer::setDirection(float v) {
    if (!acceptDir(v, "direction")) return;
    v = normDir(v);  // the same turn; a huge angle keeps its fraction of a turn
    if (engine::alive(_avatar)) {
        auto* an = dynamic_cast<AnData*>(_data.get());
        // Direction 0 points along x and 90 along z, as atan2 in faceTarget() gives them, so the
        // yaw is 90 - v: direction 90 becomes yaw 0. Interface models with an AnData record use v
        // + 180 instead.
        const float y = (an && _data->IsUI) ? v + 180 : 90 - v;
        _avatar->transform().setLocalRotation(engine::Quaternion::euler(0, y, 0));
        faceToCam();
    }
    _currDir = v;
    // Written past setDir(), so hasSetDir keeps telling whether a direction was given to the
    // record.
    if (_data) _data->_dir = _currDir;
}

void ThingPlayer::faceTarget(const std::shared_ptr<ThingPlayer>& target, bool timed) {
    if (target) faceTarget(target->currentPoint(), timed);
}

void ThingPlayer::faceTarget(const engine::Vector3& point, bool timed) {
    if (!_data || !_data->canChangeDir()) return;
    const float dx = point.x - _currentPoint.x, dz = point.z - _currentPoint.z;
    // Nearer than 5 logic units on the ground the actor keeps its facing; height plays no part. A
    // point 100 further along z alone gives 90 degrees.
    if (std::sqrt(dx * dx + dz * dz) < 5) return;
    // A point (or an own position) that is no number has no angle: the actor keeps facing.
    const double angle = std::atan2(dz, dx) * 180.0 / M_PI;
    if (!acceptDir(static_cast<float>(angle), "faceTarget")) return;
    const auto target = engine::safe::toIntClamped<int32_t>(angle);
    if (!timed) {
        // An immediate facing ends a timed turn, which would otherwise carry on from the new
        // direction.
        _doFacing = false;
        setDirection(static_cast<float>(target));
        return;
    }
    startTurn(target);
}

void ThingPlayer::setDir(float dir, bool timed) {
    if (!timed) {
        setDirection(dir);
        return;
    }
    if (!acceptDir(dir, "setDir")) return;
    startTurn(engine::safe::toIntClamped<int32_t>(normDir(dir)));
}

void ThingPlayer::startTurn(int32_t target) {
    _targetDir = target;
    const float d = static_cast<float>(target) - _currDir;
    // Takes the shorter way round. From 170 to -170 the difference is -340, so the actor turns
    // upwards and setDirection() wraps it past 180. Exactly half a turn goes downwards, and a
    // difference of 0 is settled by the next tick.
    if (d < -180 || (d > 0 && d < 180)) _turnDir = 2;
    else if (d >= 180 || (d >= -180 && d < 0)) _turnDir = -2;
    _doFacing = true;
}

void ThingPlayer::faceToCam() {
    // The head copies the camera's rotation so that its texts face the screen. This is left out in
    // fights, for interface heads, for level nodes, and when neither name nor health bar is shown.
    if (!_data || _data->isUIHeadInfo || _data->fightRecordId() > 0) return;
    if (_data->kind() == AnKind::LEVEL_NODE) return;
    if (!_data->isShowName() && !_data->isShowHpBar()) return;
    auto head = headContainer();
    if (!engine::alive(head)) return;
    if (auto cam = GlobalVar::mainCamera(); engine::alive(cam))
        head->transform().setRotation(cam->sceneObject()->transform().rotation());
}

void ThingPlayer::refreshHeadPos() {
    if (!_bActive || !_data || !_data->isShowName() || !engine::alive(headContainer())) return;
    bRefreshHeadSprPos = true;
    callLuaFun("refreshHeadPos");
}

// ---------------------------------------------------------------------------------------
// Display state

void ThingPlayer::setRendererFloat(engine::SceneObject* obj, const std::string& name, float v) {
    std::vector<std::shared_ptr<engine::Renderer>> rs;
    walk(obj, rs);
    for (auto& r : rs)
        if (auto m = r->material()) m->setFloat(name, v);
}

void ThingPlayer::doFlash(float t, float cool) {
    // -1 means no cool time is running. doFlash(0.2, 1) sets the value for 0.2 seconds and ignores
    // further calls for 1 second; frameScript() ends both.
    if (!engine::alive(_avatar) || flashCoolTime >= 0) return;
    if (flashEndTime <= 0) setRendererFloat(_avatar.get(), "_wirte", 1);
    flashEndTime = now() + t;
    flashCoolTime = now() + cool;
}

void ThingPlayer::setShaderFloatParam(const std::string& name, float v) {
    if (engine::alive(_avatar)) setRendererFloat(_avatar.get(), name, v);
}

void ThingPlayer::setGray(bool flag) {
    if (flag == _bGray) return;
    _bGray = flag;
    // Grey and petrified share one shader value, so while the actor is petrified a change of grey
    // is stored but must not touch it.
    if (!_bPetrified) setShaderFloatParam("_StatueDegree", flag ? 1.0f : 0.0f);
    updateModelGrayState();
}

void ThingPlayer::updateSceneMaskState(bool flag) {
    _bMaskState = flag;
    setShaderFloatParam("_ColorTextureLightNew", flag ? 0.2f : 1.0f);
    callLuaFun("updateSceneMaskState", flag);
}

void ThingPlayer::initBoxCollider() {
    if (!engine::alive(_avatar)) return;
    auto box = _avatar->getComponent<engine::BoxCollider>();
    // Only a clickable actor gets a box. A box the model brings along is resized for it, or
    // disabled when the actor cannot be clicked.
    if (_data && _data->canBeClick()) {
        if (!box) box = _avatar->addComponent<engine::BoxCollider>();
        box->setEnabled(true);
        const ThingUtil::BodilyBox picking = ThingUtil::getBodilyBox(_data->srcCid());
        box->setCenter(picking.center);
        box->setSize(picking.size);
        _avatar->setLayer(kPickLayer);
        _boxCollider = box;
    } else if (box) {
        box->setEnabled(false);
    }
}

bool ThingPlayer::bShadowCastingMode() const {
    if (!_data || !_data->showShadow() || !_data->bShadowCasting()) return false;
    return DeviceQuality::instance()->bRenderShadows() && Scene3DManager::instance()->isCastShadow(_data->sceneId());
}

bool ThingPlayer::bPlanarShadowMode() const { return _data && _data->showShadow() && _data->bPlanarShadow(); }

bool ThingPlayer::bShadowSpriteMode() const {
    return _data && _data->showShadow() && _data->bShadowSprite() && !_data->bPlanarShadow();
}

// Brings the three kinds of shadow in line with the record. Cast shadows are decided on their own
// and may go with either of the others, while a planar shadow rules out the sprite. An inactive
// actor loses its planar shadow and sprite, and its cast flag is left alone.
void ThingPlayer::checkShowShadow(bool forced) {
    const int64_t rid = _data ? _data->roleId : 0;
    auto hideSprite = [this] {
        if (_shadowSp) _shadowSp->setEnable(false);
    };
    if (!_bActive || !_data) {
        GlobalVar::removePlanarShadowObj(rid);
        hideSprite();
        return;
    }
    if (!_data->showShadow()) {
        avatarShadowCastOff(forced);
        GlobalVar::removePlanarShadowObj(rid);
        hideSprite();
        return;
    }
    if (bShadowCastingMode()) avatarShadowCastOn(forced);
    else avatarShadowCastOff(forced);
    if (_data->bPlanarShadow()) {
        if (engine::alive(_avatar)) GlobalVar::addPlanarShadowObj(rid, _avatar);
        hideSprite();
        return;
    }
    GlobalVar::removePlanarShadowObj(rid);
    if (_data->bShadowSprite() && engine::alive(_root)) {
        // Made on first use and hung on the root, not the avatar, so it outlasts a release of the
        // model.
        if (!_shadowSp) {
            _shadowSp = std::make_unique<ThingShadowPanel>(_root.get());
            _shadowSp->setPos(0, 0, 0);
            _shadowSp->setSca(0.12f, 0.12f, 0.12f);
        }
        _shadowSp->setEnable(true);
    } else {
        hideSprite();
    }
}

void ThingPlayer::avatarShadowCastOn(bool forced) {
    if (!engine::alive(_avatar) || (_bShadowCasting && !forced)) return;
    _bShadowCasting = true;
    std::vector<std::shared_ptr<engine::SkinnedMeshRenderer>> rs;
    walk(_avatar.get(), rs);
    for (auto& r : rs) r->shadowCastingMode = engine::Renderer::ShadowCastingMode::On;
}

void ThingPlayer::avatarShadowCastOff(bool forced) {
    if (!engine::alive(_avatar) || (!_bShadowCasting && !forced)) return;
    _bShadowCasting = false;
    std::vector<std::shared_ptr<engine::SkinnedMeshRenderer>> rs;
    walk(_avatar.get(), rs);
    for (auto& r : rs) r->shadowCastingMode = engine::Renderer::ShadowCastingMode::Off;
}

void ThingPlayer::setShenbingId(int64_t v) {
    if (!_data || _data->shenbingId == v) return;
    _data->shenbingId = v;
    // Without an avatar the id is only stored, and onDelayInitBody() hangs the effects once the
    // model is there.
    if (!engine::alive(_avatar)) return;
    auto h = hangerOf(_data->modelSrc());
    const auto* ids = h ? h->shenbingEffs() : nullptr;
    if (!ids) return;
    for (const auto& id : *ids) {
        if (v < 1) removeExternalEff(id);
        else addExternalEff(id);
    }
}

void ThingPlayer::addExternalEff(const std::string& id) {
    if (!engine::alive(_avatar)) return;
    auto item = std::make_shared<ZhanQiHanger>(id, 1);
    item->setPutOnType(90);
    auto e = std::make_shared<ExternalEffect>(item, _avatar);
    e->ptype = 90;
    // Listed before init(), so a clearRes() reached from there disposes this effect too.
    _effectList.push_back(e);
    e->init();
    // A permanent effect does not depend on the action. Any other turns on the check in
    // checkEffectsByAct() and is matched to the current action at once.
    if (!item->isPermanent()) {
        _bCheckEffList = true;
        e->checkShowByAct(_curAction);
    }
}

// Matches the hanger id as well as the model id: the effects are hung by hanger id, and a
// model named otherwise would never come off again.
void ThingPlayer::removeExternalEff(const std::string& id) {
    // Removes one effect per call, the newest first, so an id hung twice takes two calls.
    for (size_t i = _effectList.size(); i-- > 0;) {
        auto e = _effectList[i];
        if (!e || !e->isOf(id)) continue;
        _effectList.erase(_effectList.begin() + static_cast<std::ptrdiff_t>(i));
        e->dispose();
        return;
    }
}

void ThingPlayer::checkEffectsByAct(int32_t action) {
    // Compares with the action still running, so callers must store the new one in _curAction only
    // after this call.
    if (!_bCheckEffList || action == _curAction) return;
    // A copy, because an effect may change the list while it is being checked.
    const auto list = _effectList;
    for (auto& e : list)
        if (e) e->checkShowByAct(action);
}

// ---------------------------------------------------------------------------------------
// Actions

void ThingPlayer::setAction(int32_t action, const std::string& name, int32_t count, bool reset, int32_t endAction,
                            const std::string& endName, bool stop) {
    // A dead actor accepts no action but 6.
    if (_data && _data->isDead() && action != 6) return;
    checkEffectsByAct(action);
    _curAction = action;
    _playTime = count;
    // Before the model is there, only the action and its count are kept for the load; a named
    // action and the end action are not.
    if (!_animationControl) return;
    _endActName = endName;
    _endAction = endAction;
    actSetTime = now();
    if (stop) _animationControl->stopAt(action, 0);
    else if (name.empty()) _animationControl->SetAction(action, true, reset, _actNameHash, _actPlayTime);
    else _animationControl->setPlayerAct(action, name);
}

void ThingPlayer::forceUpdate(int32_t action, bool forced, int32_t count, int32_t endAction, bool reset, int32_t hash,
                              float time, bool stop) {
    if (_data && _data->isDead() && action != 6) return;
    checkEffectsByAct(action);
    _curAction = action;
    // Without a control the count stays: the model's load plays the action with the count
    // that was asked for last (an activation before the load must not make it endless).
    if (!_animationControl) return;
    // A named end action belongs to the action being replaced and must not follow this one.
    _endActName.clear();
    _playTime = count;
    _endAction = endAction;
    actSetTime = now();
    if (stop) _animationControl->stopAt(action, 0);
    else _animationControl->SetAction(action, forced, reset, hash, time);
}

void ThingPlayer::OnExitAnimation() {
    // An exit within 0.1 seconds of a change is taken as coming from the action just left and is
    // not counted. A count of -1 plays without end.
    if (now() - actSetTime < 0.1f || _playTime == -1) return;
    // With a count of 2 the first exit leaves 1 and the second calls actionEnd(). A count of 0
    // drops to -1 and ends nothing.
    const int32_t was = _playTime;
    _playTime = engine::safe::addSaturated<int32_t>(_playTime, -1);
    if (was == 1) actionEnd();
}

void ThingPlayer::actionEnd() {
    // A named end action is played once and forgotten; otherwise _endAction runs with count -1, so
    // it has no end of its own.
    if (!_endActName.empty()) {
        if (_animationControl) _animationControl->setPlayerAct(_endAction, _endActName);
        _endActName.clear();
        return;
    }
    forceUpdate(_endAction, false, -1, 0, false, -1, 0, false);
}

void ThingPlayer::AddAnimationListener() {
    if (!engine::alive(_avatar)) return;
    // An avatar may already carry a listener, which is then pointed at this actor. The link is
    // weak, so the listener does not keep the actor alive.
    auto l = _avatar->getComponent<AnimationListener>();
    if (!l) l = _avatar->addComponent<AnimationListener>();
    l->player = weak_from_this();
    _animationListener = l;
}

void ThingPlayer::setAniSpeed(float speed, float rate) {
    // A speed of 0 or less is refused. While _bStopPlayAct is set, the new speed is stored and
    // passed to the effects, but the model stays stopped.
    if (speed <= 0 || !_data) return;
    if (speed == _data->aniSpeed && rate == _data->aniSpdRate) return;
    _data->aniSpeed = speed;
    _data->aniSpdRate = rate;
    if (!_bStopPlayAct && _animationControl) _animationControl->setAniSpeed(speed);
    EffectManager::getInstance()->updateEffPlaySpeed(_data->sceneId(), _data->fightRecordId(), _data->roleId, speed,
                                                     rate);
}

bool ThingPlayer::checkIsShield() {
    if (IsUI() || !_data) return false;
    auto* prefs = PlayerPrefsUtil::instance();
    const int kind = _data->kind();
    // A scene effect depends on its own setting alone. A pet or jingling that its own setting does
    // not shield goes on to the friend setting, which shields every actor that isTargetSuit() does
    // not accept.
    if (kind == AnKind::SCENE_EFFECT) return prefs->isShieldSceneEffectVal() == 1;
    if ((kind == AnKind::PET || kind == AnKind::JINGLING) && prefs->isShieldOtherPetVal() == 1) return true;
    if (prefs->isShieldFriendVal() == 1)
        return !ThingUtil::instance()->isTargetSuit(_data->sceneId(), _data->fightRecordId(), _data->roleId, false);
    return false;
}

// ---------------------------------------------------------------------------------------
// Activity

void ThingPlayer::setActive(bool flag) {
    if (flag == _bActive) return;
    _bActive = flag;
    checkActiveState();
}

void ThingPlayer::checkActiveState() {
    if (!engine::alive(_root)) return;
    const bool dead = _data && _data->isDead();
    // There are three cases: an active living actor is shown, an inactive one is hidden, and an
    // active dead one is left as it is without word to the twin.
    if (_bActive && !dead) {
        _root->setActive(true);
        if (engine::alive(_avatar)) {
            checkShowShadow(false);
            _avatar->setActive(true);
        }
        // Action 6 is the one a dead actor may play, so a living actor that is shown again starts
        // from 0.
        if (_curAction == 6) _curAction = 0;
        forceUpdate(_curAction, true, -1, 0, true, -1, 0, false);
    } else if (!_bActive) {
        checkShowShadow(false);
        _root->setActive(false);
        if (_bMaskState) updateSceneMaskState(false);
    } else {
        return;
    }
    callLuaFun("refreshActive", _viewState && _bActive);
}

// ---------------------------------------------------------------------------------------
// Hang points

engine::Transform* ThingPlayer::getHangTf(const std::string& path, bool onAvatar) {
    // Without a living avatar the path is searched from the root, so a result may come from
    // outside the model; null means neither exists or the path leads nowhere.
    auto* obj = (onAvatar && engine::alive(_avatar)) ? _avatar.get() : (engine::alive(_root) ? _root.get() : nullptr);
    if (!obj) return nullptr;
    if (path.empty()) return &obj->transform();
    return obj->transform().find(path);
}

std::optional<engine::Vector3> ThingPlayer::calInverseTransformPoint(engine::Transform* t, const std::string& path,
                                                                     bool onAvatar, float ox, float oy, float oz) {
    auto* hang = getHangTf(path, onAvatar);
    if (!t || !hang) return std::nullopt;
    auto p = hang->position();
    // The offset is added in world space, before the conversion into the local space of `t`.
    return t->inverseTransformPoint({p.x + ox, p.y + oy, p.z + oz});
}

float ThingPlayer::addFightText(int32_t number, const std::string& buffText, const std::string& atlas,
                                const std::string& sprite, int32_t type, int32_t source) {
    if (!_data) return 0;
    auto box = fightFlyContainer();
    const bool inBox = engine::alive(box);
    engine::SceneObject* parent = inBox ? box.get() : (engine::alive(_parent) ? _parent.get() : nullptr);
    // In the twin's container the text starts at the origin. Without one it hangs beside the actor
    // under the same parent, where _currentShowPoint is the matching local position.
    return TextTweenManager::getInstance()->addTextTween(_data->fightRecordId(), _data->roleId, _data->aniSpdRate,
                                                         parent, inBox ? engine::Vector3{0, 0, 0} : _currentShowPoint,
                                                         number, buffText, atlas, sprite, type, source);
}
