#include "actors/ThingUtil.h"

#include "engine/Singletons.h"

namespace {
struct ShadowChecks {
    int count = 0;
};
}  // namespace

void ThingUtil::updateNameState(int32_t sceneId, int32_t fightId) { nameStateCalls().emplace_back(sceneId, fightId); }

int& ThingUtil::shadowChecks() { return engine::Singletons::get<ShadowChecks>().count; }

void ThingUtil::checkThingShadowState() { ++shadowChecks(); }

std::vector<std::pair<int32_t, int32_t>>& ThingUtil::nameStateCalls() {
    static std::vector<std::pair<int32_t, int32_t>> calls;
    return calls;
}
