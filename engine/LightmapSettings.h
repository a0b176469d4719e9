#pragma once
// Stands for the engine's lightmap settings: the current scene lighting's list of lightmap
// slots (a colour texture, a direction texture and a shadow mask each) and the light-probe
// set of the active scene.
#include <memory>
#include <vector>

#include "SphericalHarmonicsL2.h"
#include "Texture.h"

namespace engine {

struct LightmapData {
    std::shared_ptr<Texture> lightmapColor;
    std::shared_ptr<Texture> lightmapDir;
    std::shared_ptr<Texture> shadowMask;
};

/// The baked probe values of a scene.
class LightProbes {
public:
    std::vector<SphericalHarmonicsL2> bakedProbes;
    int count() const { return static_cast<int>(bakedProbes.size()); }
};

class LightmapSettings {
public:
    static const std::vector<std::shared_ptr<LightmapData>>& lightmaps();
    static void setLightmaps(std::vector<std::shared_ptr<LightmapData>> list);
    /// The active scene's probe set, or null.
    static const std::shared_ptr<LightProbes>& lightProbes();
    static void setLightProbes(std::shared_ptr<LightProbes> probes);
};

}  // namespace engine
