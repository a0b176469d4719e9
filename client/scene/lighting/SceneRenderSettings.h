#pragma once
// The environment settings of a lightmap description: ambient light, reflections, fog,
// flares and the sun's object name. Every number starts at 0, every colour at (0, 0, 0, 0),
// every text empty and fog off; only keys present in the description change them.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/Color.h"
#include "engine/SphericalHarmonicsL2.h"

class SceneRenderSettings {
public:
    float haloStrength = 0;
    int32_t defaultReflectionResolution = 0;
    int32_t defaultReflectionMode = 0;
    int32_t reflectionBounces = 0;
    float reflectionIntensity = 0;
    std::optional<std::string> customReflectionName;
    engine::SphericalHarmonicsL2 ambientProbe;
    std::optional<std::string> sunName;
    engine::Color subtractiveShadowColor{0, 0, 0, 0};
    float flareStrength = 0;
    engine::Color ambientLight{0, 0, 0, 0};
    engine::Color ambientGroundColor{0, 0, 0, 0};
    engine::Color ambientEquatorColor{0, 0, 0, 0};
    engine::Color ambientSkyColor{0, 0, 0, 0};
    int32_t ambientMode = 0;
    float fogDensity = 0;
    engine::Color fogColor{0, 0, 0, 0};
    int32_t fogMode = 0;
    float fogEndDistance = 0;
    float fogStartDistance = 0;
    bool fog = false;
    float ambientIntensity = 0;
    float flareFadeSpeed = 0;
};
