/*
 * Loads one scene resource step by step and takes it down again. startLoad decides where loading
 * resumes, and frameScript then runs the step that _loadState names: navigation mesh, bundles, sky
 * box, lightmap, profile, engine scene, completion. A step records the url it wants, sends the
 * request and waits; the answer moves _loadState on even after a failure, so one missing resource
 * does not hold up the rest. The clear methods use the recorded urls to cancel requests and hand
 * resources back. Callbacks can re-enter or release the loader, so state is settled before they
 * run.
 */
#include "scene/SceneBaseCreater.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "actors/AnimationListener.h"
#include "battle/EffectUitl.h"
#include "core/ContainerUtil.h"
#include "core/GlobalVar.h"
#include "core/LayerDefine.h"
#include "core/LocalTime.h"
#include "core/LogManager.h"
#include "core/MsgUtil.h"
#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/Debug.h"
#include "engine/Light.h"
#include "engine/LayerMask.h"
#include "engine/Material.h"
#include "engine/Renderer.h"
#include "engine/RenderSettings.h"
#include "engine/SafeMath.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/Volume.h"
#include "engine/WebRequest.h"
#include "platform/DeviceQuality.h"
#include "resources/BundleAssetInfo.h"
#include "resources/LightMapLoadParam.h"
#include "resources/LoadFileType.h"
#include "resources/LoadManager.h"
#include "resources/LoadRequest.h"
#include "resources/MaterialLoadParam.h"
#include "resources/MptLoadParam.h"
#include "scene/navmesh/SceneMptData.h"
#include "resources/N3dLoadParam.h"
#include "resources/ProfileLoadParam.h"
#include "resources/ResourceInfo.h"
#include "resources/ResourcesManager.h"
#include "scene/CallbackWalk.h"
#include "scene/Scene3DManager.h"
#include "scene/lighting/LightingMapManager.h"
#include "script/LanUtil.h"
#include "script/views/SceneResConfigData.h"
#include "ui/windows/WinParam.h"
#include "update/LoadingScreenData.h"
#include "update/UrlManager.h"

