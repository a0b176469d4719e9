/*
 * Looks up a monster group and builds its list of 64-bit monster ids on demand, testing for the
 * column before reading it.
 */
#include "script/views/MonsterFightGroupConfigData.h"

std::shared_ptr<MonsterFightGroupConfigData> MonsterFightGroupConfigData::getCfgDataById(int32_t mid) {
    return Cache::lookup(mid, mid < 1, ViewGate::SecondPhase, configStr);
}

const std::vector<int64_t>& MonsterFightGroupConfigData::fightersList() {
    return ConfigViewFrame::built(fightersList_, [&] {
        return has("fighter_list") ? readList<int64_t>("fighter_list") : std::vector<int64_t>{};
    });
}
