/*
 * Keeps the open 3D scenes and decides which one is on screen. A scene id plus a fight id names a
 * controller, and controllers whose scenes use the same resource id share one loader. Opening
 * finds or builds both, registers them in the lookup tables, makes the pair current and starts the
 * load. Showing a scene then sends the other controllers to the background or disposes them, and
 * hides their loaders. Removing a controller leaves its loader registered; the frame pass marks a
 * loader without controllers for disposal and destroys it once checkDestroy agrees.
 */
#include "scene/Scene3DManager.h"

#include <algorithm>

#include "actors/ThingUtil.h"
#include "battle/EffectManager.h"
#include "core/ContainerUtil.h"
#include "core/GlobalVar.h"
#include "core/LogManager.h"
#include "core/MsgUtil.h"
#include "engine/BoxCollider.h"
#include "engine/Camera.h"
#include "engine/SceneObject.h"
#include "engine/Singletons.h"
#include "engine/Time.h"
#include "scene/HexagonMapCreater.h"
#include "scene/SceneBaseCreater.h"
#include "scene/SceneController.h"
#include "scene/SceneImageCreater.h"
#include "scene/camera/CameraControl.h"
#include "scene/navmesh/CrossPlaneData.h"
#include "script/ConfigManager.h"
#include "script/views/SceneConfigData.h"
#include "script/views/SceneResConfigData.h"
#include "ui/windows/WindowMananger.h"

namespace {
// Opening and createSceneRoot do nothing until this is true, because both look scenes up in the
// config tables.
bool firstPhaseLoaded() { return ConfigManager::getInstance()->bLoadedFirstConfig(); }
// A scene without config data counts as not auto-disposing, so its controller is sent to the
// background rather than disposed.
bool bAutoDispose(const SceneController& sc) {
    auto cfg = sc.sceneCfgData();
    return cfg && cfg->bAutoDispose();
}
}  // namespace

Scene3DManager* Scene3DManager::instance() { return &engine::Singletons::get<Scene3DManager>(); }

bool Scene3DManager::checkSceneRoot(const std::string& rootName) {
    return rootName == sceneRootName || rootName == sceneRootNameL;
}

// ---------------------------------------------------------------------------------------
// Loaders and registration

std::shared_ptr<SceneBaseCreater> Scene3DManager::createScene(int32_t sceneId) {
    // Finds or builds the loader but does not register it; recordInfoToLocal does that once a
    // controller exists. Null means the config is missing or the loader could not be built.
    auto cfg = SceneConfigData::getConfigDataBySceneId(sceneId);
    if (!cfg) return nullptr;
    const bool hexagon = cfg->isHexagonMap();
    // A hexagon map is keyed by its scene id, other scenes by resource id. Hexagon scene 12 gets
    // the key "12" and a loader of its own, while two normal scenes with the same sceneResId end
    // up on one loader. getSceneCreater(sceneId) must build its key by the same rule.
    std::string resId = hexagon ? std::to_string(sceneId) : cfg->sceneResId().value_or("");
    if (auto it = scenesDic.find(resId); it != scenesDic.end() && it->second) return it->second;
    return createSceneCreater(resId, hexagon, cfg->mapRadius(), cfg->cellSize());
}

std::shared_ptr<SceneBaseCreater> Scene3DManager::createSceneCreater(const std::string& resId, bool isHexagonMap,
                                                                     int32_t mapRadius, float cellSize) {
    if (isHexagonMap) {
        auto hex = std::make_shared<HexagonMapCreater>(resId);
        // The radius and cell size have to be accepted before the loader is handed out; a refused
        // map yields null, which callers report as a create error.
        if (!hex->setHexagonMap(mapRadius, cellSize)) return nullptr;
        return hex;
    }
    // Tested only after the hexagon branch, since a hexagon map needs no row in the scene resource
    // table.
    if (resId.empty()) return nullptr;
    auto res = SceneResConfigData::getConfigDataById(std::optional<std::string>(resId));
    if (!res) return nullptr;
    std::shared_ptr<SceneBaseCreater> loader;
    // Type 2 builds an image loader. checkShowImageScene and afterShownDestroyed later recognise
    // picture scenes by this class, not by the config type.
    if (res->sceneType() == 2)
        loader = std::make_shared<SceneImageCreater>(res);
    else
        loader = std::make_shared<SceneBaseCreater>(res);
    if (!loader->configData()) return nullptr;
    return loader;
}

void Scene3DManager::recordInfoToLocal(int32_t sceneId, int64_t fightRecordId,
                                       const std::shared_ptr<SceneController>& sc) {
    // Registering a pair again replaces its entry. The steps below tolerate repeats too, so
    // reopening a known scene can pass through here without creating duplicates.
    sceneControllersDic[sceneId][fightRecordId] = sc;
    auto loader = sc->creater();
    // The loader's own id is preferred as key, which for a hexagon map is the scene id. The
    // config's resource id is used only when the controller has no loader.
    const std::string resId = loader ? loader->id() : sc->sceneResId().value_or("");
    auto& list = scenesResControllersDic[resId];
    if (std::find(list.begin(), list.end(), sc) == list.end()) list.push_back(sc);
    // The first loader registered for a resource id stays. Id list and dictionary grow together
    // here, so an id is added to the list once; list order is registration order, which
    // checkShowScene and onFrame walk backwards.
    if (!scenesDic.count(resId) && loader) {
        sceneResIdsList.push_back(resId);
        scenesDic[resId] = loader;
    }
}

