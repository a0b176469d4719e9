#include "actors/ConstructionPlayer.h"

#include "scene/lighting/LightingMapManager.h"

bool ConstructionPlayer::updateLightMap(bool refresh) {
    lightMapUpdates.push_back(refresh);
    if (refresh && lightMapLp && _avatar)
        LightingMapManager::getInstance()->updateStructureLightSetting(this, lightMapLp.get(), -1, bShowLightAndEff);
    return false;
}
