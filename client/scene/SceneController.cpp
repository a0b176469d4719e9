/*
 * Runs one opened scene, identified by its scene id and fight id. The constructor builds the root
 * object, and setCreater attaches a loader and registers the show and loaded handlers with it.
 * When the loader calls them, they update camera and sound if this is the current scene, send a
 * message, and then run the host callbacks followed by the script ones. Host lists are emptied
 * after their own event, while script records last from the shown pass to the end of the loaded
 * pass. Callbacks may dispose the scene while a handler runs, so the handlers keep it alive and
 * test disposed_.
 */
#include "scene/SceneController.h"

#include <algorithm>
#include <string>

#include "actors/ThingUtil.h"
#include "core/ContainerUtil.h"
#include "core/MsgUtil.h"
#include "engine/BoxCollider.h"
#include "engine/Debug.h"
#include "engine/SafeMath.h"
#include "engine/SceneObject.h"
#include "luabind/Contained.h"
#include "luabind/LuaValueRef.h"
#include "platform/DeviceQuality.h"
#include "scene/CallbackWalk.h"
#include "scene/Scene3DManager.h"
#include "scene/SceneBaseCreater.h"
#include "scene/camera/CameraControl.h"
#include "scene/lighting/HightQualityShadowControl.h"
#include "script/LuaCallBack.h"
#include "script/views/SceneConfigData.h"
#include "script/views/SceneResConfigData.h"
#include "ui/widgets/UICreate.h"

SceneController::SceneController(int32_t sceneId, int64_t fightId) : _sceneId(sceneId), _fightId(fightId) {
    _parent = ContainerUtil::getContainer("Thing", true);
    _root = UICreate::createGameObject(_parent.get());
    // Scene 12 with fight 34 is named "12_34"; without a fight it is "12".
    _root->setName(fightId > 0 ? std::to_string(sceneId) + "_" + std::to_string(fightId) : std::to_string(sceneId));
    auto cfg = sceneCfgData();
    // Without a config the root still exists, but it gets no stage position and no collider.
    if (!cfg) return;
    _root->transform().setLocalPosition(fightId > 0 ? cfg->fightStageCenter() : cfg->campStageCenter());
    if (cfg->isHexagonMap() && engine::safe::finite(cfg->cellSize())) {
        _boxCollider = _root->addComponent<engine::BoxCollider>();
        // The box is 1 high and centred at -0.5, so its top face lies at the root's height 0. A
        // cell size of 1.5 and a radius of 10 give a side of 30.
        _boxCollider->setCenter({0, -0.5f, 0});
        const float side = 2 * cfg->cellSize() * static_cast<float>(cfg->mapRadius());
        _boxCollider->setSize({side, 1, side});
        _root->setLayer(9);
    }
}

// Destruction does not run dispose, which is what destroys the root object and unregisters from
// the loader, so dispose has to be called beforehand.
SceneController::~SceneController() = default;

// The pointer is borrowed, and it is null once the root has been destroyed.
engine::Transform* SceneController::rootRf() const { return engine::alive(_root) ? &_root->transform() : nullptr; }

std::shared_ptr<SceneConfigData> SceneController::sceneCfgData() const {
    return SceneConfigData::getConfigDataBySceneId(_sceneId);
}

std::optional<std::string> SceneController::sceneResId() const {
    auto cfg = sceneCfgData();
    if (!cfg) return std::nullopt;
    return cfg->sceneResId();
}

bool SceneController::isImmortal() const {
    auto cfg = sceneCfgData();
    return cfg && cfg->isImmortal();
}

bool SceneController::isUIScene() const {
    auto cfg = sceneCfgData();
    return cfg && cfg->isUIScene();
}

std::shared_ptr<SceneResConfigData> SceneController::sceneResCfgData() const {
    return SceneResConfigData::getConfigDataById(sceneResId());
}

