#pragma once
// The placed part of a scene record: its position and target position (logic units).
#include <cstdint>

class BaseSceneConfigData {
public:
    int32_t posX = 0, posY = 0, posZ = 0;
    int32_t targetPosX = 0, targetPosY = 0, targetPosZ = 0;
};
