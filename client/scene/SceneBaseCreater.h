#pragma once
// The loader of one scene resource (a row of "tb_scene_res"), shared by every opened scene
// that names it. It steps once per frame through the navigation mesh, the scene bundle
// (alone, or with the bundles its scene depends on), the sky box, the lightmap, the
// post-processing profile and the additive engine scene, with the loading screen's progress,
// and then runs the shown and completion callbacks the scene instances registered.
//
// Every load callback advances the step by exactly one. A request the resource loader
// refuses outright (a url that failed too often) calls neither callback; the loader notices
// that no callback came and no load is under way, and goes on as after a failed load.
// Callbacks may dispose the loader: each entry point keeps it alive while it runs, and the
// callback walks stop once the lists are gone.
#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Delegate.h"
#include "engine/Math.h"
#include "resources/Requester.h"

namespace engine {
class Animator;
class Object;
class SceneLoadOperation;
class SceneObject;
class Scene;
}  // namespace engine
class AnimationListener;
class Cell;
struct CrossLinePoint;
class CrossPlaneData;
class Line2D;
class NavMesh;
class LightMapLoadParam;
class LoadParam;
class LoadRequest;
class MaterialLoadParam;
class MptLoadParam;
class N3dLoadParam;
class ProfileLoadParam;
class ResourceInfo;
class SceneResConfigData;

class SceneBaseCreater : public engine::LifetimeOwner, public std::enable_shared_from_this<SceneBaseCreater> {
public:
    using HostsideFun = engine::Delegate<void()>;

    static constexpr const char* GAME_OBJECT_NAME = "Scene3DCreater";
    /// Seconds the additive scene load is held before it counts as done.
    static constexpr float MIN_TIME = 1;
    static constexpr int32_t SCENELOAD_PROGRESS_MPT = 20;
    static constexpr int32_t SCENELOAD_PROGRESS_RES = 30;
    static constexpr int32_t SCENELOAD_PROGRESS_RES_RANGE = 28;
    static constexpr int32_t SCENELOAD_PROGRESS_SKYBOX = 60;
    static constexpr int32_t SCENELOAD_PROGRESS_LIGHTMAP = 70;
    static constexpr int32_t SCENELOAD_PROGRESS_VOLUME = 80;
    static constexpr int32_t SCENELOAD_PROGRESS_ASYN = 88;
    static constexpr int32_t SCENELOAD_PROGRESS_ASYN_RANGE = 10;
    /// Offsets tried by the rounded cell lookup.
    static constexpr int32_t paramXList[3] = {0, -1, 1};

    /// The registry's form: without a row it logs and stays without id or callback lists.
    explicit SceneBaseCreater(std::shared_ptr<SceneResConfigData> cfg);
    /// The variants' form: the row of that id (a hexagon loader may have none).
    SceneBaseCreater(const std::string& resId, bool isHexagonMap);
    /// A loader of that id with the row of that id, if any (meshes registered by hand).
    explicit SceneBaseCreater(const std::string& resId) : SceneBaseCreater(resId, true) {}
    virtual ~SceneBaseCreater();

    // Properties.
    const std::shared_ptr<SceneResConfigData>& configData() const { return _configData; }
    const std::string& id() const { return _id; }
    bool bShowProgressBar() const { return _bShowProgressBar; }
    void setBShowProgressBar(bool v) { _bShowProgressBar = v; }
    bool bInitRoot() const { return _bInitRoot; }
    int32_t loadState() const { return _loadState; }
    bool bShowScene() const { return _bShowScene; }
    const std::string& sceneModel() const { return _curSceneModel; }
    const std::string& lightMapSrc() const { return _lightMapSrc; }
    void setLightMapSrc(const std::string& v) { _lightMapSrc = v; }
    bool bDispose() const { return _bDispose; }
    /// Setting also stores the time of the mark (0 when cleared).
    void setBDispose(bool v);
    float disposeTime() const { return _disposeTime; }
    bool bShowSceneRoot() const { return _bShowSceneRoot; }
    bool bRightAwayShow() const { return _bRightAwayShow; }
    void setBRightAwayShow(bool v) { _bRightAwayShow = v; }
    bool bMaskColor() const { return _bMaskColor; }
    int32_t keepTime() const;
    bool bShowHightShadow() const;
    /// A mesh result is held.
    bool toLand() const { return mptRes != nullptr; }