// Keeps one record per script table. Registering a table again replaces both functions, so passing
// nil for one of them removes the earlier one. A table and at least one function are required.
void SceneController::addLuaCallBack(const Ref& tab, const Ref& showFun, const Ref& loadFun) {
    auto none = [](const Ref& r) { return !r || r->isReleased(); };
    if (none(tab) || (none(showFun) && none(loadFun))) return;
    // Only functions are kept as callbacks: anything else would fail at every call.
    auto notFunction = [&](const Ref& r) {
        auto* v = dynamic_cast<const luabind::LuaValueRef*>(r.get());
        return !none(r) && v && !v->isFunction();
    };
    // One wrong value rejects the whole call, so a record already held for this table stays
    // unchanged.
    if (notFunction(showFun) || notFunction(loadFun)) {
        engine::Debug::logError("addLuaCallBack: scene " + std::to_string(_sceneId) +
                                " callbacks must be functions or nil; nothing registered");
        return;
    }
    if (!luaFunList) luaFunList = std::make_unique<std::vector<std::shared_ptr<LuaCallBack>>>();
    for (auto& rec : *luaFunList)
        if (luabind::refEquals(rec->table, tab)) {
            rec->fun = showFun;
            rec->otherFun = loadFun;
            return;
        }
    auto rec = LuaCallBack::getObject();
    rec->table = tab;
    rec->fun = showFun;
    rec->otherFun = loadFun;
    luaFunList->push_back(rec);
}

void SceneController::removeLuaCallBack(const Ref& tab) {
    if (!tab || tab->isReleased() || !luaFunList) return;
    for (auto it = luaFunList->begin(); it != luaFunList->end(); ++it)
        if (luabind::refEquals((*it)->table, tab)) {
            // The record is copied first because erasing invalidates the iterator, and it still
            // has to go back to the pool.
            auto rec = *it;
            luaFunList->erase(it);
            LuaCallBack::returnObject(rec);
            return;
        }
}

void SceneController::addHostsideCallBack(const HostsideFun& showFunc, const HostsideFun& compFunc) {
    auto add = [](std::unique_ptr<std::vector<HostsideFun>>& list, const HostsideFun& f) {
        if (f == nullptr) return;
        if (!list) list = std::make_unique<std::vector<HostsideFun>>();
        // Equal callbacks are kept once, so adding the same one twice does not run it twice.
        if (std::find(list->begin(), list->end(), f) == list->end()) list->push_back(f);
    };
    add(hostsideShowFunList, showFunc);
    add(hostsideLoadedFunList, compFunc);
}

void SceneController::removeHostsideCallBack(const HostsideFun& showFunc, const HostsideFun& compFunc) {
    auto remove = [](std::unique_ptr<std::vector<HostsideFun>>& list, const HostsideFun& f) {
        if (f == nullptr || !list) return;
        auto it = std::find(list->begin(), list->end(), f);
        if (it != list->end()) list->erase(it);
    };
    remove(hostsideShowFunList, showFunc);
    remove(hostsideLoadedFunList, compFunc);
}

void SceneController::setCreater(const std::shared_ptr<SceneBaseCreater>& value) {
    if (value != _creater) {
        _creater = value;
        if (_creater) {
            _creater->addHostsideCallFun(HostsideFun::bind<&SceneController::onSceneShow>(this),
                                         HostsideFun::bind<&SceneController::onSceneLoaded>(this));
            if (_creater->bShowHightShadow() && DeviceQuality::getInstance()->hasHightShadowsPro()) {
                // The shadow component is created for the first loader that needs it, then kept
                // and merely switched on for later ones.
                if (!_hightShadow) {
                    _hightShadow = _root->addComponent<HightQualityShadowControl>();
                    _hightShadow->shadowCasterRoot = &_root->transform();
                    _hightShadow->resetRenderers();
                    _hightShadow->resetLight();
                } else if (!_hightShadow->enabled()) {
                    _hightShadow->setEnabled(true);
                }
                return;
            }
        }
    }
    // Reached when the loader is unchanged, cleared, or does not use this shadow on this device.
    if (_creater) _creater->setBDispose(false);
    if (_hightShadow) _hightShadow->setEnabled(false);
}

void SceneController::runHostside(std::unique_ptr<std::vector<HostsideFun>>& list) {
    // The list is handed over as the owning pointer, not as a plain vector, because a callback may
    // dispose the scene and so reset that pointer during the walk.
    walkCallbacks(list, [&](const HostsideFun& f) {
        luabind::contained("scene " + std::to_string(_sceneId) + " callback", [&] { f(); });
    });
}

void SceneController::runScript(bool loaded) {
    walkCallbacks(luaFunList, [&](const std::shared_ptr<LuaCallBack>& rec) {
        // Both references are copied out of the record, since the callback may remove its own
        // record and send it back to the pool while the call is running.
        Ref fn = loaded ? rec->otherFun : rec->fun;
        Ref tab = rec->table;
        if (!fn || fn->isReleased()) return;
        // A callback that raises is logged; the other callbacks of the pass still run.
        luabind::contained(loaded ? "scene " + std::to_string(_sceneId) + " loaded callback"
                                  : "scene " + std::to_string(_sceneId) + " shown callback",
                           [&] { fn->callArgs(tab.get(), std::any(_sceneId), std::any(_fightId)); });
    });
}

