#include "actors/ThingUtil.h"

void ThingUtil::updateNameState(int32_t sceneId, int32_t fightId) { nameStateCalls().emplace_back(sceneId, fightId); }

std::vector<std::pair<int32_t, int32_t>>& ThingUtil::nameStateCalls() {
    static std::vector<std::pair<int32_t, int32_t>> calls;
    return calls;
}