    // Slot operations, in slot order.
    virtual bool bMapLoadComplete() const { return _loadState > 5; }
    virtual void startLoad(bool bShowBar, bool isUIScene);
    virtual void frameScript();
    virtual void clearRes();
    virtual void checkLoadRes();
    virtual void loadMpt();
    virtual void OnServerResLoadComplete(LoadRequest* req, const std::any& param);
    virtual void OnProcessLoad(LoadRequest* req, float p);
    virtual void OnServerResLoadError(LoadRequest* req, const std::any& param);
    virtual void refreshSceneRoot();
    virtual void loadSkyBox();
    virtual void refreshSceneSkyBox();
    virtual void onLightMapLoadedComplete(LoadRequest* req, const std::any& param);
    virtual void refreshSceneLightmapInfo();
    virtual void loadSceneComplete();
    virtual void showScene(bool bForce);
    virtual void hideScene(const std::string& ignoreModelName);
    virtual void executeShowCallBack();
    virtual void executeCompleteCallBack();
    virtual void destory();
    virtual void updateSceneMaskState(bool bMask);
    virtual void addAnimationListener(const std::string& objName, engine::SceneObject* obj, const std::string& actSign);
    virtual void onExitCallBackStr(const std::string& sign);

    // Steps and their callbacks.
    void loadSceneRes();
    void loadLightingMap();
    void loadVolumeProfile();
    void LoadLevel();
    void onMptLoaded(LoadRequest* req, const std::any& param);
    void onLoadMptError(LoadRequest* req, const std::any& param);
    void onLoadBundleComplete(LoadRequest* req, const std::any& name);
    void onLoadBundleErr(LoadRequest* req, const std::any& name);
    void onSkyBoxLoadedComplete(LoadRequest* req, const std::any& param);
    void onSkyBoxLoadErr(LoadRequest* req, const std::any& param);
    void onBundleLoadComplete(const std::shared_ptr<engine::Object>& asset, const std::any& key);
    void onLightMapLoadedError(LoadRequest* req, const std::any& param);
    void onProfileLoadedComplete(LoadRequest* req, const std::any& param);
    void onLoadProfileError(LoadRequest* req, const std::any& param);
    void onAsyncDone(bool bReset);
    void updateSkyBoxInfo(const std::string& url);
    void updateLightmapInfo(const std::string& url);
    bool loadDependLightingMap();

    // Callback lists.
    void addHostsideCallFun(const HostsideFun& showFunc, const HostsideFun& compFunc);
    void removeHostsideCallFun(const HostsideFun& showFunc, const HostsideFun& compFunc);
    /// Posts the loading screen's progress while the bar is on.
    void showProgress(int32_t curVal, const std::string& str);

    // Clearing.
    void unLoadScene();
    void clearSceneRes();
    void clearMptRes();
    void clearLightMapRes();
    void clearSkyBoxRes();
    void clearProfileRes();
    /// The disposal mark is older than the keep time (a negative keep time never expires).
    bool checkDestroy() const;

    // Day or night.
    std::optional<std::string> getCurSceneSkyBoxUrl() const;
    std::optional<std::string> getCurSceneLightmapUrl() const;
    std::optional<std::string> getCurSceneSkyBoxModelName() const;
    int32_t getCurSceneSkyBoxIdx() const;
    int32_t getCurSceneLightmapIdx() const;

    // Presentation.
    engine::SceneObject* checkSceneLayer();
    void refreshLightLayer(engine::SceneObject* obj, int32_t sceneLayer);
    void checkSkyBox(bool bRefresh);
    void checkLightmap(bool bRefreshLightmap);
    void refreshVolumeProfile();
    std::shared_ptr<engine::SceneObject> findGameObject(const std::string& objName);
    bool setGameObjectAction(const std::string& objName, int32_t act, const std::string& actSign);
    bool setGameObjectAction(const std::string& objName, int32_t act, const std::string& actName,
                             const std::string& actSign);
    bool setGameObjectAction(const std::string& objName, int32_t act, const std::string& actName,
                             const std::string& actSign, float normalizedTime);
    std::shared_ptr<engine::Animator> getAnimator(engine::SceneObject* obj);
    void setGameObjectEffEnable(const std::string& objName, const std::string& effName, bool value);

    // Navigation queries on the held mesh (logic units); null, false or the sentinel
    // without a mesh or for a non-finite point.
    using PointList = std::vector<engine::Vector3>;
    /// The mesh of the held mesh result, or null.
    NavMesh* navMesh() const;
    /// The cell under pos: a ray from offsetH above it straight down; areaid -1 for any area.
    std::shared_ptr<CrossPlaneData> getCellByPos(const engine::Vector3& pos, float offsetH, int32_t areaid);
    std::shared_ptr<CrossPlaneData> getCellByPos(float x, float y, float z, float offsetH, int32_t areaid) {
        return getCellByPos(engine::Vector3{x, y, z}, offsetH, areaid);
    }
    /// getCellByPos at the whole-unit x and z of pos, then one unit off: x offsets 0, -1, +1
    /// (outer), z offsets 0, -1, +1 (inner); the first hit with foundPos set.
    std::shared_ptr<CrossPlaneData> getRoundCellByPos(const engine::Vector3& pos, float offsetH, int32_t areaid);
    std::shared_ptr<CrossPlaneData> getRoundCellByPos(float x, float y, float z, float offsetH, int32_t areaid) {
        return getRoundCellByPos(engine::Vector3{x, y, z}, offsetH, areaid);
    }
    std::optional<PointList> findPath(const engine::Vector3& st, const engine::Vector3& et);
    std::optional<PointList> findPath(float sx, float sy, float sz, float ex, float ey, float ez) {
        return findPath(engine::Vector3{sx, sy, sz}, engine::Vector3{ex, ey, ez});
    }
    /// A path to et, or (et off the mesh) to the last side the straight walk towards it crosses.
    std::optional<PointList> genWholePath(const engine::Vector3& st, const engine::Vector3& et);
    std::optional<std::vector<std::shared_ptr<CrossPlaneData>>> getRayCrossList(const engine::Vector3& st,
                                                                                const engine::Vector3& et);
    std::optional<std::vector<CrossLinePoint>> getRayPointList(const engine::Vector3& st, const engine::Vector3& dir,
                                                               float len);
    Line2D* rayCrossLastLine(const engine::Vector3& st, Cell* startCell, const engine::Vector3& dir, float len);
    /// The cell of that index, or null outside the list.
    Cell* getCellByIndex(int32_t index);
    /// A straight walk from st reaches et (x and z within 1e-6).
    bool CanWalkThePath(const engine::Vector3& st, const engine::Vector3& et);

