#pragma once
// The day and night lighting state and the application of lightmaps; the lighting work
// builds it. Calls from the scene loaders are recorded.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class ConstructionPlayer;
class SceneBaseCreater;
class LightMapLoadParam;
class ResourceInfo;
namespace engine {
class Object;
}

class LightingMapManager {
public:
    static LightingMapManager* getInstance();
    /// 1 day, 2 night, -1 not decided.
    int32_t lightMapIdx = -1;
    bool isDayTime() const { return lightMapIdx == 1; }

    void updateSceneLightSetting(SceneBaseCreater* creater, LightMapLoadParam* lp, int32_t idx);
    void updateSceneLightSetting(SceneBaseCreater* creater, ResourceInfo* info,
                                 const std::map<std::string, std::shared_ptr<engine::Object>>& assets);
    void updateEnvironmentSetting(SceneBaseCreater* creater, LightMapLoadParam* lp);
    void updateEnvironmentSetting(SceneBaseCreater* creater, ResourceInfo* info,
                                  const std::map<std::string, std::shared_ptr<engine::Object>>& assets);
    void updateLightProbes(const std::string& description);
    /// Applies a building's own lightmap (index 1 day, 2 night) and its light effect flag.
    void updateStructureLightSetting(ConstructionPlayer* building, LightMapLoadParam* lp, int32_t idx,
                                     bool bShowLightAndEff);
    /// Drops a building from the lightmap slot tables.
    void removeConstructionPlayer(ConstructionPlayer* building);

    /// Every call, by name.
    std::vector<std::string> calls;
};