// Takes the controller out of both lookup tables but neither disposes it nor touches its loader.
// Callers pass a shared_ptr they hold themselves, because the erased entries may be the last other
// owners and dispose follows. Loops that call this must walk a copy of the list.
void Scene3DManager::unregister(const std::shared_ptr<SceneController>& sc) {
    if (!sc) return;
    auto outer = sceneControllersDic.find(sc->sceneId());
    if (outer != sceneControllersDic.end()) {
        auto inner = outer->second.find(sc->fightId());
        // The entry goes only if it still holds this very controller, so a newer one registered
        // under the same pair survives.
        if (inner != outer->second.end() && inner->second == sc) outer->second.erase(inner);
        if (outer->second.empty()) sceneControllersDic.erase(outer);
    }
    for (auto it = scenesResControllersDic.begin(); it != scenesResControllersDic.end(); ++it) {
        auto& list = it->second;
        auto pos = std::find(list.begin(), list.end(), sc);
        if (pos == list.end()) continue;
        list.erase(pos);
        // Erasing the map entry invalidates the iterator, so the function returns right after it.
        // Stopping at the first hit is enough when a controller sits under one resource id.
        if (list.empty()) scenesResControllersDic.erase(it);
        return;
    }
}

// Covers three cases: a complete controller is returned as it is, one without a loader is given
// one, and an unknown pair gets a new controller. A new controller is not in the tables yet;
// openPair registers it.
std::shared_ptr<SceneController> Scene3DManager::instanceForOpen(int32_t sceneId, int64_t fightRecordId) {
    auto sc = getSceneController(sceneId, fightRecordId);
    if (sc && !sc->creater()) {
        auto loader = createScene(sceneId);
        if (!loader) {
            LogManager::LogError("create scene error: " + std::to_string(sceneId), false);
            return nullptr;
        }
        sc->setCreater(loader);
    } else if (!sc) {
        auto loader = createScene(sceneId);
        if (!loader) {
            LogManager::LogError("create scene error: " + std::to_string(sceneId), false);
            return nullptr;
        }
        sc = std::make_shared<SceneController>(sceneId, fightRecordId);
        sc->setCreater(loader);
    }
    return sc;
}

// ---------------------------------------------------------------------------------------
// Opening

std::shared_ptr<SceneController> Scene3DManager::openPair(int32_t sceneId, int64_t fightRecordId) {
    if (!firstPhaseLoaded()) return nullptr;
    auto sc = instanceForOpen(sceneId, fightRecordId);
    if (!sc) return nullptr;
    // The pair becomes current before registration and before SCENE_OPEN goes out, so code reached
    // through the message already sees the new scene as the current one.
    _curShowSceneId = sceneId;
    _curFightRecordId = fightRecordId;
    recordInfoToLocal(sceneId, fightRecordId, sc);
    MsgUtil::callFunc("SCENE_OPEN", std::any(sceneId));
    // Handlers of SCENE_OPEN may have closed the scene again, so a disposed controller is not
    // passed on for loading.
    if (sc->isDisposed()) return nullptr;
    // Clearing the flag lets applyCameraDefaults run once more for a scene that was open before.
    sc->bUpdateCamera = false;
    return sc;
}

void Scene3DManager::OpenSceneBySceneId(int32_t sceneId, int64_t fightRecordId, bool bShowProgressBar,
                                        const Ref& table, const Ref& showFun, const Ref& loadFun,
                                        bool bRightAwayShow) {
    auto sc = openPair(sceneId, fightRecordId);
    if (!sc) return;
    // The flag is kept on both controller and loader, and the two are set together. With false,
    // the scene can load first and be revealed later through showScene.
    sc->setBRightAwayShow(bRightAwayShow);
    // Callbacks are attached before startLoad, so they are in place even if the load finishes
    // during that call.
    sc->addLuaCallBack(table, showFun, loadFun);
    auto loader = sc->creater();
    if (!loader) return;
    loader->setBRightAwayShow(bRightAwayShow);
    loader->startLoad(bShowProgressBar, sc->isUIScene());
    GlobalVar::checkUISceneRootActive();
}

void Scene3DManager::OpenSceneBySceneId(int32_t sceneId, int64_t fightRecordId, bool bShowProgressBar,
                                        const HostsideFun& showFun, const HostsideFun& loadFun) {
    auto sc = openPair(sceneId, fightRecordId);
    if (!sc) return;
    // This overload leaves the right-away flags of controller and loader as they are; only the
    // script overload sets them.
    sc->addHostsideCallBack(showFun, loadFun);
    auto loader = sc->creater();
    if (!loader) return;
    loader->startLoad(bShowProgressBar, sc->isUIScene());
    GlobalVar::checkUISceneRootActive();
}

