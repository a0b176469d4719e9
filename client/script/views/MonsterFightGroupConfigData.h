#pragma once
// The view of one row of "tb_monster_fight_group": a group of monsters that fights together,
// its formation and its monster ids. Lookups answer once both configuration phases have
// completed; rows are read once per process.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "script/views/ConfigViewFrame.h"
#include "script/views/ViewCache.h"

class MonsterFightGroupConfigData : public ConfigRow<int32_t> {
public:
    using Cache = ViewCache<int32_t, MonsterFightGroupConfigData>;
    static constexpr const char* configStr = "tb_monster_fight_group";

    /// The view of the group; null for ids below 1, before the second phase and for a missing row.
    static std::shared_ptr<MonsterFightGroupConfigData> getCfgDataById(int32_t mid);
    static Cache::Map& dic() { return Cache::dic(); }

    explicit MonsterFightGroupConfigData(int32_t mid) : ConfigRow(configStr, mid) {}

    int32_t id() const { return rowId(); }
    int32_t formationType() { return cachedInt(formationType_, "formationType"); }
    /// The monster ids of "fighter_list" in order (empty without the column).
    const std::vector<int64_t>& fightersList();

private:
    int32_t formationType_ = -1;
    std::optional<std::vector<int64_t>> fightersList_;
};
