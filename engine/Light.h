#pragma once
// Stands for the engine's light component: its kind, colour, intensity, the layers it lights
// (culling mask) and whether it is on. Nothing is lit; the state is kept for tests.
#include "Behaviour.h"
#include "Color.h"

namespace engine {

enum class LightType { Spot = 0, Directional = 1, Point = 2, Area = 3 };

class Light : public Behaviour {
    ENGINE_COMPONENT(Light)
public:
    LightType type = LightType::Directional;
    Color color{1, 1, 1, 1};
    float intensity = 1;
    /// Layers this light reaches (-1: every layer).
    int cullingMask = -1;
};

}  // namespace engine
