#pragma once
// The record of an ornament the scripts show with the ordinary actor classes: the bundle at
// `resUrl` + ".ab" with no folder in front, and a scale where all three zero mean 1.
#include <string>

#include "actors/AnData.h"
#include "actors/AnKind.h"

class SceneOrnamentData : public AnData {
public:
    SceneOrnamentData() { _kind = AnKind::SCENEN_ORNAMENT; }

    std::string resUrl;
    std::string modelName;
    float scaX = 1, scaY = 1, scaZ = 1;

    std::string srcCid() override { return resUrl; }
    std::string modelSrc() override { return modelName; }
    std::string floder() override { return {}; }
    engine::Vector3 scale() override {
        if (scaX == 0 && scaY == 0 && scaZ == 0) return {1, 1, 1};
        return {scaX, scaY, scaZ};
    }
};