// Registers controller and loader without making the pair current, sending SCENE_OPEN or starting
// a load. A pair that already has a controller is left alone. A later open finds this controller
// and reuses it.
void Scene3DManager::createSceneRoot(int32_t sceneId, int64_t fightRecordId) {
    if (!firstPhaseLoaded() || getSceneController(sceneId, fightRecordId)) return;
    auto loader = createScene(sceneId);
    if (!loader) {
        LogManager::LogError("create scene error: " + std::to_string(sceneId), false);
        return;
    }
    auto sc = std::make_shared<SceneController>(sceneId, fightRecordId);
    sc->setCreater(loader);
    recordInfoToLocal(sceneId, fightRecordId, sc);
}

void Scene3DManager::removeCallBack(int32_t sceneId, int64_t fightRecordId, const Ref& table) {
    // Callbacks are removed only for the current pair; for another scene the call has no effect.
    if (!isCurShowScene(sceneId, fightRecordId)) return;
    if (auto sc = getSceneController(sceneId, fightRecordId)) sc->removeLuaCallBack(table);
}

// ---------------------------------------------------------------------------------------
// Showing and hiding

void Scene3DManager::sendToBackground(SceneController& sc) {
    // Resetting the flag makes the next applyCameraDefaults restore the shadow light, camera and
    // sound, which is needed because the shadow light is dropped on the next line.
    sc.bUpdateCamera = false;
    sc.setHightShadowLightNull();
    LogManager::Log(TextValue("EffectManager.getInstance().checkDisposeEffect"));
    EffectManager::getInstance()->checkDisposeEffect(sc.sceneId(), sc.fightId());
    // A fight id below 1 means a plain scene, so the scene id is sent. With scene 5 and fight 37
    // the fight message goes out carrying 37.
    if (sc.fightId() < 1)
        MsgUtil::callFunc("CheckDisposeEffect_Scene", std::any(sc.sceneId()));
    else
        MsgUtil::callFunc("CheckDisposeEffect_Fight", std::any(sc.fightId()));
    ThingUtil::instance()->hideScenePlayer(sc.sceneId(), sc.fightId());
}

void Scene3DManager::applyCameraDefaults(SceneController& sc) {
    // Runs once per appearance: the flag stays set until sendToBackground or openPair clears it,
    // so repeated show calls neither reset the camera nor restart the sound setup.
    if (sc.bUpdateCamera) return;
    sc.bUpdateCamera = true;
    sc.resetHightShadowLight();
    CameraControl::Instance()->updateToDefault(sc.sceneId(), true);
    ThingUtil::instance()->initSceneSound(sc.sceneId());
}

// Works in two passes: first over the controllers, to find the shown one and retire the rest, then
// over the loaders, to show one and hide the others. Does nothing unless the pair is still
// current, so a late call for a scene already left is ignored.
void Scene3DManager::checkShowScene(int32_t sceneId, int64_t fightId) {
    if (!isCurShowScene(sceneId, fightId)) return;
    std::optional<std::string> shownResId;
    std::string shownModel;
    std::shared_ptr<SceneController> shown;
    // Ids and controller lists are copied, because unregister and dispose in the loop may change
    // the originals. Both are walked from the newest entry to the oldest.
    const std::vector<std::string> ids = sceneResIdsList;
    for (auto idIt = ids.rbegin(); idIt != ids.rend(); ++idIt) {
        auto found = scenesResControllersDic.find(*idIt);
        if (found == scenesResControllersDic.end()) continue;
        const auto list = found->second;
        for (auto it = list.rbegin(); it != list.rend(); ++it) {
            const auto& sc = *it;
            if (sc->isDisposed()) continue;
            if (sc->sceneId() == sceneId && sc->fightId() == fightId) {
                shown = sc;
                shownResId = *idIt;
                if (sc->creater()) shownModel = sc->creater()->sceneModel();
                // The players appear only if the scene is to be shown right away; otherwise they
                // stay as they are until showScene sets the flag and comes back here.
                if (sc->bRightAwayShow()) ThingUtil::instance()->showScenePlayer(sceneId, fightId);
            } else if (sc->isImmortal() || !bAutoDispose(*sc)) {
                // Immortal scenes and those not marked for auto-dispose keep their controller and
                // can be shown again without being rebuilt.
                sendToBackground(*sc);
            } else {
                unregister(sc);
                sc->dispose(true);
            }
        }
    }
    // Loaders are touched only if the shown controller was found. Without it they stay as they
    // are, and the window mark below falls back to 0.
    bool hiddenBehindWindow = false;
    if (shown) {
        const bool fullPaving = WindowMananger::getInstance()->bFullPavingWin;
        const std::vector<std::string> order = sceneResIdsList;
        for (const auto& id : order) {
            auto it = scenesDic.find(id);
            if (it == scenesDic.end() || !it->second) continue;
            auto loader = it->second;
            if (id != *shownResId) {
                // Hidden loaders are given the model name of the scene being shown; other hide
                // calls in this class pass an empty name.
                loader->hideScene(shownModel);
            } else if (fightId > 0 || !fullPaving) {
                // A fight is shown even while a full paving window is open; a plain scene only
                // when there is none. The argument is true only if the scene root is not showing
                // yet.
                loader->showScene(!loader->bShowSceneRoot());
            } else {
                loader->hideScene("");
                // Only a scene whose root is built is noted as hidden by the window. Scene 5 with
                // fight 0 behind such a window leaves 5 in _curFullPavingWinHideSceneId.
                if (loader->bInitRoot()) hiddenBehindWindow = true;
            }
        }
    }
    _curFullPavingWinHideSceneId = hiddenBehindWindow ? sceneId : 0;
}