    // Results.
    std::shared_ptr<engine::SceneLoadOperation> async;
    std::shared_ptr<LoadParam> sceneRes;
    std::shared_ptr<MptLoadParam> mptRes;
    std::shared_ptr<ProfileLoadParam> profileLp;
    std::shared_ptr<LightMapLoadParam> lightMapLp;
    std::shared_ptr<MaterialLoadParam> skyBoxLp;
    std::string mptPath;
    float starLoadTime = 0;

protected:
    /// Runs `fn` on every callback of the list; stops when the list is gone.
    void runList(std::unique_ptr<std::vector<HostsideFun>>& list);
    /// The engine scene of `_curSceneModel` when it is loaded, else null.
    std::shared_ptr<engine::Scene> loadedScene() const;
    /// The root object found for the loaded engine scene, else its first root object named
    /// "Scene" or "scene".
    std::shared_ptr<engine::SceneObject> namedRoot() const;
    /// True when a load the loader just asked for was refused outright (no callback came
    /// and no load of the url is under way); the caller then goes on as after a failure.
    bool refused(bool accepted, const std::string& url, const DownCompleteDelegate& done, uint64_t before) const;
    /// Bar on: both the progress-bar and the wanted flags are set.
    bool barOn() const { return _bShowProgressBar && _bShowScene; }
    void showProgressValue(int32_t v);
    static float now();
    /// The language text of the progress (105031 when the newest copy lies on the CDN).
    void chooseProgressText(const std::string& url);
    /// The catalogue's resource record for the row's scene model, through the record of
    /// `_srcName` (null unless it names a scene-dependency bundle).
    ResourceInfo* sceneResInfo() const;
    void lightingAssetsArrived();
    std::map<std::string, std::shared_ptr<engine::Object>> lightingAssets() const;

    std::shared_ptr<SceneResConfigData> _configData;
    std::map<std::string, std::weak_ptr<engine::SceneObject>> _childsDic;
    std::map<std::string, std::weak_ptr<AnimationListener>> _listenersDic;
    std::unique_ptr<std::vector<HostsideFun>> hostsideShowFuncList;
    std::unique_ptr<std::vector<HostsideFun>> hostsideCompFuncList;
    std::string _id;
    float _disposeTime = 0;
    bool _bShowProgressBar = false;
    bool _bInitRoot = false;
    bool _bExecuteShowCallBack = false;
    int32_t _loadState = 0;
    bool _bShowScene = false;
    bool _bMaskColor = false;
    std::string _curSceneModel;
    std::string _srcName;
    std::string _volumeProfile;
    std::string _skyBoxSrc;
    std::string _skyBoxModelName;
    int32_t _skyBoxIdx = -1;
    std::string _lightMapSrc;
    int32_t _lightMapIdx = -1;
    int32_t _lanNum = 0;
    bool _bDispose = false;
    bool _isUIScene = false;
    bool _bShowSceneRoot = false;
    float _startTime = 0;
    bool _bRightAwayShow = true;
    bool _bCheckLoadSceneDepend = false;
    std::unique_ptr<std::vector<std::string>> _sceneDependBundles;
    std::unique_ptr<std::map<std::string, std::shared_ptr<N3dLoadParam>>> _sceneDependReses;
    int32_t _bCheckLoadSceneLpDepend = 0;
    std::unique_ptr<std::vector<std::string>> _sceneLpDependResPaths;
    std::unique_ptr<std::map<std::string, std::shared_ptr<engine::Object>>> _sceneLightingmapObjs;
    /// Counts load callbacks, to tell a cached answer from a refusal.
    uint64_t _answers = 0;
    /// The root object found by refreshSceneRoot (a root with "Scene" below it counts).
    std::weak_ptr<engine::SceneObject> _rootObj;
    /// Bundle name of each pending lighting key (to withdraw the request).
    std::map<std::string, std::string> _lpKeyBundles;
};
