#pragma once
// The record of an effect placed in a scene: a model from a bundle file, a side of its own
// and a scale where all three zero mean 1.
#include <cstdint>
#include <string>

#include "actors/AnKind.h"
#include "actors/ThingData.h"

class SceneEffectData : public ThingData {
public:
    SceneEffectData() { _kind = AnKind::SCENE_EFFECT; }

    int32_t _formationType = 0;
    std::string effectFile;
    std::string effectName;
    float scaX = 1, scaY = 1, scaZ = 1;

    int32_t formationType() const override { return _formationType; }
    void setFormationType(int32_t v) override { _formationType = v; }
    std::string srcCid() override { return effectFile; }
    std::string modelSrc() override { return effectName; }
    engine::Vector3 scale() override {
        if (scaX == 0 && scaY == 0 && scaZ == 0) return {1, 1, 1};
        return {scaX, scaY, scaZ};
    }
};