void Scene3DManager::showScene(int32_t sceneId, int64_t fightRecordId) {
    if (!isCurShowScene(sceneId, fightRecordId)) return;
    auto sc = getSceneController(sceneId, fightRecordId);
    // Serves scenes opened with the right-away flag off. Once the flag is set, further calls
    // return here.
    if (!sc || sc->bRightAwayShow()) return;
    sc->setBRightAwayShow(true);
    auto loader = sc->creater();
    if (!loader) return;
    loader->setBRightAwayShow(true);
    loader->showScene(true);
    // While the root is not built, only the flags and the loader's showScene call take effect; the
    // other scenes keep their state and the camera is not reset.
    if (loader->bInitRoot()) {
        checkShowScene(sceneId, fightRecordId);
        if (!sc->isDisposed()) applyCameraDefaults(*sc);
    }
}

void Scene3DManager::hideScene(int32_t sceneId, int64_t fightRecordId) {
    if (!isCurShowScene(sceneId, fightRecordId)) return;
    auto sc = getSceneController(sceneId, fightRecordId);
    bool disposed = false;
    std::shared_ptr<SceneBaseCreater> loader;
    if (sc) {
        // Fetched before the controller can be disposed, so the loader can still be hidden at the
        // end.
        loader = sc->creater();
        // Fight scenes are never disposed by hiding; with fight id 0 it depends on the immortal
        // and auto-dispose settings.
        if (fightRecordId > 0 || sc->isImmortal() || !bAutoDispose(*sc)) {
            sendToBackground(*sc);
            if (loader) loader->hideScene("");
        } else {
            unregister(sc);
            sc->dispose(true);
            disposed = true;
        }
    }
    // The current pair is cleared and SCENE_HIDE sent even when no controller was found. Clearing
    // comes first, so handlers no longer see this scene as current.
    _curShowSceneId = 0;
    _curFightRecordId = 0;
    MsgUtil::callFunc("SCENE_HIDE", std::any(sceneId));
    if (disposed) {
        if (loader) loader->hideScene("");
    } else {
        checkUISceneCam();
    }
    GlobalVar::checkUISceneRootActive();
}

// Cleans the screen after the current scene is gone. If its loader is missing or never built a
// root, an earlier scene may still be visible, so the remaining loaders that show a scene are
// hidden as well.
void Scene3DManager::afterShownDestroyed(const std::shared_ptr<SceneBaseCreater>& loader) {
    if (loader) loader->hideScene("");
    if (!loader || !loader->bInitRoot()) {
        bool picture = false;
        const std::vector<std::string> order = sceneResIdsList;
        for (const auto& id : order) {
            auto it = scenesDic.find(id);
            if (it == scenesDic.end() || !it->second || !it->second->bShowScene()) continue;
            it->second->hideScene("");
            if (dynamic_cast<SceneImageCreater*>(it->second.get())) picture = true;
        }
        // Only picture scenes lead to the camera check here; hiding ordinary scenes does not.
        if (picture) checkUISceneCam();
    }
    GlobalVar::checkUISceneRootActive();
}

void Scene3DManager::destroyScene(int32_t sceneId, int64_t fightRecordId) {
    auto sc = getSceneController(sceneId, fightRecordId);
    if (!sc) return;
    // Read before dispose, because the loader is looked up by this id afterwards. It is still
    // found then, as unregister does not remove loaders.
    const std::string resId = sc->creater() ? sc->creater()->id() : sc->sceneResId().value_or("");
    // An immortal controller stays registered and alive, but if its pair is current it is still
    // taken off the screen below.
    if (!sc->isImmortal()) {
        unregister(sc);
        sc->dispose(true);
    }
    // The window mark stands for a plain scene, so destroying a fight with the same scene id must
    // not clear it.
    if (_curFullPavingWinHideSceneId > 0 && sceneId == _curFullPavingWinHideSceneId && fightRecordId == 0)
        _curFullPavingWinHideSceneId = 0;
    if (isCurShowScene(sceneId, fightRecordId)) {
        _curShowSceneId = 0;
        _curFightRecordId = 0;
        MsgUtil::callFunc("SCENE_HIDE", std::any(sceneId));
        afterShownDestroyed(getCreaterBySceneResId(resId));
    }
}

