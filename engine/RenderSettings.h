#pragma once
// Stands for the engine's environment settings: the sky box, ambient light, reflections,
// fog, flares, the sun and the ambient probe; and the request to update the environment
// lighting (counted, nothing is computed).
#include <cstdint>
#include <memory>

#include "Color.h"
#include "SphericalHarmonicsL2.h"

namespace engine {

class Material;
class Light;
class Cubemap;

struct EnvironmentValues {
    float haloStrength = 0.5f;
    int32_t defaultReflectionResolution = 128;
    int32_t defaultReflectionMode = 0;
    int32_t reflectionBounces = 1;
    float reflectionIntensity = 1;
    std::shared_ptr<Cubemap> customReflection;
    Color subtractiveShadowColor{0.42f, 0.48f, 0.63f, 1};
    float flareStrength = 1;
    Color ambientLight{0.21f, 0.23f, 0.26f, 1};
    Color ambientGroundColor{0.05f, 0.04f, 0.03f, 1};
    Color ambientEquatorColor{0.11f, 0.13f, 0.13f, 1};
    Color ambientSkyColor{0.21f, 0.23f, 0.26f, 1};
    int32_t ambientMode = 0;
    float fogDensity = 0.01f;
    Color fogColor{0.5f, 0.5f, 0.5f, 1};
    int32_t fogMode = 3;
    float fogEndDistance = 300;
    float fogStartDistance = 0;
    bool fog = false;
    float ambientIntensity = 1;
    float flareFadeSpeed = 3;
    SphericalHarmonicsL2 ambientProbe;
    std::weak_ptr<Light> sun;
};

class RenderSettings {
public:
    static std::shared_ptr<Material> skybox();
    static void setSkybox(std::shared_ptr<Material> m);
    /// Every other environment value, writable.
    static EnvironmentValues& values();
    static std::shared_ptr<Light> sun() { return values().sun.lock(); }
};

/// The environment-lighting update of the engine.
class DynamicGI {
public:
    static void UpdateEnvironment();
    /// How many updates were requested.
    static int32_t updateRequests();
};

}  // namespace engine
