#pragma once
// The record of a level node on a world map: a model (or effect) from a bundle file, its own
// scale with no fallback, and an effect hung on it once the model has loaded.
#include <string>

#include "actors/AnKind.h"
#include "actors/ThingData.h"

class SceneLevelNodeData : public ThingData {
public:
    SceneLevelNodeData() { _kind = AnKind::LEVEL_NODE; }

    std::string effectFile;
    std::string effectName;
    float scaX = 1, scaY = 1, scaZ = 1;
    std::string hangerEffId;

    std::string srcCid() override { return effectFile; }
    std::string modelSrc() override { return effectName; }
    engine::Vector3 scale() override { return {scaX, scaY, scaZ}; }
};