// Type 0 takes the newest controller, type 1 the oldest, other values take all from newest to
// oldest. With controllers A, B, C in order of registration, 0 removes C, 1 removes A and 2
// removes C, B, A.
void Scene3DManager::destroySceneByResId(const std::string& resId, int32_t removeType) {
    if (resId.empty()) return;
    auto found = scenesResControllersDic.find(resId);
    if (found == scenesResControllersDic.end()) return;
    if (found->second.empty()) {
        scenesResControllersDic.erase(found);
        return;
    }
    // The chosen controllers are held here, since unregister edits the list and may erase it from
    // the map while the loop runs.
    std::vector<std::shared_ptr<SceneController>> taken;
    const auto& list = found->second;
    if (removeType == 0)
        taken.push_back(list.back());
    else if (removeType == 1)
        taken.push_back(list.front());
    else
        taken.assign(list.rbegin(), list.rend());
    bool wasShown = false;
    // Saved because the id is reset to 0 before SCENE_HIDE is sent with it.
    int32_t shownId = _curShowSceneId;
    for (const auto& sc : taken) {
        const int32_t sid = sc->sceneId();
        const int64_t fid = sc->fightId();
        if (isCurShowScene(sid, fid)) wasShown = true;
        if (!sc->isImmortal()) {
            unregister(sc);
            sc->dispose(true);
        }
        if (_curFullPavingWinHideSceneId > 0 && sid == _curFullPavingWinHideSceneId && fid == 0)
            _curFullPavingWinHideSceneId = 0;
    }
    if (wasShown) {
        _curShowSceneId = 0;
        _curFightRecordId = 0;
        MsgUtil::callFunc("SCENE_HIDE", std::any(shownId));
        afterShownDestroyed(getCreaterBySceneResId(resId));
    }
}

// Tears down every registered resource, immortal controllers included. The current pair is cleared
// first, so nothing counts as shown during the teardown.
void Scene3DManager::destoryAllScene() {
    _curShowSceneId = 0;
    _curFightRecordId = 0;
    _curFullPavingWinHideSceneId = 0;
    GlobalVar::checkUISceneRootActive();
    // Takes one id off the end per round and reads the list afresh, so changes to it during a
    // dispose do not disturb the loop.
    while (!sceneResIdsList.empty()) {
        const std::string id = sceneResIdsList.back();
        sceneResIdsList.pop_back();
        auto found = scenesResControllersDic.find(id);
        if (found != scenesResControllersDic.end()) {
            const auto list = found->second;
            for (auto it = list.rbegin(); it != list.rend(); ++it) {
                unregister(*it);
                (*it)->dispose(true);
            }
        }
        auto loader = scenesDic.find(id);
        if (loader != scenesDic.end()) {
            // The local pointer keeps the loader alive while it is destroyed, after its dictionary
            // entry is already gone.
            auto l = loader->second;
            scenesDic.erase(loader);
            if (l) l->destory();
        }
    }
    checkUISceneCam();
}

void Scene3DManager::checkFullPavingWinShowScene(bool show) {
    // Only a plain current scene reacts to the window; a fight stays as it is.
    if (_curShowSceneId < 1 || _curFightRecordId > 0) return;
    const int32_t id = _curShowSceneId;
    auto sc = getSceneController(id, 0);
    if (!sc) return;
    auto loader = sc->creater();
    if (!loader) return;
    if (!show) {
        // With a root there is something to hide, and the id is remembered for the way back.
        // Without one the scene is still loading, so the right-away flags are dropped instead; the
        // show branch below sets them again.
        if (loader->bInitRoot()) {
            _curFullPavingWinHideSceneId = id;
            if (loader->bShowScene()) {
                ThingUtil::instance()->hideScenePlayer(id, 0);
                loader->hideScene("");
            }
        } else {
            sc->setBRightAwayShow(false);
            loader->setBRightAwayShow(false);
            ThingUtil::instance()->hideScenePlayer(id, 0);
        }
        checkUISceneCam();
        GlobalVar::checkUISceneRootActive();
        return;
    }
    sc->setBRightAwayShow(true);
    loader->setBRightAwayShow(true);
    if (loader->bInitRoot()) {
        checkShowScene(id, 0);
        // Cleared after checkShowScene because that call writes the mark itself.
        _curFullPavingWinHideSceneId = 0;
        if (!sc->isDisposed()) applyCameraDefaults(*sc);
        MsgUtil::callFunc("FullPavingWin_Scene_Show", std::any(id));
        return;
    }
    // The current scene has no root yet, so the scene hidden earlier is brought back meanwhile. If
    // 7 was hidden by the window and 9 was opened but is still loading, 7 is shown again. If 7 is
    // gone or has no root, the mark is cleared.
    const int32_t hiddenId = _curFullPavingWinHideSceneId;
    auto hidden = hiddenId >= 1 ? getSceneController(hiddenId, 0) : nullptr;
    auto hiddenLoader = hidden ? hidden->creater() : nullptr;
    if (hidden && hiddenLoader && hiddenLoader->bInitRoot()) {
        hidden->setBRightAwayShow(true);
        hiddenLoader->setBRightAwayShow(true);
        hiddenLoader->showScene(true);
        ThingUtil::instance()->showScenePlayer(hiddenId, 0);
        if (!hidden->isDisposed()) applyCameraDefaults(*hidden);
    } else {
        _curFullPavingWinHideSceneId = 0;
    }
}