void SceneController::onSceneShow() {
    // A callback may drop the last outside reference to this scene, so one is held until the
    // handler returns. This requires the controller to be owned by a shared_ptr.
    auto keep = shared_from_this();
    auto* mgr = Scene3DManager::instance();
    if (mgr->isCurShowScene(_sceneId, _fightId)) {
        if (_bRightAwayShow) {
            bUpdateCamera = true;
            mgr->checkShowScene(_sceneId, _fightId);
            // checkShowScene can lead to dispose, after which the camera, sound and callback steps
            // no longer apply.
            if (disposed_) return;
            CameraControl::Instance()->updateToDefault(_sceneId, true);
            ThingUtil::instance()->initSceneSound(_sceneId);
            if (_hightShadow) _hightShadow->resetLight();
        }
        MsgUtil::callFunc("SCENE_SHOW", std::any(_sceneId));
        if (disposed_) return;
    }
    runHostside(hostsideShowFunList);
    // The pointer is tested again because dispose may have reset it during the walk. Clearing also
    // drops callbacks added while the walk was running, and script records stay for the loaded
    // pass.
    if (hostsideShowFunList) hostsideShowFunList->clear();
    runScript(false);
}

void SceneController::onSceneLoaded() {
    auto keep = shared_from_this();
    if (Scene3DManager::instance()->isCurShowScene(_sceneId, _fightId)) {
        MsgUtil::callFunc("SCENE_LOADED", std::any(_sceneId));
        if (disposed_) return;
    }
    // These callbacks run even when another scene is the current one; the message above is limited
    // to the current scene.
    runHostside(hostsideLoadedFunList);
    if (hostsideLoadedFunList) hostsideLoadedFunList->clear();
    runScript(true);
    if (luaFunList) {
        // The loaded pass is the last use of the script records, so they go back to the pool
        // before the list is emptied.
        LuaCallBack::returnObjects(luaFunList.get());
        luaFunList->clear();
    }
}

void SceneController::dispose(bool isRemoveThings) {
    if (disposed_) return;
    // Set before any teardown, so a nested dispose call returns at once and a running handler sees
    // it.
    disposed_ = true;
    if (_hightShadow) {
        // The shadow component sits on the root object, so it is released before the root is
        // destroyed.
        _hightShadow->dispose();
        engine::SceneObject::destroy(_hightShadow.get());
        _hightShadow.reset();
    }
    if (isRemoveThings) ThingUtil::instance()->removeAll(_sceneId, _fightId, 0);
    if (engine::alive(_root)) engine::SceneObject::destroy(_root.get());
    _root.reset();
    _boxCollider.reset();
    if (_creater) {
        // These must be bound to the same methods and object as in setCreater, so that the loader
        // can match and drop them.
        _creater->removeHostsideCallFun(HostsideFun::bind<&SceneController::onSceneShow>(this),
                                        HostsideFun::bind<&SceneController::onSceneLoaded>(this));
        _creater.reset();
    }
    if (luaFunList) LuaCallBack::returnObjects(luaFunList.get());
    luaFunList.reset();
    hostsideShowFunList.reset();
    hostsideLoadedFunList.reset();
}

void SceneController::resetHightShadowRenders() {
    if (_hightShadow) _hightShadow->resetRenderers();
}
void SceneController::resetHightShadowLight() {
    if (_hightShadow) _hightShadow->resetLight();
}
void SceneController::setHightShadowEnable(bool bShow) {
    // The component is touched only when its state would really change.
    if (_hightShadow && _hightShadow->enabled() != bShow) _hightShadow->setEnabled(bShow);
}
void SceneController::setHightShadowDistance(float dis) {
    // A non-finite distance is refused before it can reach the shadow component.
    if (!engine::safe::finiteOrLogged("SceneController.setHightShadowDistance", dis)) return;
    if (_hightShadow) _hightShadow->shadowClipDistance = dis;
}
void SceneController::setHightShadowCasterRoot(engine::Transform* tf) {
    if (_hightShadow) _hightShadow->shadowCasterRoot = tf;
}
void SceneController::setHightShadowLightNull() {
    if (_hightShadow) _hightShadow->mainLight.reset();
}
