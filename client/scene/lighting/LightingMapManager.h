#pragma once
// The day and night lighting state and the application of lightmap descriptions.
//
// The state is decided from the server's two show flags or from the server clock, flipped
// by "changeDayOrNightHandler", and a switch pre-loads the lightmap bundles the shown scene
// and its buildings need, bracketed by "LIGHTMAP_DATTIMEORNIGHT_STARTCHANGE" and one
// "LIGHTMAP_DATTIME_OR_NIGHT".
//
// Applying installs a description into the engine: environment settings, the sun, the sky
// box, probe values and the lightmap slots of renderers. Renderers naming the same colour
// texture share a slot; buildings are registered per slot so a removed building gives its
// slots back and the buildings after it re-apply. Registries hold their objects weakly and
// skip dead ones.
#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Delegate.h"
#include "engine/Vector.h"

class SceneBaseCreater;
class LightMapLoadParam;
class ResourceInfo;
class LightingMapInfoData;
class ConstructionPlayer;
class LoadRequest;
namespace engine {
class Object;
class Renderer;
class Texture;
class Texture2D;
class SceneObject;
class LightProbes;
}  // namespace engine

/// One renderer's lightmap: the baked slot, coordinate scale and offset and its textures.
struct RendererLightMapInfo {
    std::weak_ptr<engine::Renderer> renderer;
    int32_t lightmapIndex = -1;
    engine::Vector4 lightmapOffsetScale{0, 0, 0, 0};
    std::shared_ptr<engine::Texture2D> colorTexture;
    std::shared_ptr<engine::Texture2D> dirTexture;
    std::shared_ptr<engine::Texture2D> maskTexture;
};

class LightingMapManager : public engine::LifetimeOwner {
public:
    using Objects = std::map<std::string, std::shared_ptr<engine::Object>>;
    using Textures = std::map<std::string, std::shared_ptr<engine::Texture>>;
    using Renderers = std::vector<std::shared_ptr<engine::Renderer>>;
    using Building = std::weak_ptr<ConstructionPlayer>;

    static constexpr int32_t LIGHTMAP_DAYTIME = 1;
    static constexpr int32_t LIGHTMAP_NIGHT = 2;
    static constexpr int32_t morningHour = 8;
    static constexpr int32_t nightHour = 18;

    LightingMapManager();
    static LightingMapManager* getInstance();
    static LightingMapManager* instance() { return getInstance(); }

    /// The state: -1 not decided yet, 1 day, 2 night.
    int32_t lightMapIdx = -1;
    /// Day exactly in state 1; the undecided state counts as night.
    bool isDayTime() const { return lightMapIdx == LIGHTMAP_DAYTIME; }

    // ---- day and night
    /// Decides the state and switches when it changed.
    void init();
    void autoSwitchDayAndNight(float dt);
    void onChangeDayOrNight(const std::any& obj);
    void onSceneShow(const std::any& obj);
    void updateAllLightingmap();
    void checkSceneLightingMap();
    void onLightMapLoadedComplete(LoadRequest* request, const std::any& obj);
    void onLightMapLoadedError(LoadRequest* request, const std::any& obj);
    void clearLightMapLoad();
    void updateSceneNpcLightState();
    /// Drops the kept probe set, abandons the loads and forgets the buildings.
    void dispose();

    // ---- applying
    void updateEnvironmentSetting(SceneBaseCreater* creater, ResourceInfo* info, const Objects& objs);
    void updateEnvironmentSetting(SceneBaseCreater* creater, LightMapLoadParam* lp);
    void updateLightProbes(LightingMapInfoData* data);
    /// The record's cached description, else the one parsed from its text asset among
    /// `objs` (then cached); none without one, or when it does not parse (logged).
    static LightingMapInfoData* descriptionOf(ResourceInfo* info, const Objects& objs);
    void updateSceneLightSetting(SceneBaseCreater* creater, ResourceInfo* info, const Objects& objs);
    void updateSceneLightSetting(SceneBaseCreater* creater, LightMapLoadParam* lp, int32_t lightType);
    void updateAvatarLightSetting(engine::SceneObject* model, LightingMapInfoData* data, const Textures& objs,
                                  bool isDay, bool bShowEff);
    void updateAvatarLightSetting(engine::SceneObject* model, LightMapLoadParam* lp, int32_t lightType, bool bShowEff);
    /// Scene form: mesh renderers; an entry is made when any of its three textures is found.
    void getMeshRenderInfo(const Renderers& renders, LightingMapInfoData* data, const Textures& objs,
                           std::vector<RendererLightMapInfo>& list, bool isDay, bool sceneForm);
    /// Assigns slots; answers the slot indices used, in order of first use.
    std::vector<int32_t> applyLightmaps(const std::vector<RendererLightMapInfo>& list);
    void updateSceneAllStructureLightMap();
    void updateStructureLightSetting(ConstructionPlayer* building, LightMapLoadParam* lp, int32_t lightType,
                                     bool bShowEff);
    void updateStructureSelfLightMapInfo(ConstructionPlayer* building);
    void clearLightingmapIdxInfo(ConstructionPlayer* building);
    void removeConstructionPlayer(ConstructionPlayer* building);

    // ---- state (read by tests and the building actors)
    bool bWaitUpdateAllStructure() const { return _bWaitUpdateAllStructure; }
    bool bChangeLightState() const { return _bChangeLightState; }
    const std::vector<std::string>& loadLightmapList() const { return _loadLightmapList; }
    const std::shared_ptr<engine::LightProbes>& keptLightProbes() const { return _lightProbes; }
    /// Buildings lit by this manager (dead ones dropped).
    std::vector<std::shared_ptr<ConstructionPlayer>> constructions() const;
    /// Buildings on a slot (dead ones dropped); empty when the slot is not registered.
    std::vector<std::shared_ptr<ConstructionPlayer>> slotUsers(int32_t slot) const;
    /// Slots in the registry, ascending.
    std::vector<int32_t> registeredSlots() const;
    const std::map<int64_t, std::map<std::string, RendererLightMapInfo>>& defaultLightMapInfo() const {
        return _defaultLightMapInfo;
    }

private:
    static bool dayOf(int32_t lightType, int32_t state);
    static Textures texturesOf(const Objects& objs);
    void postEndEvent();
    /// With no load left queued: the end event and the shown scene's refresh.
    void finishWhenLoaded();
    void applySettings(LightingMapInfoData* data, const Objects* objs, const Textures* textures);
    bool findSunIn(engine::SceneObject* root);
    /// Searches the loader's engine scene (each root and its "Light" children) for the sun.
    bool findSceneSun(SceneBaseCreater* creater);
    void applySceneLightmaps(SceneBaseCreater* creater, LightingMapInfoData* data, const Textures& textures,
                             bool isDay);
    void avatarLightmaps(engine::SceneObject* model, LightingMapInfoData* data, const Textures& objs, bool isDay,
                         bool bShowEff, std::vector<int32_t>* used);
    static Building weak(ConstructionPlayer* building);
    static bool same(const Building& a, const ConstructionPlayer* b);

    bool _bWaitUpdateAllStructure = false;
    bool _bChangeLightState = false;
    std::shared_ptr<engine::LightProbes> _lightProbes;
    std::map<int64_t, std::map<std::string, RendererLightMapInfo>> _defaultLightMapInfo;
    std::vector<Building> constructionsList;
    std::map<int32_t, std::vector<Building>> lightingmapIdxDic;
    std::vector<std::string> _loadLightmapList;
    /// The sun name of the description applied last.
    std::string _sunName;
};
