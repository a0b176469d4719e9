#pragma once
// Stands for the engine's light component: its kind, colour, intensity, the layers it lights
// (culling mask), render mode, shadows and whether it is on. Nothing is lit; the state is kept for tests.
#include "Behaviour.h"
#include "Color.h"

namespace engine {

enum class LightType { Spot = 0, Directional = 1, Point = 2, Area = 3 };
enum class LightRenderMode { Auto = 0, ForcePixel = 1, ForceVertex = 2 };
enum class LightShadows { None = 0, Hard = 1, Soft = 2 };

class Light : public Behaviour {
    ENGINE_COMPONENT(Light)
public:
    LightType type = LightType::Directional;
    Color color{1, 1, 1, 1};
    float intensity = 1;
    /// Layers this light reaches (-1: every layer).
    int cullingMask = -1;
    LightRenderMode renderMode = LightRenderMode::Auto;
    LightShadows shadows = LightShadows::None;
};

}  // namespace engine
