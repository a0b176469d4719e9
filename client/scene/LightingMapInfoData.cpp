/*
 * Records which top-level parts a lightmap description contains.
 */
#include "scene/LightingMapInfoData.h"

#include <nlohmann/json.hpp>

LightingMapInfoData::LightingMapInfoData(const std::string& text) {
    if (text.empty()) return;
    // With exceptions off, malformed text yields a discarded value instead of throwing. The checks
    // below test key presence only, so a null part counts as present.
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return;
    hasRenderSettings = j.contains("RenderSettings");
    hasLightMaps = j.contains("LightMaps");
    hasLightProbes = j.contains("LightProbes");
}

void LightingMapInfoData::dispose() {
    hasRenderSettings = hasLightMaps = hasLightProbes = false;
    disposed = true;
}
