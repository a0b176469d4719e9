#pragma once
// The registry of the 3D scenes the scripts have opened. An opened pair (scene id, fight
// record id) is one SceneController; each scene resource ("tb_scene_res" row) has one loader,
// shared by every instance whose scene names it. The registry remembers the shown pair,
// lets a loader no instance uses expire after its keep time, hides the shown plain scene
// while an opaque full-screen window covers it, and answers queries about the shown scene.
//
// Instances and loaders are held here only; callers get weak references, so a callback that
// destroys a scene never leaves anyone with a dangling pointer. The walks that dispose
// instances re-read the containers after every step that can call out.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Delegate.h"
#include "engine/Vector.h"
#include "luabind/LuaRef.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine
class SceneBaseCreater;
class SceneConfigData;
class SceneController;
class SceneResConfigData;

class Scene3DManager {
public:
    using Ref = std::shared_ptr<luabind::LuaRef>;
    using HostsideFun = engine::Delegate<void()>;

    static constexpr const char* sceneRootName = "Scene";
    static constexpr const char* sceneRootNameL = "scene";

    static Scene3DManager* instance();

    int32_t curShowSceneId() const { return _curShowSceneId; }
    int64_t curFightRecordId() const { return _curFightRecordId; }
    int32_t curFullPavingWinHideSceneId() const { return _curFullPavingWinHideSceneId; }

    // Opening and closing.
    /// The full script form; missing arguments take their defaults.
    void OpenSceneBySceneId(int32_t sceneId, int64_t fightRecordId = 0, bool bShowProgressBar = false,
                            const Ref& table = nullptr, const Ref& showFun = nullptr, const Ref& loadFun = nullptr,
                            bool bRightAwayShow = true);
    /// The native form: two native callbacks; the show-at-once flags keep their values.
    void OpenSceneBySceneId(int32_t sceneId, int64_t fightRecordId, bool bShowProgressBar, const HostsideFun& showFun,
                            const HostsideFun& loadFun);
    void createSceneRoot(int32_t sceneId, int64_t fightRecordId);
    void removeCallBack(int32_t sceneId, int64_t fightRecordId, const Ref& table);
    void showScene(int32_t sceneId, int64_t fightRecordId);
    void hideScene(int32_t sceneId, int64_t fightRecordId);
    void destroyScene(int32_t sceneId, int64_t fightRecordId);
    /// 0: the last instance of the resource, 1: the first, any other value: all (last first).
    void destroySceneByResId(const std::string& resId, int32_t removeType);
    void destoryAllScene();
    void checkFullPavingWinShowScene(bool show);
    void checkShowScene(int32_t sceneId, int64_t fightId);
    /// The per-frame pass.
    void onFrame();

    // Queries.
    std::shared_ptr<SceneController> getSceneController(int32_t sceneId, int64_t fightRecordId) const;
    std::shared_ptr<SceneBaseCreater> getSceneCreater(int32_t sceneId, int64_t fightRecordId) const;
    std::shared_ptr<SceneBaseCreater> getSceneCreater(int32_t sceneId) const;
    std::shared_ptr<SceneBaseCreater> getCreaterBySceneResId(const std::string& resId) const;
    std::shared_ptr<engine::SceneObject> getThingRoot(int32_t sceneId, int64_t fightRecordId) const;
    std::shared_ptr<SceneBaseCreater> curShowScene() const;
    std::shared_ptr<SceneConfigData> getSceneCfgDataBySceneId(int32_t sceneId) const;
    std::shared_ptr<SceneConfigData> curSceneCfgData() const;
    std::shared_ptr<SceneResConfigData> getSceneResCfgDataBySceneId(int32_t sceneId) const;
    std::shared_ptr<SceneResConfigData> curSceneResCfgData() const;
    std::shared_ptr<SceneResConfigData> getSceneResCfgBySceneResId(const std::string& resId) const;
    bool hasCreateSceneBySceneId(int32_t sceneId) const;
    bool canDragCamera() const;
    bool isCurShowScene(int32_t sceneId, int64_t fightId) const;
    bool isShowSceneRoot(int32_t sceneId, int64_t fightId) const;
    bool isShowingScene(int32_t sceneId, int64_t fightId) const;
    bool isEnterScene(int32_t sceneId, int64_t fightId) const;
    bool isCastShadow(int32_t sceneId) const;
    bool checkShowImageScene() const;
    static bool checkSceneRoot(const std::string& rootName);
    bool checkShowSceneModel(const std::string& sceneName, const std::string& ignorResId) const;
    void checkUISceneCam();

