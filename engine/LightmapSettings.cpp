#include "engine/LightmapSettings.h"

#include "engine/Singletons.h"

namespace engine {

namespace {
struct LightmapState {
    std::vector<std::shared_ptr<LightmapData>> list;
};
}  // namespace

const std::vector<std::shared_ptr<LightmapData>>& LightmapSettings::lightmaps() {
    return Singletons::get<LightmapState>().list;
}

void LightmapSettings::setLightmaps(std::vector<std::shared_ptr<LightmapData>> list) {
    Singletons::get<LightmapState>().list = std::move(list);
}

}  // namespace engine
