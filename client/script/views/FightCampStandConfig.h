#pragma once
// The view of one row of "hero_camp_position": for a stand type, the attacker position
// indices at which an actor of that type may stand. Lookups answer once both
// configuration phases have completed.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "script/views/ConfigViewFrame.h"
#include "script/views/ViewCache.h"

class FightCampStandConfig : public ConfigRow<int32_t> {
public:
    using Cache = ViewCache<int32_t, FightCampStandConfig>;
    static constexpr const char* configStr = "hero_camp_position";

    /// The view of the row; null for ids below 0, before the second phase and for a missing row.
    static std::shared_ptr<FightCampStandConfig> getCfgDataById(int32_t pid);
    static void reset();
    static Cache::Map& dic() { return Cache::dic(); }

    explicit FightCampStandConfig(int32_t pid) : ConfigRow(configStr, pid) {}

    int32_t id() const { return rowId(); }
    /// "position_list" in order (empty without the column).
    const std::vector<int32_t>& positionList();

private:
    std::optional<std::vector<int32_t>> positionList_;
};