namespace {

/// A loading-screen value within its step: base plus range times a fraction, truncated; a
/// fraction outside 0..1 counts as its nearest end, one that is not a number as 0.
int32_t progressPast(int32_t base, int32_t range, float fraction) {
    const float f = engine::safe::clampOr(fraction, 0.0f, 1.0f, 0.0f);
    // The product is truncated before it is added: base 30, range 28 and fraction 0.55 give 15.4,
    // then 15, so the bar shows 45. With a range that is not negative the result stays between
    // base and base plus range.
    return base + engine::safe::toIntClamped<int32_t>(std::trunc(static_cast<float>(range) * f));
}

using Self = SceneBaseCreater;

// A missing value and an empty one become the same empty string, so the load steps need just one
// test for "nothing to load".
std::string text(const std::optional<std::string>& s) { return s.value_or(""); }


// " ,url: <url>, is time out , <error>" for a request with its web request.
std::string requestFailure(LoadRequest* req) {
    // There are three outcomes: a request with a web request adds the time-out note and the error
    // text, one without it gives its url alone, and a null request gives the refusal text. The
    // null case arises when a step calls its own error handler after `refused` returned true.
    std::string s;
    if (req && req->wwwObj()) {
        s += ",url: " + req->url();
        if (req->isTimeOut) s += ", is time out ,";
        s += req->wwwObj()->error();
    } else if (req) {
        s += ",url: " + req->url();
    } else {
        s += " (refused by the loader)";
    }
    return s;
}

// Action 1 opens or updates the loading window with the value and the text. Any other action
// closes it and ignores both, which is why loadSceneComplete can pass 0 and an empty string.
void postLoadingScreen(int32_t action, int32_t curVal, const std::string& str) {
    if (action == 1)
        MsgUtil::callFunc("WIN_SHOW_HIDE",
                          std::any(WinParam::getWinParam("LoadingScreenWindow", 1,
                                                         std::any(LoadingScreenData::getData(100, curVal, str, 3)))));
    else
        MsgUtil::callFunc("WIN_SHOW_HIDE", std::any(WinParam::getWinParam("LoadingScreenWindow", 2)));
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Construction and properties

SceneBaseCreater::SceneBaseCreater(std::shared_ptr<SceneResConfigData> cfg) {
    // Without a row the loader keeps an empty id and null callback lists. addHostsideCallFun and
    // removeHostsideCallFun test for a null list, so calls to them on such a loader do nothing.
    if (!cfg) {
        LogManager::LogError("SceneBaseCreater cfg == null, please check your code! ", false);
        return;
    }
    _configData = std::move(cfg);
    _id = _configData->id();
    hostsideShowFuncList = std::make_unique<std::vector<HostsideFun>>();
    hostsideCompFuncList = std::make_unique<std::vector<HostsideFun>>();
}

SceneBaseCreater::SceneBaseCreater(const std::string& resId, bool isHexagonMap) {
    _configData = SceneResConfigData::getConfigDataById(std::optional<std::string>(resId));
    // A hexagon map may go without a row: it still gets its id and callback lists, and startLoad
    // then runs the callbacks without loading anything. Any other id without a row is logged and
    // stays without both.
    if (!_configData && !isHexagonMap) {
        LogManager::LogError(resId + " sid cannot get config data, please check your code! ", false);
        return;
    }
    _id = resId;
    hostsideShowFuncList = std::make_unique<std::vector<HostsideFun>>();
    hostsideCompFuncList = std::make_unique<std::vector<HostsideFun>>();
}

SceneBaseCreater::~SceneBaseCreater() = default;

// The one clock for the start of a load, the keep time and the shortest time of the engine scene
// load. The stored times are compared with each other's clock, so they must all come from here.
float SceneBaseCreater::now() { return engine::Time::realtimeSinceStartup(); }

// Setting true again restarts the keep time from now. Setting false stores 0, which checkDestroy
// reads as "not waiting to be destroyed".
void SceneBaseCreater::setBDispose(bool v) {
    _bDispose = v;
    _disposeTime = v ? now() : 0;
}

int32_t SceneBaseCreater::keepTime() const { return _configData ? _configData->keepTime() : 0; }
bool SceneBaseCreater::bShowHightShadow() const { return _configData && _configData->bShowHightShadow(); }

// Tells whether the keep time has run out since disposal was set. With a keep time of 60 and
// disposal at 100.0 the answer turns true at 160.0. A keep time of 0 is over at the first check,
// and a negative one never ends.
bool SceneBaseCreater::checkDestroy() const {
    if (_disposeTime <= 0) return false;
    int32_t keep = keepTime();
    return keep >= 0 && now() - _disposeTime >= static_cast<float>(keep);
}

// ---------------------------------------------------------------------------------------
// Day or night

std::optional<std::string> SceneBaseCreater::getCurSceneSkyBoxUrl() const {
    // Types 1 and 2 fix the day or the night sky, and type 3 follows the lighting manager's time
    // of day. Any other type gives no url, and loadSkyBox then passes its step without a request.
    if (!_configData) return std::nullopt;
    switch (_configData->skyBoxShowType()) {
        case 1: return _configData->daytimeSkyBoxSrc();
        case 2: return _configData->nightSkyBoxSrc();
        case 3:
            return LightingMapManager::getInstance()->isDayTime() ? _configData->daytimeSkyBoxSrc()
                                                                  : _configData->nightSkyBoxSrc();
        default: return std::nullopt;
    }
}

std::optional<std::string> SceneBaseCreater::getCurSceneSkyBoxModelName() const {
    if (!_configData) return std::nullopt;
    // Chooses by the same type and time of day as getCurSceneSkyBoxUrl, so the model name belongs
    // to the material that is loaded. A new type has to be added to both.
    switch (_configData->skyBoxShowType()) {
        case 1: return _configData->daytimeSkyBoxModelName();
        case 2: return _configData->nightSkyBoxModelName();
        case 3:
            return LightingMapManager::getInstance()->isDayTime() ? _configData->daytimeSkyBoxModelName()
                                                                  : _configData->nightSkyBoxModelName();
        default: return std::nullopt;
    }
}

std::optional<std::string> SceneBaseCreater::getCurSceneLightmapUrl() const {
    if (!_configData) return std::nullopt;
    // The lightmap has a show type of its own, so a scene can keep a fixed night sky while its
    // lightmap follows the time of day.
    switch (_configData->lightMapShowType()) {
        case 1: return _configData->daytimeLightMapSrc();
        case 2: return _configData->nightLightMapSrc();
        case 3:
            return LightingMapManager::getInstance()->isDayTime() ? _configData->daytimeLightMapSrc()
                                                                  : _configData->nightLightMapSrc();
        default: return std::nullopt;
    }
}

namespace {
// Fixed types are their own index; type 3 takes the manager's current index, and any other type
// gives 0. The update methods store this index beside the url when they send a request, so it
// describes what was asked for at that moment.
int32_t indexFor(int32_t showType) {
    if (showType == 1 || showType == 2) return showType;
    if (showType == 3) return LightingMapManager::getInstance()->lightMapIdx;
    return 0;
}
}  // namespace

int32_t SceneBaseCreater::getCurSceneSkyBoxIdx() const {
    return _configData ? indexFor(_configData->skyBoxShowType()) : 0;
}
int32_t SceneBaseCreater::getCurSceneLightmapIdx() const {
    return _configData ? indexFor(_configData->lightMapShowType()) : 0;
}

// ---------------------------------------------------------------------------------------
// Callback lists and progress

void SceneBaseCreater::addHostsideCallFun(const HostsideFun& showFunc, const HostsideFun& compFunc) {
    // An empty delegate is ignored, and one equal to a stored one is not added again, so a caller
    // that opens the same scene twice is called once per run of the list.
    auto add = [](std::unique_ptr<std::vector<HostsideFun>>& list, const HostsideFun& f) {
        if (!list || f == nullptr) return;
        if (std::find(list->begin(), list->end(), f) == list->end()) list->push_back(f);
    };
    add(hostsideShowFuncList, showFunc);
    add(hostsideCompFuncList, compFunc);
}

void SceneBaseCreater::removeHostsideCallFun(const HostsideFun& showFunc, const HostsideFun& compFunc) {
    // Erasing the first match is enough because the adding side keeps the list free of duplicates.
    // A delegate that is not in the list is ignored.
    auto remove = [](std::unique_ptr<std::vector<HostsideFun>>& list, const HostsideFun& f) {
        if (!list || f == nullptr) return;
        auto it = std::find(list->begin(), list->end(), f);
        if (it != list->end()) list->erase(it);
    };
    remove(hostsideShowFuncList, showFunc);
    remove(hostsideCompFuncList, compFunc);
}

void SceneBaseCreater::runList(std::unique_ptr<std::vector<HostsideFun>>& list) {
    // A callback may make the registry drop this loader. The local reference keeps the object, and
    // with it the list being walked, alive until the walk has ended.
    auto keep = shared_from_this();
    walkCallbacks(list, [](const HostsideFun& f) { f(); });
}

void SceneBaseCreater::executeShowCallBack() {
    // Set before the callbacks run, so LoadLevel sees that this opening has been served and does
    // not run them a second time. startLoad clears it for the next opening.
    _bExecuteShowCallBack = true;
    runList(hostsideShowFuncList);
}

void SceneBaseCreater::executeCompleteCallBack() { runList(hostsideCompFuncList); }

void SceneBaseCreater::showProgress(int32_t curVal, const std::string& str) {
    if (!barOn()) return;
    postLoadingScreen(1, curVal, str);
}

void SceneBaseCreater::showProgressValue(int32_t v) { showProgress(v, LanUtil::getValue(_lanNum)); }

// Picks the language id of the text that showProgressValue prints, so a step has to call this
// before it reports a value. Steps that do not call it go on showing the text chosen last.
void SceneBaseCreater::chooseProgressText(const std::string& url) {
    _lanNum = UrlManager::isNewestFileInInlay(url) > 2 ? 105031 : 105033;
}

// Tells whether a load call ended with no answer to come, in which case the step must call its
// error handler itself or wait for ever. A false result is not enough: with _answers at 4 before
// the call, an error callback run inside it makes 5, and handling the failure again would move
// _loadState twice. A load already running for the same callback will still answer.
bool SceneBaseCreater::refused(bool accepted, const std::string& url, const DownCompleteDelegate& done,
                               uint64_t before) const {
    return !accepted && _answers == before && !LoadManager::getInstance()->isLoading(url, done);
}

// ---------------------------------------------------------------------------------------
// Starting and the frame step

void SceneBaseCreater::startLoad(bool bShowBar, bool isUIScene) {
    auto keep = shared_from_this();
    _bExecuteShowCallBack = false;
    // Nothing can be loaded without a row, so both callback lists run at once and the opener is
    // not left waiting. _loadState stays 0, which does no harm because checkLoadRes also returns
    // without a row.
    if (!_configData) {
        clearRes();
        executeShowCallBack();
        executeCompleteCallBack();
        return;
    }
    // Opening again cancels a pending disposal; without this the old time stamp could let the
    // loader expire while it is in use.
    _bDispose = false;
    _disposeTime = 0;
    _bShowScene = true;
    _isUIScene = isUIScene;
    _bShowProgressBar = bShowBar;
    _startTime = now();
    // No root has been found yet, so the steps start over from 0. Steps whose resource is still
    // held recognise their url and pass on without a new request.
    if (!_bInitRoot) {
        _loadState = 0;
        return;
    }
    // The root is known but loading is still under way. The show flag was cleared above, so
    // LoadLevel will run the show callbacks when the steps reach it.
    if (_loadState < 6) return;
    engine::SceneObject* root = nullptr;
    // Only a hidden root needs its layer and lightmap set again. Otherwise `root` stays null, and
    // the light layers are left alone after the callbacks too.
    if (!_bShowSceneRoot) {
        root = checkSceneLayer();
        refreshSceneLightmapInfo();
    }
    executeShowCallBack();
    if (root) refreshLightLayer(root, _configData->sceneLayer());
    // Goes back to the completion step even if that has already run, so the next frame step calls
    // the complete callbacks for this opening as well.
    _loadState = 6;
}

void SceneBaseCreater::frameScript() {
    auto keep = shared_from_this();
    // The running engine scene load is followed on every pass. The root is looked for on each of
    // them too, since it can turn up before the load reports that it is done.
    if (!_curSceneModel.empty() && async) {
        refreshSceneRoot();
        if (async && async->isDone()) {
            float held = now() - starLoadTime;
            // A load that finishes early is held until MIN_TIME has passed since it began.
            // Meanwhile the bar follows the time held instead of the load's progress, and the
            // return keeps the steps from running.
            if (held >= MIN_TIME) {
                showProgressValue(98);
                onAsyncDone(false);
            } else {
                showProgressValue(progressPast(SCENELOAD_PROGRESS_ASYN, SCENELOAD_PROGRESS_ASYN_RANGE, held));
                return;
            }
        } else if (async) {
            showProgressValue(progressPast(SCENELOAD_PROGRESS_ASYN, SCENELOAD_PROGRESS_ASYN_RANGE, async->progress()));
        }
    }
    // Runs in the same pass, so when onAsyncDone has just moved _loadState from 5 to 6, completion
    // follows without waiting for another frame.
    checkLoadRes();
}

void SceneBaseCreater::checkLoadRes() {
    if (!_configData) return;
    // Runs at most one step per call. After completion _loadState is 7, which matches no case, so
    // a finished loader does nothing here until startLoad or clearRes changes the value.
    switch (_loadState) {
        case 0: loadMpt(); break;
        case 1: loadSceneRes(); break;
        case 2: loadSkyBox(); break;
        case 3: loadLightingMap(); break;
        case 4: loadVolumeProfile(); break;
        case 5: LoadLevel(); break;
        case 6: loadSceneComplete(); break;
        default: break;
    }
}

// ---------------------------------------------------------------------------------------
// Step 0: navigation mesh

void SceneBaseCreater::loadMpt() {
    // The mesh is loaded whether or not the scene is shown; unlike the next four steps, this one
    // does not look at _bShowScene.
    std::string url = _configData ? text(_configData->mptSrc()) : "";
    if (url.empty()) {
        ++_loadState;
        clearMptRes();
        return;
    }
    if (url != mptPath) {
        clearMptRes();
        // Recorded before the request goes out: the manager can answer inside Load, and the error
        // handler logs and cancels by this path. On later passes the equal url keeps the step from
        // asking again.
        mptPath = url;
        if (barOn()) {
            chooseProgressText(url);
            showProgressValue(SCENELOAD_PROGRESS_MPT);
        }
        auto done = DownCompleteDelegate::bind<&Self::onMptLoaded>(this);
        uint64_t before = _answers;
        bool ok = LoadManager::getInstance()->Load(LoadFileType::MPT, url, done, std::any(), 99,
                                                   ErrorDelegate::bind<&Self::onLoadMptError>(this), nullptr, 180,
                                                   false, false, 3, false);
        if (refused(ok, url, done, before)) onLoadMptError(nullptr, std::any());
        return;
    }
    // A fresh answer has already moved _loadState on by itself. This line serves a restart that
    // finds the mesh still held, and does nothing while the request is running.
    if (mptRes) ++_loadState;
}

void SceneBaseCreater::onMptLoaded(LoadRequest* req, const std::any&) {
    // Counted first in each answer handler, so that `refused` can tell that the manager answered
    // inside the load call.
    ++_answers;
    showProgressValue(28);
    auto lp = req ? LoadManager::getInstance()->getResource(req, GAME_OBJECT_NAME) : nullptr;
    // A resource of another type is handed straight back instead of being kept. The step moves on
    // in either case, leaving the scene without a mesh.
    if (auto mp = std::dynamic_pointer_cast<MptLoadParam>(lp)) {
        mptRes = mp;
        if (mp->mapData()) mp->mapData()->setSceneResId(_id);
    } else if (lp) {
        LoadManager::getInstance()->returnResource(lp, GAME_OBJECT_NAME, true);
    }
    ++_loadState;
}

void SceneBaseCreater::onLoadMptError(LoadRequest* req, const std::any&) {
    ++_answers;
    // Logged before clearing, because a null request falls back on mptPath and clearMptRes empties
    // that.
    LogManager::LogError("onLoadMptError:" + (req ? req->url() : mptPath), false);
    clearMptRes();
    ++_loadState;
}

// ---------------------------------------------------------------------------------------
// Step 1: scene bundle

ResourceInfo* SceneBaseCreater::sceneResInfo() const {
    // Finds the record of the engine scene inside its bundle. It depends on _srcName, so that must
    // be set first. A null result sends loadSceneRes down the path with a single request instead
    // of one request per bundle.
    if (_srcName.empty() || !_configData) return nullptr;
    BundleAssetInfo* b = ResourcesManager::instance()->getBundleByUrl(_srcName);
    if (!b || !b->sceneDependBundle) return nullptr;
    return b->getResInfo(text(_configData->sceneModel()), nullptr);
}

void SceneBaseCreater::loadSceneRes() {
    if (!_bShowScene || !_configData) {
        ++_loadState;
        clearSceneRes();
        return;
    }
    std::string url = UrlManager::fixFileSuffix(_configData->srcName());
    // The raw name is tested as well, so whatever fixFileSuffix makes of an empty name still
    // counts as no url.
    if (_configData->srcName().empty()) url.clear();
    if (url.empty()) {
        ++_loadState;
        clearSceneRes();
        // With no bundle there is no root to wait for. Marking it as found keeps a later startLoad
        // from going back to step 0 each time.
        _bInitRoot = true;
        return;
    }
    if (url == _srcName) {
        // A restart after the dependency path: the bundles it holds count as the result.
        if (sceneRes || (_sceneDependReses && !_sceneDependReses->empty() &&
                         (!_sceneDependBundles || _sceneDependBundles->empty())))
            ++_loadState;
        return;
    }
    clearSceneRes();
    // Must be set before sceneResInfo is called, and after clearSceneRes, which cancels by the old
    // name and then empties it.
    _srcName = url;
    chooseProgressText(url);
    showProgressValue(SCENELOAD_PROGRESS_RES);
    auto* lm = LoadManager::getInstance();
    ResourceInfo* info = sceneResInfo();
    BundleAssetInfo* record = ResourcesManager::instance()->getBundleByUrl(url);
    if (!info) {
        auto done = DownCompleteDelegate::bind<&Self::OnServerResLoadComplete>(this);
        uint64_t before = _answers;
        bool ok = lm->LoadSceneNexa3d(url, done, std::any(), ErrorDelegate::bind<&Self::OnServerResLoadError>(this),
                                      ProcessDelegate::bind<&Self::OnProcessLoad>(this), 199, 60, false, false);
        if (refused(ok, url, done, before)) OnServerResLoadError(nullptr, std::any());
        return;
    }
    // While this is set, an answer cannot end the step. If bundle A answers inside its own
    // request, the waiting list is empty before B has been asked for; without the flag the step
    // would move on then, and again after B.
    _bCheckLoadSceneDepend = true;
    if (!_sceneDependBundles) _sceneDependBundles = std::make_unique<std::vector<std::string>>();
    if (!_sceneDependReses) _sceneDependReses = std::make_unique<std::map<std::string, std::shared_ptr<N3dLoadParam>>>();
    auto request = [&](const std::string& name) {
        if (name.empty()) return;
        if (std::find(_sceneDependBundles->begin(), _sceneDependBundles->end(), name) != _sceneDependBundles->end())
            return;
        if (_sceneDependReses->count(name)) return;
        BundleAssetInfo* b = ResourcesManager::instance()->getBundleByName(name);
        if (!b) return;
        // The name goes onto the waiting list before the request is sent, so an answer given
        // inside the call finds it there and can take it off.
        _sceneDependBundles->push_back(name);
        std::string burl = b->url();
        auto done = DownCompleteDelegate::bind<&Self::onLoadBundleComplete>(this);
        uint64_t before = _answers;
        bool ok = lm->LoadSceneNexa3d(burl, done, std::any(name), ErrorDelegate::bind<&Self::onLoadBundleErr>(this),
                                      nullptr, 50, 30, false, false);
        if (refused(ok, burl, done, before)) onLoadBundleErr(nullptr, std::any(name));
    };
    std::vector<ResourceInfo*> deps = info->dependResInfosList();
    for (ResourceInfo* d : deps)
        if (d) request(d->belongBundleName);
    // The scene's own bundle is asked for after the bundles it depends on. The request helper
    // skips it if the dependency list has already named it.
    request(record ? record->name : std::string());
    _bCheckLoadSceneDepend = false;
    // If every bundle answered during the loop, or none had to be asked for, no later answer will
    // end the step, so it ends here. Otherwise the last answer does it.
    if (_sceneDependBundles && _sceneDependBundles->empty()) {
        showProgressValue(58);
        ++_loadState;
    }
}

void SceneBaseCreater::OnServerResLoadComplete(LoadRequest* req, const std::any&) {
    ++_answers;
    sceneRes = req ? LoadManager::getInstance()->getResource(req, GAME_OBJECT_NAME) : nullptr;
    showProgressValue(58);
    ++_loadState;
}

void SceneBaseCreater::OnProcessLoad(LoadRequest*, float p) {
    showProgressValue(progressPast(SCENELOAD_PROGRESS_RES, SCENELOAD_PROGRESS_RES_RANGE, p));
}

void SceneBaseCreater::OnServerResLoadError(LoadRequest* req, const std::any&) {
    ++_answers;
    LogManager::LogError("Load 3d Scene error " + requestFailure(req), false);
    clearSceneRes();
    ++_loadState;
}

void SceneBaseCreater::onLoadBundleComplete(LoadRequest* req, const std::any& nameAny) {
    ++_answers;
    const auto* name = std::any_cast<std::string>(&nameAny);
    if (!name || !_sceneDependBundles || !_sceneDependReses) return;
    // The bundle's own name is used as the holder instead of GAME_OBJECT_NAME. clearSceneRes hands
    // these resources back under the same name, so the two have to match.
    auto lp = req ? LoadManager::getInstance()->getResource(req, *name) : nullptr;
    (*_sceneDependReses)[*name] = std::dynamic_pointer_cast<N3dLoadParam>(lp);
    auto it = std::find(_sceneDependBundles->begin(), _sceneDependBundles->end(), *name);
    if (it != _sceneDependBundles->end()) _sceneDependBundles->erase(it);
    if (_sceneDependBundles->empty() && !_bCheckLoadSceneDepend) {
        showProgressValue(58);
        ++_loadState;
    }
}

void SceneBaseCreater::onLoadBundleErr(LoadRequest*, const std::any& nameAny) {
    ++_answers;
    const auto* name = std::any_cast<std::string>(&nameAny);
    if (!name || !_sceneDependBundles) return;
    // A failed bundle leaves the waiting list like a loaded one but gets no entry among the held
    // resources. The scene then goes on with the bundles that did arrive.
    auto it = std::find(_sceneDependBundles->begin(), _sceneDependBundles->end(), *name);
    if (it != _sceneDependBundles->end()) _sceneDependBundles->erase(it);
    if (_sceneDependBundles->empty() && !_bCheckLoadSceneDepend) {
        showProgressValue(58);
        ++_loadState;
    }
}

// ---------------------------------------------------------------------------------------
// Step 2: sky box

void SceneBaseCreater::loadSkyBox() {
    std::string url = text(getCurSceneSkyBoxUrl());
    if (!_bShowScene || url.empty()) {
        ++_loadState;
        clearSkyBoxRes();
        return;
    }
    if (url != _skyBoxSrc) {
        updateSkyBoxInfo(url);
        return;
    }
    // Reached when the wanted url has already been requested. The step moves on here only if the
    // material is held, as after a restart; while the request runs it waits.
    refreshSceneSkyBox();
    if (skyBoxLp) ++_loadState;
}

void SceneBaseCreater::updateSkyBoxInfo(const std::string& url) {
    // Clearing comes first because it cancels the running request by the old url. After the new
    // url is stored, the old one could no longer be found.
    clearSkyBoxRes();
    _skyBoxSrc = url;
    _skyBoxIdx = getCurSceneSkyBoxIdx();
    showProgressValue(SCENELOAD_PROGRESS_SKYBOX);
    auto done = DownCompleteDelegate::bind<&Self::onSkyBoxLoadedComplete>(this);
    uint64_t before = _answers;
    bool ok = LoadManager::getInstance()->LoadMats(url, done, std::any(),
                                                   ErrorDelegate::bind<&Self::onSkyBoxLoadErr>(this), nullptr, 300,
                                                   60, false, false);
    if (refused(ok, url, done, before)) onSkyBoxLoadErr(nullptr, std::any());
}

void SceneBaseCreater::onSkyBoxLoadedComplete(LoadRequest* req, const std::any&) {
    ++_answers;
    auto lp = req ? LoadManager::getInstance()->getResource(req, GAME_OBJECT_NAME) : nullptr;
    if (auto m = std::dynamic_pointer_cast<MaterialLoadParam>(lp)) skyBoxLp = m;
    else if (lp) LoadManager::getInstance()->returnResource(lp, GAME_OBJECT_NAME, true);
    // An answer during loading ends the step. One that comes after the map is complete must leave
    // _loadState alone, so it just puts the new sky box on a scene that is being shown.
    if (!bMapLoadComplete()) {
        ++_loadState;
        showProgressValue(68);
    } else if (_bShowScene) {
        refreshSceneSkyBox();
    }
}

void SceneBaseCreater::onSkyBoxLoadErr(LoadRequest* req, const std::any&) {
    ++_answers;
    std::string msg = LocalTime::format(LocalTime::now(), "yyyy-MM-dd HH:mm:ss") + "  lightmap error: " +
                      requestFailure(req);
    if (!bMapLoadComplete()) ++_loadState;
    LogManager::LogError(msg, false);
    clearSkyBoxRes();
}

// ---------------------------------------------------------------------------------------
// Step 3: lightmap

void SceneBaseCreater::loadLightingMap() {
    if (!_bShowScene) {
        ++_loadState;
        clearLightMapRes();
        return;
    }
    // Lighting that comes with the scene's bundles goes before the lightmap url. A true result
    // means the bundle path owns this step, whether it is still waiting or done, so no url is
    // requested.
    if (loadDependLightingMap()) return;
    std::string url = text(getCurSceneLightmapUrl());
    if (url.empty()) {
        ++_loadState;
        clearLightMapRes();
        return;
    }
    if (url != _lightMapSrc) {
        updateLightmapInfo(url);
        return;
    }
    if (lightMapLp) ++_loadState;
}

// Follows the same order as the sky box: cancel by the old url, store the new one, then ask. The
// stored index tells which lightmap was wanted when the request went out.
void SceneBaseCreater::updateLightmapInfo(const std::string& url) {
    clearLightMapRes();
    _lightMapSrc = url;
    _lightMapIdx = getCurSceneLightmapIdx();
    showProgressValue(SCENELOAD_PROGRESS_LIGHTMAP);
    auto done = DownCompleteDelegate::bind<&Self::onLightMapLoadedComplete>(this);
    uint64_t before = _answers;
    bool ok = LoadManager::getInstance()->LoadLightMap(url, done, std::any(_id),
                                                       ErrorDelegate::bind<&Self::onLightMapLoadedError>(this),
                                                       nullptr, 199, -1, false, false);
    if (refused(ok, url, done, before)) onLightMapLoadedError(nullptr, std::any());
}

void SceneBaseCreater::onLightMapLoadedComplete(LoadRequest* req, const std::any&) {
    ++_answers;
    auto lp = req ? LoadManager::getInstance()->getResource(req, GAME_OBJECT_NAME) : nullptr;
    if (auto l = std::dynamic_pointer_cast<LightMapLoadParam>(lp)) lightMapLp = l;
    else if (lp) LoadManager::getInstance()->returnResource(lp, GAME_OBJECT_NAME, true);
    if (!bMapLoadComplete()) {
        ++_loadState;
        showProgressValue(78);
    } else if (_bShowScene) {
        refreshSceneLightmapInfo();
    }
}

void SceneBaseCreater::onLightMapLoadedError(LoadRequest* req, const std::any&) {
    ++_answers;
    std::string msg = LocalTime::format(LocalTime::now(), "yyyy-MM-dd HH:mm:ss") + "  lightmap error: " +
                      requestFailure(req);
    if (!bMapLoadComplete()) ++_loadState;
    LogManager::LogError(msg, false);
    clearLightMapRes();
}

// Ends the wait for bundle lighting, either from the last asset's answer or directly from
// loadDependLightingMap when nothing is outstanding. Once the map is complete it refreshes the
// lightmap of a shown scene instead of moving _loadState.
void SceneBaseCreater::lightingAssetsArrived() {
    _bCheckLoadSceneLpDepend = 2;
    if (!bMapLoadComplete()) {
        ++_loadState;
        showProgressValue(78);
    } else if (_bShowScene) {
        refreshSceneLightmapInfo();
    }
}

bool SceneBaseCreater::loadDependLightingMap() {
    // The field has three values: 0 means nothing asked yet, 1 means waiting for assets, 2 means
    // all have answered. While waiting, the step is held here without asking again.
    if (_bCheckLoadSceneLpDepend == 1) return true;
    if (_bCheckLoadSceneLpDepend == 2) {
        // Held from before a restart: the step passes on as for any resource held.
        if (!bMapLoadComplete()) ++_loadState;
        return true;
    }
    // Without held bundles, or without a lighting description path in the scene's record, the
    // caller falls back on the lightmap url.
    if (!_sceneDependReses || _sceneDependReses->empty()) return false;
    ResourceInfo* info = sceneResInfo();
    if (!info || info->lightingMapJsonPath.empty()) return false;
    BundleAssetInfo* record = ResourcesManager::instance()->getBundleByUrl(_srcName);
    const std::string dependName = record && record->sceneDependBundle ? record->sceneDependBundle->name : "";
    _bCheckLoadSceneLpDepend = 0;
    if (!_sceneLpDependResPaths) _sceneLpDependResPaths = std::make_unique<std::vector<std::string>>();
    if (!_sceneLightingmapObjs)
        _sceneLightingmapObjs = std::make_unique<std::map<std::string, std::shared_ptr<engine::Object>>>();
    auto ask = [&](ResourceInfo* res, const std::string& bundleName, const std::string& key) {
        auto it = _sceneDependReses->find(bundleName);
        if (it == _sceneDependReses->end() || !it->second) return;
        // The key and its bundle are recorded before the asset is asked for, since the answer may
        // come inside getGameObject and has to find the key on the waiting list. The bundle name
        // is needed again by clearSceneRes to cancel or return the asset.
        _sceneLpDependResPaths->push_back(key);
        _lpKeyBundles[key] = bundleName;
        it->second->getGameObject(res->name, AssetLoadAsyncCallBack::bind<&Self::onBundleLoadComplete>(this),
                                  std::any(key), -1, false, res->resType(), "");
    };
    auto* rm = ResourcesManager::instance();
    const std::string jsonPath = info->lightingMapJsonPath;
    if (!_sceneLightingmapObjs->count(jsonPath))
        if (ResourceInfo* r = rm->getResInfoByPath(jsonPath))
            ask(r, r->belongBundleName.empty() ? dependName : r->belongBundleName, jsonPath);
    if (info->lightingMapTexturesList) {
        std::vector<std::string> textures = *info->lightingMapTexturesList;
        for (auto& path : textures) {
            if (_sceneLightingmapObjs->count(path)) continue;
            ResourceInfo* r = rm->getResInfoByPath(path);
            if (!r || r->belongBundleName.empty()) continue;
            // Textures are stored under their resource name, while the description and the sky box
            // are stored under their path. That is why the path test above is followed by one for
            // the name.
            if (_sceneLightingmapObjs->count(r->name)) continue;
            ask(r, r->belongBundleName, r->name);
        }
    }
    const std::string sky = info->skyboxPath;
    if (!sky.empty() && !_sceneLightingmapObjs->count(sky))
        if (ResourceInfo* r = rm->getResInfoByPath(sky)) ask(r, r->belongBundleName, sky);
    // Set after all assets have been asked for. Answers that arrive during the loop still see 0
    // and so cannot end the step early; if they have emptied the list by now, the code below ends
    // it instead.
    _bCheckLoadSceneLpDepend = 1;
    if (_sceneLpDependResPaths && !_sceneLpDependResPaths->empty()) return true;
    lightingAssetsArrived();
    return true;
}

void SceneBaseCreater::onBundleLoadComplete(const std::shared_ptr<engine::Object>& asset, const std::any& keyAny) {
    const auto* key = std::any_cast<std::string>(&keyAny);
    if (!key || !_sceneLpDependResPaths) return;
    // The key leaves the waiting list even when the asset is null, so a failed asset does not
    // block the step; it is just not stored.
    auto it = std::find(_sceneLpDependResPaths->begin(), _sceneLpDependResPaths->end(), *key);
    if (it != _sceneLpDependResPaths->end()) _sceneLpDependResPaths->erase(it);
    if (asset && _sceneLightingmapObjs) (*_sceneLightingmapObjs)[*key] = asset;
    // The test against 2 keeps an answer that arrives late from ending the step a second time.
    if (_bCheckLoadSceneLpDepend >= 1 && _sceneLpDependResPaths->empty() && _bCheckLoadSceneLpDepend != 2)
        lightingAssetsArrived();
}

std::map<std::string, std::shared_ptr<engine::Object>> SceneBaseCreater::lightingAssets() const {
    return _sceneLightingmapObjs ? *_sceneLightingmapObjs : std::map<std::string, std::shared_ptr<engine::Object>>{};
}

// ---------------------------------------------------------------------------------------
// Step 4: post-processing profile

void SceneBaseCreater::loadVolumeProfile() {
    // A hidden scene or an empty profile url passes the step and gives back a profile held from
    // before.
    std::string url = _configData ? text(_configData->volumeProfile()) : "";
    if (!_bShowScene || !_configData || url.empty()) {
        ++_loadState;
        clearProfileRes();
        return;
    }
    if (url != _volumeProfile) {
        clearProfileRes();
        _volumeProfile = url;
        auto done = DownCompleteDelegate::bind<&Self::onProfileLoadedComplete>(this);
        uint64_t before = _answers;
        bool ok = LoadManager::getInstance()->LoadProfile(url, done, std::any(),
                                                          ErrorDelegate::bind<&Self::onLoadProfileError>(this),
                                                          nullptr, 401, false, false, 30);
        if (refused(ok, url, done, before)) {
            onLoadProfileError(nullptr, std::any());
            return;
        }
        showProgressValue(SCENELOAD_PROGRESS_VOLUME);
        return;
    }
    if (profileLp) ++_loadState;
}

void SceneBaseCreater::onProfileLoadedComplete(LoadRequest* req, const std::any&) {
    ++_answers;
    ++_loadState;
    auto lp = req ? LoadManager::getInstance()->getResource(req, GAME_OBJECT_NAME) : nullptr;
    if (auto p = std::dynamic_pointer_cast<ProfileLoadParam>(lp)) profileLp = p;
    else if (lp) LoadManager::getInstance()->returnResource(lp, GAME_OBJECT_NAME, true);
    showProgressValue(86);
}

void SceneBaseCreater::onLoadProfileError(LoadRequest* req, const std::any&) {
    ++_answers;
    std::string msg = LocalTime::format(LocalTime::now(), "yyyy-MM-dd HH:mm:ss") + "  volume profile error: " +
                      requestFailure(req);
    if (!bMapLoadComplete()) ++_loadState;
    LogManager::LogError(msg, false);
    clearProfileRes();
}

// ---------------------------------------------------------------------------------------
// Step 5: additive engine scene; step 6: completion

void SceneBaseCreater::LoadLevel() {
    std::string m = _configData ? text(_configData->sceneModel()) : "";
    // A hidden scene does not start its engine scene, but a load that is already running is
    // followed to its end.
    if ((!async && !_bShowScene) || !_configData || m.empty()) {
        // A scene without an engine scene of its own has nothing more to find; without this
        // the registry's show would send it back to the first step for ever.
        if (!_configData || m.empty()) _bInitRoot = true;
        // Moved on before the callbacks, because a callback can call startLoad or clear the
        // loader, and an increment after that would change the value it had just set.
        ++_loadState;
        executeShowCallBack();
        return;
    }
    if (m == _curSceneModel) {
        refreshSceneRoot();
        // Waits until the root has been found, and does nothing more once the show callbacks have
        // run for this opening.
        if (!_bInitRoot || _bExecuteShowCallBack) return;
        // While the engine scene is still loading, onAsyncDone moves the step on. Doing it here as
        // well would skip completion.
        if (!async) ++_loadState;
        engine::SceneObject* root = checkSceneLayer();
        refreshSceneLightmapInfo();
        executeShowCallBack();
        refreshLightLayer(root, _configData->sceneLayer());
        return;
    }
    _bInitRoot = false;
    _curSceneModel = m;
    auto scene = engine::SceneManager::getSceneByName(m);
    // An engine scene that is already loaded is reused: it becomes the active one and the step
    // moves on at once, with no asynchronous load to follow.
    if (!scene) {
        starLoadTime = now();
        // Raised to 8 for the time of the load and set back to 4 when the load cannot start or
        // when it finishes for a shown scene.
        DeviceQuality::getInstance()->setAsyncUploadTimeSlice(8);
        async = engine::SceneManager::loadSceneAsyncAdditive(m);
        if (!async) {
            // The bundle lacks the scene: logged, and the step moves on without it.
            LogManager::LogError("scene " + m + " of " + _id + " is missing from its bundle", false);
            DeviceQuality::getInstance()->setAsyncUploadTimeSlice(4);
            // Forgetting the name keeps frameScript and unLoadScene from treating a scene that
            // never loaded as present.
            _curSceneModel.clear();
            starLoadTime = 0;
            _bInitRoot = true;
            ++_loadState;
            executeShowCallBack();
            return;
        }
        async->priority = 999;
    } else {
        ++_loadState;
        engine::SceneManager::setActiveScene(scene);
    }
    refreshSceneRoot();
    showProgressValue(SCENELOAD_PROGRESS_ASYN);
}

void SceneBaseCreater::onAsyncDone(bool) {
    // Dropped first, so frameScript sees no running load on its next pass and does not come here
    // again for the same one.
    async.reset();
    ++_loadState;
    if (_bShowScene) {
        DeviceQuality::getInstance()->setAsyncUploadTimeSlice(4);
        if (auto sc = loadedScene()) engine::SceneManager::setActiveScene(sc);
        auto* lmm = LightingMapManager::getInstance();
        // A lightmap loaded by url supplies the light probes if there is one. Otherwise the
        // bundle's lighting is used, provided its description is in the record or among the assets
        // that arrived.
        if (lightMapLp) {
            lmm->updateLightProbes(lightMapLp->lightingMapInfoData());
        } else if (_sceneLightingmapObjs && !_sceneLightingmapObjs->empty()) {
            if (ResourceInfo* info = sceneResInfo())
                if (info->lightingMapInfoData || _sceneLightingmapObjs->count(info->lightingMapJsonPath))
                    lmm->updateLightProbes(LightingMapManager::descriptionOf(info, lightingAssets()));
        }
    } else {
        // The scene was hidden while it loaded, so it does not become the active one. Instead the
        // scene now shown, if it is another one and complete, has its lightmap and sky box checked
        // again.
        auto* mgr = Scene3DManager::instance();
        if (auto shown = mgr->curShowScene(); shown && shown.get() != this && shown->bMapLoadComplete()) {
            shown->checkLightmap(true);
            shown->checkSkyBox(true);
        }
    }
}

void SceneBaseCreater::loadSceneComplete() {
    auto keep = shared_from_this();
    if (barOn()) postLoadingScreen(2, 0, "");
    // Goes to 7 before the callbacks, so completion is not repeated on the next frame. A complete
    // callback that calls startLoad can set 6 again, and nothing afterwards overwrites it.
    ++_loadState;
    checkSkyBox(false);
    checkLightmap(false);
    executeCompleteCallBack();
}

// ---------------------------------------------------------------------------------------
// Clearing

void SceneBaseCreater::clearRes() {
    _lightMapIdx = -1;
    _loadState = 0;
    // The engine scene is unloaded before its bundles are handed back in the next call, and it
    // needs _curSceneModel, which it empties itself.
    unLoadScene();
    clearSceneRes();
    clearMptRes();
    clearLightMapRes();
    clearSkyBoxRes();
    clearProfileRes();
}

void SceneBaseCreater::unLoadScene() {
    // Two resources can name the same engine scene. The registry is asked first, with this
    // loader's own id to leave out, and the scene stays loaded if another one still shows it.
    if (!_curSceneModel.empty() && !Scene3DManager::instance()->checkShowSceneModel(_curSceneModel, _id)) {
        auto sc = engine::SceneManager::getSceneByName(_curSceneModel);
        if (sc && sc->isValid()) {
            // An exception from unloading is logged and goes no further, so the fields below are
            // still reset and clearRes can release the remaining resources.
            try {
                engine::SceneManager::unloadSceneAsync(_curSceneModel);
            } catch (const std::exception& e) {
                engine::Debug::logError(std::string("scene unload error :") + e.what());
            }
        }
    }
    async.reset();
    _curSceneModel.clear();
    starLoadTime = 0;
}

void SceneBaseCreater::clearSceneRes() {
    auto* lm = LoadManager::getInstance();
    if (!_srcName.empty()) {
        // A request is found by its url and its callback together, so this must name the same
        // handler that loadSceneRes passed.
        lm->removeLoad(_srcName, DownCompleteDelegate::bind<&Self::OnServerResLoadComplete>(this));
        _srcName.clear();
    }
    if (sceneRes) {
        lm->returnResource(sceneRes, GAME_OBJECT_NAME, true);
        sceneRes.reset();
    }
    _childsDic.clear();
    for (auto& [name, w] : _listenersDic)
        if (auto l = w.lock()) l->clean();
    _listenersDic.clear();
    _bCheckLoadSceneLpDepend = 0;
    if (_sceneLpDependResPaths) {
        // Cancels the lighting assets still being waited for. This needs both the key-to-bundle
        // map and the held bundles, so it comes before either is emptied.
        while (!_sceneLpDependResPaths->empty()) {
            std::string key = _sceneLpDependResPaths->back();
            _sceneLpDependResPaths->pop_back();
            auto b = _lpKeyBundles.find(key);
            if (b != _lpKeyBundles.end() && _sceneDependReses) {
                auto it = _sceneDependReses->find(b->second);
                ResourceInfo* r = ResourcesManager::instance()->getResInfoByPath(key);
                // Keys are of two kinds. A path is looked up and gives the resource name that was
                // asked for; a texture's key is already that name, so when the lookup finds
                // nothing the key itself is used.
                std::string model = r ? r->name : key;
                if (it != _sceneDependReses->end() && it->second)
                    it->second->removeLoadAssetCallFun(model,
                                                       AssetLoadAsyncCallBack::bind<&Self::onBundleLoadComplete>(this));
            }
        }
    }
    if (_sceneLightingmapObjs) {
        // Assets go back to the bundle they came from while that bundle is still held. The bundles
        // themselves are returned at the end of this method.
        for (auto& [key, asset] : *_sceneLightingmapObjs) {
            auto b = _lpKeyBundles.find(key);
            if (b == _lpKeyBundles.end() || !_sceneDependReses) continue;
            auto it = _sceneDependReses->find(b->second);
            if (it == _sceneDependReses->end() || !it->second) continue;
            auto obj = std::dynamic_pointer_cast<engine::SceneObject>(asset);
            lm->returnResource(it->second, b->second, asset ? asset->name() : key, obj, true);
        }
        _sceneLightingmapObjs->clear();
    }
    _lpKeyBundles.clear();
    _bCheckLoadSceneDepend = false;
    if (_sceneDependBundles) {
        // Names still on this list are bundles that have not answered. Their requests are
        // cancelled, so a late answer does not count towards the next load.
        while (!_sceneDependBundles->empty()) {
            std::string name = _sceneDependBundles->back();
            _sceneDependBundles->pop_back();
            if (BundleAssetInfo* b = ResourcesManager::instance()->getBundleByName(name))
                lm->removeLoad(b->url(), DownCompleteDelegate::bind<&Self::onLoadBundleComplete>(this));
        }
    }
    if (_sceneDependReses) {
        // Each bundle is returned under its own name, the holder it was taken with. Entries can be
        // null when a resource was not of the expected type, so they are tested first.
        for (auto& [name, lp] : *_sceneDependReses)
            if (lp) lm->returnResource(lp, name, true);
        _sceneDependReses->clear();
    }
}

void SceneBaseCreater::clearMptRes() {
    auto* lm = LoadManager::getInstance();
    if (!mptPath.empty()) {
        lm->removeLoad(mptPath, DownCompleteDelegate::bind<&Self::onMptLoaded>(this));
        mptPath.clear();
    }
    if (mptRes) {
        lm->returnResource(mptRes, GAME_OBJECT_NAME, true);
        mptRes.reset();
    }
}

void SceneBaseCreater::clearLightMapRes() {
    auto* lm = LoadManager::getInstance();
    if (lightMapLp) {
        // Set before the lightmap is handed back, while this loader still holds the resource.
        lightMapLp->setKeepTime(60);
        lm->returnResource(lightMapLp, GAME_OBJECT_NAME, true);
        lightMapLp.reset();
    }
    if (!_lightMapSrc.empty()) {
        lm->removeLoad(_lightMapSrc, DownCompleteDelegate::bind<&Self::onLightMapLoadedComplete>(this));
        _lightMapSrc.clear();
    }
}

void SceneBaseCreater::clearSkyBoxRes() {
    auto* lm = LoadManager::getInstance();
    _skyBoxModelName.clear();
    if (skyBoxLp) {
        lm->returnResource(skyBoxLp, GAME_OBJECT_NAME, true);
        skyBoxLp.reset();
    }
    if (!_skyBoxSrc.empty()) {
        lm->removeLoad(_skyBoxSrc, DownCompleteDelegate::bind<&Self::onSkyBoxLoadedComplete>(this));
        _skyBoxSrc.clear();
    }
}

void SceneBaseCreater::clearProfileRes() {
    auto* lm = LoadManager::getInstance();
    if (profileLp) {
        lm->returnResource(profileLp, GAME_OBJECT_NAME, true);
        profileLp.reset();
    }
    if (!_volumeProfile.empty()) {
        lm->removeLoad(_volumeProfile, DownCompleteDelegate::bind<&Self::onProfileLoadedComplete>(this));
        _volumeProfile.clear();
    }
}

// Takes the loader back to its first step, hidden and with empty callback lists. The callbacks
// still stored are dropped without being run, but the lists remain, so callbacks can be added and
// the loader started again.
void SceneBaseCreater::destory() {
    clearRes();
    _loadState = 0;
    _bShowScene = false;
    if (hostsideShowFuncList) hostsideShowFuncList->clear();
    if (hostsideCompFuncList) hostsideCompFuncList->clear();
}
