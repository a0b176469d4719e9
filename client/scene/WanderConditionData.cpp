/*
 * Kills add up without a cap, so surplus ones still read as complete.
 */
#include "scene/WanderConditionData.h"

bool WanderConditionData::addKillNum(int32_t num) {
    _curKillCount += num;
    return checkComplete();
}