    // Navigation queries by scene id (through its row) or by scene resource id.
    using PointList = std::vector<engine::Vector3>;
    /// The sentinel of a ground point that is not found.
    static constexpr float NO_GROUND = -100000;
    std::optional<PointList> findPath(const engine::Vector3& st, const engine::Vector3& et, int32_t sceneId);
    std::optional<PointList> findPath(const engine::Vector3& st, const engine::Vector3& et,
                                      const std::string& sceneResId);
    std::optional<PointList> genWholePath(const engine::Vector3& st, const engine::Vector3& et, int32_t sceneId);
    std::optional<PointList> genWholePath(const engine::Vector3& st, const engine::Vector3& et,
                                          const std::string& sceneResId);
    /// The ground point of the mesh at (posx, posz), or (NO_GROUND, NO_GROUND, NO_GROUND).
    engine::Vector3 getYByXZ(int32_t sceneId, int32_t posx, int32_t posz);
    engine::Vector3 getYByXZ(const std::string& sceneResId, int32_t posx, int32_t posz);

    // Forwarders to the shown scene's objects.
    std::shared_ptr<engine::SceneObject> findGameObject(const std::string& objName) const;
    void setGameObjectCollider(const std::string& objName, bool enabled) const;
    bool setGameObjectAction(int32_t sceneId, const std::string& objName, int32_t act) const;
    bool setGameObjectAction(int32_t sceneId, const std::string& objName, int32_t act, const std::string& actSign) const;
    bool setGameObjectAction(int32_t sceneId, const std::string& objName, int32_t act, const std::string& actName,
                             const std::string& actSign, float normalizedTime = 1) const;
    void setGameObjectEffEnable(int32_t sceneId, const std::string& objName, const std::string& effName,
                                bool value) const;
    void updateSceneMaskState(int32_t sceneId, int64_t fightId, bool bMask) const;

    // High-quality shadow forwarders (scene id < 1: the shown one; fight id < 0: the shown one).
    void resetHightShadowRenders(int32_t sceneId, int64_t fightId) const;
    void resetHightShadowLight(int32_t sceneId, int64_t fightId) const;
    void setHightShadowEnable(int32_t sceneId, int64_t fightId, bool bshow) const;
    void setHightShadowDistance(int32_t sceneId, int64_t fightId, float dis) const;
    void setHightShadowCasterRoot(int32_t sceneId, int64_t fightId, engine::Transform* tf) const;
    void setHightShadowLightNull(int32_t sceneId, int64_t fightId) const;

    /// Per-frame passes run (the start-up component calls onFrame once a frame).
    int frames = 0;

    std::map<int32_t, std::map<int64_t, std::shared_ptr<SceneController>>> sceneControllersDic;
    std::map<std::string, std::vector<std::shared_ptr<SceneController>>> scenesResControllersDic;
    std::map<std::string, std::shared_ptr<SceneBaseCreater>> scenesDic;
    std::vector<std::string> sceneResIdsList;

private:
    /// The loader for the scene: shared, new, or none.
    std::shared_ptr<SceneBaseCreater> createScene(int32_t sceneId);
    std::shared_ptr<SceneBaseCreater> createSceneCreater(const std::string& resId, bool isHexagonMap,
                                                         int32_t mapRadius, float cellSize);
    void recordInfoToLocal(int32_t sceneId, int64_t fightRecordId, const std::shared_ptr<SceneController>& sc);
    /// Removes the instance from both maps (dropping emptied entries).
    void unregister(const std::shared_ptr<SceneController>& sc);
    /// Opening steps 1 and 2: the pair's instance with a loader, or null (logged).
    std::shared_ptr<SceneController> instanceForOpen(int32_t sceneId, int64_t fightRecordId);
    /// Opening steps 1 to 5: the pair becomes the shown pair, is registered and "SCENE_OPEN"
    /// is posted; null when it cannot be opened (or a listener destroyed it).
    std::shared_ptr<SceneController> openPair(int32_t sceneId, int64_t fightRecordId);
    /// An instance that stays registered goes to the background.
    void sendToBackground(SceneController& sc);
    void applyCameraDefaults(SceneController& sc);
    /// After the shown pair is gone: hide its loader, and when that loader had no root yet,
    /// every loader still showing its scene.
    void afterShownDestroyed(const std::shared_ptr<SceneBaseCreater>& loader);
    std::shared_ptr<SceneController> shownPairOf(int32_t sceneId, int64_t fightId) const;

    int32_t _curFullPavingWinHideSceneId = 0;
    int64_t _curFightRecordId = 0;
    int32_t _curShowSceneId = 0;
};
