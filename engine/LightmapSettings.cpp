/*
 * Keeps the lightmap list and the probe set in one LightmapState obtained from Singletons, which
 * the getters and setters share.
 */
#include "engine/LightmapSettings.h"

#include "engine/Singletons.h"

namespace engine {

namespace {
struct LightmapState {
    std::vector<std::shared_ptr<LightmapData>> list;
    std::shared_ptr<LightProbes> probes;
};
}  // namespace

const std::vector<std::shared_ptr<LightmapData>>& LightmapSettings::lightmaps() {
    return Singletons::get<LightmapState>().list;
}

// Replaces the whole list. lightmaps() returns a reference to the stored one, so a caller that
// needs the old list afterwards must copy it first.
void LightmapSettings::setLightmaps(std::vector<std::shared_ptr<LightmapData>> list) {
    Singletons::get<LightmapState>().list = std::move(list);
}

const std::shared_ptr<LightProbes>& LightmapSettings::lightProbes() { return Singletons::get<LightmapState>().probes; }

void LightmapSettings::setLightProbes(std::shared_ptr<LightProbes> probes) {
    Singletons::get<LightmapState>().probes = std::move(probes);
}

}  // namespace engine
