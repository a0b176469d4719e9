#pragma once
// Stands for the engine's lightmap settings: the current scene lighting's list of
// lightmaps, each a colour texture and a direction texture.
#include <memory>
#include <vector>

#include "Texture.h"

namespace engine {

struct LightmapData {
    std::shared_ptr<Texture> lightmapColor;
    std::shared_ptr<Texture> lightmapDir;
};

class LightmapSettings {
public:
    static const std::vector<std::shared_ptr<LightmapData>>& lightmaps();
    static void setLightmaps(std::vector<std::shared_ptr<LightmapData>> list);
};

}  // namespace engine