// The UI scene camera should be on exactly while UISceneBgRoot is active and has at least one
// active child.
void Scene3DManager::checkUISceneCam() {
    auto bg = ContainerUtil::getContainer("UISceneBgRoot", true);
    bool showing = false;
    if (engine::alive(bg) && bg->activeSelf())
        for (auto& c : bg->children())
            if (c->activeSelf()) {
                showing = true;
                break;
            }
    auto cam = GlobalVar::uiSceneCam();
    // When the camera already matches, the stack is not touched, so this can be called after each
    // change without adding cameras twice.
    if (!cam || cam->enabled == showing) return;
    GlobalVar::updateCameraStack(cam, showing, 2);
    if (showing) GlobalVar::addCamToStack(GlobalVar::mainCamera(), 0);
    cam->enabled = showing;
}

// ---------------------------------------------------------------------------------------
// The frame pass

void Scene3DManager::onFrame() {
    ++frames;
    // Runs backwards so that erasing the current index does not shift ids still to be visited;
    // with three ids it goes 2, 1, 0.
    for (size_t i = sceneResIdsList.size(); i-- > 0;) {
        // Calls made in the loop can shorten the list by more than one entry, so the index is
        // checked again before use.
        if (i >= sceneResIdsList.size()) continue;
        const std::string id = sceneResIdsList[i];
        auto it = scenesDic.find(id);
        if (it == scenesDic.end() || !it->second) {
            if (it != scenesDic.end()) scenesDic.erase(it);
            sceneResIdsList.erase(sceneResIdsList.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // This copy keeps the loader alive after its dictionary entry is erased below.
        auto loader = it->second;
        if (loader->checkDestroy()) {
            loader->destory();
            sceneResIdsList.erase(sceneResIdsList.begin() + static_cast<std::ptrdiff_t>(i));
            scenesDic.erase(id);
            auto found = scenesResControllersDic.find(id);
            if (found != scenesResControllersDic.end()) {
                // Controllers left on a destroyed loader are disposed with it, over a copy, since
                // unregister changes the list.
                const auto list = found->second;
                for (auto sc = list.rbegin(); sc != list.rend(); ++sc) {
                    unregister(*sc);
                    (*sc)->dispose(true);
                }
            }
            continue;
        }
        loader->frameScript();
        // This is how loaders left behind by unregister are retired: without controllers the
        // loader is marked now, and checkDestroy is asked again on the next pass.
        if (!loader->bDispose()) {
            auto found = scenesResControllersDic.find(id);
            if (found == scenesResControllersDic.end() || found->second.empty()) loader->setBDispose(true);
        }
    }
}

// ---------------------------------------------------------------------------------------
// Queries

std::shared_ptr<SceneController> Scene3DManager::getSceneController(int32_t sceneId, int64_t fightRecordId) const {
    // Looks up with find, so asking for an unknown pair adds no empty entries to the tables.
    auto outer = sceneControllersDic.find(sceneId);
    if (outer == sceneControllersDic.end()) return nullptr;
    auto inner = outer->second.find(fightRecordId);
    return inner == outer->second.end() ? nullptr : inner->second;
}

std::shared_ptr<SceneBaseCreater> Scene3DManager::getSceneCreater(int32_t sceneId, int64_t fightRecordId) const {
    auto sc = getSceneController(sceneId, fightRecordId);
    return sc ? sc->creater() : nullptr;
}

std::shared_ptr<SceneBaseCreater> Scene3DManager::getSceneCreater(int32_t sceneId) const {
    auto cfg = SceneConfigData::getConfigDataBySceneId(sceneId);
    if (!cfg) return nullptr;
    // Must match the key rule in createScene, or a hexagon loader would not be found.
    const std::string resId = cfg->isHexagonMap() ? std::to_string(sceneId) : cfg->sceneResId().value_or("");
    return getCreaterBySceneResId(resId);
}

std::shared_ptr<SceneBaseCreater> Scene3DManager::getCreaterBySceneResId(const std::string& resId) const {
    auto it = scenesDic.find(resId);
    return it == scenesDic.end() ? nullptr : it->second;
}

std::shared_ptr<engine::SceneObject> Scene3DManager::getThingRoot(int32_t sceneId, int64_t fightRecordId) const {
    auto sc = getSceneController(sceneId, fightRecordId);
    return sc ? sc->root() : nullptr;
}

std::shared_ptr<SceneBaseCreater> Scene3DManager::curShowScene() const {
    // Ids below 1 mean that no scene is current.
    if (_curShowSceneId < 1) return nullptr;
    return getSceneCreater(_curShowSceneId, _curFightRecordId);
}

std::shared_ptr<SceneConfigData> Scene3DManager::getSceneCfgDataBySceneId(int32_t sceneId) const {
    return SceneConfigData::getConfigDataBySceneId(sceneId);
}

std::shared_ptr<SceneConfigData> Scene3DManager::curSceneCfgData() const {
    return getSceneCfgDataBySceneId(_curShowSceneId);
}

std::shared_ptr<SceneResConfigData> Scene3DManager::getSceneResCfgDataBySceneId(int32_t sceneId) const {
    auto cfg = getSceneCfgDataBySceneId(sceneId);
    if (!cfg) return nullptr;
    return SceneResConfigData::getConfigDataById(cfg->sceneResId());
}

std::shared_ptr<SceneResConfigData> Scene3DManager::curSceneResCfgData() const {
    return getSceneResCfgDataBySceneId(_curShowSceneId);
}

std::shared_ptr<SceneResConfigData> Scene3DManager::getSceneResCfgBySceneResId(const std::string& resId) const {
    return SceneResConfigData::getConfigDataById(std::optional<std::string>(resId));
}

bool Scene3DManager::hasCreateSceneBySceneId(int32_t sceneId) const {
    auto cfg = getSceneCfgDataBySceneId(sceneId);
    if (!cfg) return false;
    const std::string resId = cfg->sceneResId().value_or("");
    return !resId.empty() && scenesDic.count(resId) > 0;
}

bool Scene3DManager::canDragCamera() const {
    if (_curShowSceneId < 1) return false;
    auto cfg = curSceneCfgData();
    return cfg && cfg->canDrag();
}

bool Scene3DManager::isCurShowScene(int32_t sceneId, int64_t fightId) const {
    // The test for a positive id matters: after hiding, the stored pair is 0 and 0, and a query
    // for scene 0 must not match it.
    return sceneId > 0 && sceneId == _curShowSceneId && fightId == _curFightRecordId;
}

bool Scene3DManager::isShowSceneRoot(int32_t sceneId, int64_t fightId) const {
    if (!isCurShowScene(sceneId, fightId)) return false;
    auto l = getSceneCreater(sceneId, fightId);
    return l && l->bShowSceneRoot();
}

bool Scene3DManager::isShowingScene(int32_t sceneId, int64_t fightId) const {
    if (!isCurShowScene(sceneId, fightId)) return false;
    auto l = getSceneCreater(sceneId, fightId);
    // A scene covered by a full paving window still counts as showing, although its root is
    // hidden; isShowSceneRoot is the stricter test.
    return l && l->bInitRoot() && l->bRightAwayShow() &&
           (l->bShowSceneRoot() || WindowMananger::getInstance()->bFullPavingWin);
}

bool Scene3DManager::isEnterScene(int32_t sceneId, int64_t fightId) const {
    if (!isCurShowScene(sceneId, fightId)) return false;
    auto l = getSceneCreater(sceneId, fightId);
    return l && l->bMapLoadComplete();
}

bool Scene3DManager::isCastShadow(int32_t sceneId) const {
    auto res = getSceneResCfgDataBySceneId(sceneId);
    return res && res->bCastShadow();
}

bool Scene3DManager::checkShowImageScene() const {
    // With no current scene the cast is applied to a null pointer and gives null, so the answer is
    // false.
    return dynamic_cast<SceneImageCreater*>(curShowScene().get()) != nullptr;
}

bool Scene3DManager::checkShowSceneModel(const std::string& sceneName, const std::string& ignorResId) const {
    for (const auto& id : sceneResIdsList) {
        // Leaves one resource out of the search, so a loader can ask whether another one has the
        // same model without finding itself.
        if (id == ignorResId) continue;
        auto it = scenesDic.find(id);
        if (it != scenesDic.end() && it->second && it->second->sceneModel() == sceneName) return true;
    }
    return false;
}

// ---------------------------------------------------------------------------------------
// Navigation queries

namespace {
// Turns a missing config and a missing resource id into the same empty string, which the
// navigation queries answer with no result.
std::string resIdOf(int32_t sceneId) {
    auto cfg = SceneConfigData::getConfigDataBySceneId(sceneId);
    return cfg ? cfg->sceneResId().value_or("") : std::string();
}
}  // namespace

std::optional<Scene3DManager::PointList> Scene3DManager::findPath(const engine::Vector3& st, const engine::Vector3& et,
                                                                  int32_t sceneId) {
    const std::string resId = resIdOf(sceneId);
    if (resId.empty()) return std::nullopt;
    return findPath(st, et, resId);
}

std::optional<Scene3DManager::PointList> Scene3DManager::findPath(const engine::Vector3& st, const engine::Vector3& et,
                                                                  const std::string& sceneResId) {
    auto l = getCreaterBySceneResId(sceneResId);
    // Paths come only from a registered loader; nothing is loaded here, so a scene that was not
    // opened or created gives no path.
    return l ? l->findPath(st, et) : std::nullopt;
}

std::optional<Scene3DManager::PointList> Scene3DManager::genWholePath(const engine::Vector3& st,
                                                                      const engine::Vector3& et, int32_t sceneId) {
    const std::string resId = resIdOf(sceneId);
    if (resId.empty()) return std::nullopt;
    return genWholePath(st, et, resId);
}

std::optional<Scene3DManager::PointList> Scene3DManager::genWholePath(const engine::Vector3& st,
                                                                      const engine::Vector3& et,
                                                                      const std::string& sceneResId) {
    auto l = getCreaterBySceneResId(sceneResId);
    return l ? l->genWholePath(st, et) : std::nullopt;
}

engine::Vector3 Scene3DManager::getYByXZ(int32_t sceneId, int32_t posx, int32_t posz) {
    const std::string resId = resIdOf(sceneId);
    // All three components are set to NO_GROUND, so a caller can test whichever one it reads.
    if (resId.empty()) return {NO_GROUND, NO_GROUND, NO_GROUND};
    return getYByXZ(resId, posx, posz);
}

engine::Vector3 Scene3DManager::getYByXZ(const std::string& sceneResId, int32_t posx, int32_t posz) {
    auto l = getCreaterBySceneResId(sceneResId);
    // Only x and z come from the caller, converted to float; the height passed in is fixed.
    auto hit = l ? l->getRoundCellByPos(engine::Vector3{static_cast<float>(posx), 100000, static_cast<float>(posz)},
                                        500, -1)
                 : nullptr;
    if (!hit) return {NO_GROUND, NO_GROUND, NO_GROUND};
    // Returns the whole position of the cell found, not just its height.
    return hit->setpos();
}

// ---------------------------------------------------------------------------------------
// Forwarders

std::shared_ptr<engine::SceneObject> Scene3DManager::findGameObject(const std::string& objName) const {
    auto l = curShowScene();
    return l ? l->findGameObject(objName) : nullptr;
}

void Scene3DManager::setGameObjectCollider(const std::string& objName, bool enabled) const {
    auto obj = findGameObject(objName);
    if (!obj) return;
    // Only a box collider is switched; an object with another kind, or with none, is left
    // unchanged.
    if (auto box = obj->getComponent<engine::BoxCollider>()) box->setEnabled(enabled);
}

bool Scene3DManager::setGameObjectAction(int32_t sceneId, const std::string& objName, int32_t act) const {
    auto l = getSceneCreater(sceneId);
    // The short form passes an empty sign. False also means that no loader is registered for the
    // scene.
    return l && l->setGameObjectAction(objName, act, std::string());
}

bool Scene3DManager::setGameObjectAction(int32_t sceneId, const std::string& objName, int32_t act,
                                         const std::string& actSign) const {
    auto l = getSceneCreater(sceneId);
    return l && l->setGameObjectAction(objName, act, actSign);
}

bool Scene3DManager::setGameObjectAction(int32_t sceneId, const std::string& objName, int32_t act,
                                         const std::string& actName, const std::string& actSign,
                                         float normalizedTime) const {
    auto l = getSceneCreater(sceneId);
    return l && l->setGameObjectAction(objName, act, actName, actSign, normalizedTime);
}

void Scene3DManager::setGameObjectEffEnable(int32_t sceneId, const std::string& objName, const std::string& effName,
                                            bool value) const {
    if (auto l = getSceneCreater(sceneId)) l->setGameObjectEffEnable(objName, effName, value);
}

void Scene3DManager::updateSceneMaskState(int32_t sceneId, int64_t fightId, bool bMask) const {
    if (auto l = getSceneCreater(sceneId, fightId)) l->updateSceneMaskState(bMask);
}

std::shared_ptr<SceneController> Scene3DManager::shownPairOf(int32_t sceneId, int64_t fightId) const {
    // The two ids fall back to the current pair independently. With scene 5 and fight 37 current,
    // (0, -1) gives 5 and 37, but (0, 0) gives 5 and 0, since 0 is a valid fight id for a plain
    // scene.
    return getSceneController(sceneId < 1 ? _curShowSceneId : sceneId, fightId < 0 ? _curFightRecordId : fightId);
}

void Scene3DManager::resetHightShadowRenders(int32_t sceneId, int64_t fightId) const {
    // Like the shadow calls below, accepts the fallback ids of shownPairOf and does nothing when
    // the pair has no controller.
    if (auto sc = shownPairOf(sceneId, fightId)) sc->resetHightShadowRenders();
}
void Scene3DManager::resetHightShadowLight(int32_t sceneId, int64_t fightId) const {
    if (auto sc = shownPairOf(sceneId, fightId)) sc->resetHightShadowLight();
}
void Scene3DManager::setHightShadowEnable(int32_t sceneId, int64_t fightId, bool bshow) const {
    if (auto sc = shownPairOf(sceneId, fightId)) sc->setHightShadowEnable(bshow);
}
void Scene3DManager::setHightShadowDistance(int32_t sceneId, int64_t fightId, float dis) const {
    if (auto sc = shownPairOf(sceneId, fightId)) sc->setHightShadowDistance(dis);
}
void Scene3DManager::setHightShadowCasterRoot(int32_t sceneId, int64_t fightId, engine::Transform* tf) const {
    if (auto sc = shownPairOf(sceneId, fightId)) sc->setHightShadowCasterRoot(tf);
}
void Scene3DManager::setHightShadowLightNull(int32_t sceneId, int64_t fightId) const {
    if (auto sc = shownPairOf(sceneId, fightId)) sc->setHightShadowLightNull();
}
