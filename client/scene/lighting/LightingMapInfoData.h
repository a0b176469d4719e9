#pragma once
// A parsed lightmap description (JSON with "RenderSettings", "LightMaps", "LightProbes"):
// the environment settings, the per-renderer lightmap entries and the baked light probes.
// An empty text, or one that is not a JSON object, gives an empty description. A value of
// the wrong form stops the reading: the description is then empty and `error` names the
// key, so the caller can log it and drop the description.
#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/SphericalHarmonicsL2.h"
#include "scene/lighting/SceneRenderSettings.h"
#include "scene/lighting/lightmapRenderInfo.h"

class LightingMapInfoData {
public:
    /// Largest description read, in bytes.
    static constexpr size_t MAX_TEXT = 16u * 1024 * 1024;
    /// Most renderer entries, and most probes, a description may hold.
    static constexpr size_t MAX_ENTRIES = 100000;

    explicit LightingMapInfoData(const std::string& configStr);

    const lightmapRenderInfo* getRenderLightMapInfo(const std::string& name) const;
    const std::shared_ptr<std::vector<engine::SphericalHarmonicsL2>>& bakedProbes() const { return _bakedProbes; }
    const std::shared_ptr<SceneRenderSettings>& setting() const { return _setting; }
    const std::map<std::string, lightmapRenderInfo>* lightmapInfoDic() const {
        return _lightmapInfoDic ? &*_lightmapInfoDic : nullptr;
    }
    /// Drops the settings and the probes and empties and drops the entry map.
    void dispose();
    /// Why the reading stopped; none when it succeeded.
    const std::optional<std::string>& error() const { return _error; }

private:
    std::shared_ptr<std::vector<engine::SphericalHarmonicsL2>> _bakedProbes;
    std::shared_ptr<SceneRenderSettings> _setting;
    std::optional<std::map<std::string, lightmapRenderInfo>> _lightmapInfoDic;
    std::optional<std::string> _error;
};
