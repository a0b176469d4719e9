#pragma once
// The lighting-map record made from a lightmap description (JSON with "RenderSettings",
// "LightMaps", "LightProbes"). Only the presence of the three parts is kept here; the
// scene work applies them.
#include <string>

class LightingMapInfoData {
public:
    /// An empty record for an empty text or a text that is not a JSON object.
    explicit LightingMapInfoData(const std::string& text);
    void dispose();

    bool hasRenderSettings = false;
    bool hasLightMaps = false;
    bool hasLightProbes = false;
    bool disposed = false;
};
