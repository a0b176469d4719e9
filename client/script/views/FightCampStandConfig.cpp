/*
 * Looks up a stand type's row through the shared view cache and builds its position list on first
 * request, inside the view.
 */
#include "script/views/FightCampStandConfig.h"

std::shared_ptr<FightCampStandConfig> FightCampStandConfig::getCfgDataById(int32_t pid) {
    return Cache::lookup(pid, pid < 0, ViewGate::SecondPhase, configStr);
}

void FightCampStandConfig::reset() { Cache::reset(); }

const std::vector<int32_t>& FightCampStandConfig::positionList() {
    return ConfigViewFrame::built(positionList_, [&] { return readList<int32_t>("position_list"); });
}
