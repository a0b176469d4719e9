#include "scene/lighting/LightingMapManager.h"

#include "engine/Singletons.h"

LightingMapManager* LightingMapManager::getInstance() { return &engine::Singletons::get<LightingMapManager>(); }

void LightingMapManager::updateSceneLightSetting(SceneBaseCreater*, LightMapLoadParam*, int32_t idx) {
    calls.push_back("updateSceneLightSetting(" + std::to_string(idx) + ")");
}
void LightingMapManager::updateSceneLightSetting(SceneBaseCreater*, ResourceInfo*,
                                                 const std::map<std::string, std::shared_ptr<engine::Object>>&) {
    calls.push_back("updateSceneLightSetting(assets)");
}
void LightingMapManager::updateEnvironmentSetting(SceneBaseCreater*, LightMapLoadParam*) {
    calls.push_back("updateEnvironmentSetting");
}
void LightingMapManager::updateEnvironmentSetting(SceneBaseCreater*, ResourceInfo*,
                                                  const std::map<std::string, std::shared_ptr<engine::Object>>&) {
    calls.push_back("updateEnvironmentSetting(assets)");
}
void LightingMapManager::updateLightProbes(const std::string&) { calls.push_back("updateLightProbes"); }

void LightingMapManager::updateStructureLightSetting(ConstructionPlayer*, LightMapLoadParam*, int32_t idx, bool) {
    calls.push_back("updateStructureLightSetting(" + std::to_string(idx) + ")");
}

void LightingMapManager::removeConstructionPlayer(ConstructionPlayer*) { calls.push_back("removeConstructionPlayer"); }
