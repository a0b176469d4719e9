#pragma once
// The view of one monster row. Monster rows are spread over several tables: the row of
// "tb_monster_index" whose key is the monster id divided by 100,000 names, in its text
// column "index", the table that holds the group ("tb_monster" when it names none). The
// table is fixed when the view is made. Lookups answer once both configuration phases have
// completed; rows are read once per process.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/Math.h"
#include "script/views/ConfigViewFrame.h"
#include "script/views/ViewCache.h"

class MonsterConfigData : public ConfigRow<int64_t> {
public:
    using Cache = ViewCache<int64_t, MonsterConfigData>;
    static constexpr const char* DEFAULT_TABLE = "tb_monster";
    static constexpr const char* INDEX_TABLE = "tb_monster_index";
    /// Monster ids per row of the index table.
    static constexpr int64_t GROUP_SIZE = 100000;

    /// The view of the monster; null for ids below 1, before the second phase and for a
    /// missing row (the index is read again on the next lookup).
    static std::shared_ptr<MonsterConfigData> getCfgDataById(int64_t objId);
    static Cache::Map& dic() { return Cache::dic(); }
    /// The table that holds the monster's group.
    static std::string tableOf(int64_t objId);

    /// A view over `configNameStr`; an empty name reads the index table for it.
    MonsterConfigData(int64_t objId, const std::string& configNameStr);

    int64_t id() const { return rowId(); }
    const std::string& configNameStr() const { return tableName(); }
    const std::optional<std::string>& name();
    int32_t monsterType();
    int32_t heroId();
    int32_t career();
    int32_t camp();
    int32_t star();
    int32_t color();
    int32_t order();
    int32_t level();
    int32_t fashionId();
    int32_t energy();
    int32_t normalAttackSkillId();
    float health();
    float attack();
    float speed();
    float defence();
    /// Integer elements, no scaling; no value (asked again) while the row has no "bornPos".
    const std::optional<engine::Vector3>& bornPos();
    const std::optional<engine::Vector3>& targetPos();
    /// (s, s, s) with s the "scale" above 0, else 1.
    const engine::Vector3& scale();

private:
    std::optional<std::string> name_;
    int32_t monsterType_ = -1, heroId_ = -1, career_ = -1, camp_ = -1, star_ = -1, color_ = -1, order_ = -1;
    int32_t level_ = -1, fashionId_ = -1, energy_ = -1, normalAttackSkillId_ = -1;
    float health_ = -1.0f, attack_ = -1.0f, speed_ = -1.0f, defence_ = -1.0f;
    std::optional<engine::Vector3> bornPos_, targetPos_, scale_;
};
