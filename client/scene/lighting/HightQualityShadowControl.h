#pragma once
// The high-quality sun shadow fitting component; the lighting work builds the fitting.
// Resets and disposal are counted.
#include <memory>

#include "engine/Behaviour.h"
#include "engine/Light.h"
#include "engine/Transform.h"

class HightQualityShadowControl : public engine::Behaviour {
    ENGINE_COMPONENT(HightQualityShadowControl)
public:
    std::weak_ptr<engine::Light> mainLight;
    engine::Transform* shadowCasterRoot = nullptr;
    float shadowClipDistance = 1;

    void resetRenderers() { ++renderResets; }
    void resetLight() { ++lightResets; }
    void dispose() { ++disposals; }

    int renderResets = 0, lightResets = 0, disposals = 0;
};
