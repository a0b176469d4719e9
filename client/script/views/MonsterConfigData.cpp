/*
 * Finds a monster's row in two steps, first the table that holds its id group, then the row in
 * that table, and wraps it in a cached view. The chosen table name is handed to the constructor,
 * so all later column reads go to the table that was checked. Fields are then read one by one as
 * they are asked for.
 */
#include "script/views/MonsterConfigData.h"

std::string MonsterConfigData::tableOf(int64_t objId) {
    // Integer division picks the group: id 250123 reads index row 2, and ids below 100000 read row
    // 0. A missing row and an empty name both lead to the default table.
    auto name = LuaConfigUtil::getConfigStringOpt(INDEX_TABLE, objId / GROUP_SIZE, "index");
    return name && !name->empty() ? *name : std::string(DEFAULT_TABLE);
}

std::shared_ptr<MonsterConfigData> MonsterConfigData::getCfgDataById(int64_t objId) {
    // The gate is tested before the index is touched, because the table name itself comes from
    // configuration.
    if (objId < 1 || !ConfigViewFrame::gateOpen(ViewGate::SecondPhase)) return nullptr;
    return Cache::getOrMake(objId, [&]() -> std::shared_ptr<MonsterConfigData> {
        std::string table = tableOf(objId);
        if (!LuaConfigUtil::hasConfig(table, objId)) return nullptr;
        // Passing the table on spares the constructor a second index read; it resolves the name
        // itself only when given an empty one.
        return std::make_shared<MonsterConfigData>(objId, table);
    });
}

MonsterConfigData::MonsterConfigData(int64_t objId, const std::string& configNameStr)
    : ConfigRow(configNameStr.empty() ? tableOf(objId) : configNameStr, objId) {}

const std::optional<std::string>& MonsterConfigData::name() { return cachedText(name_, "name"); }
int32_t MonsterConfigData::monsterType() { return cachedInt(monsterType_, "monsterType"); }
int32_t MonsterConfigData::heroId() { return cachedInt(heroId_, "hero_id"); }
int32_t MonsterConfigData::career() { return cachedInt(career_, "career"); }
int32_t MonsterConfigData::camp() { return cachedInt(camp_, "camp"); }
int32_t MonsterConfigData::star() { return cachedInt(star_, "star"); }
int32_t MonsterConfigData::color() { return cachedInt(color_, "color"); }
int32_t MonsterConfigData::order() { return cachedInt(order_, "order"); }
int32_t MonsterConfigData::level() { return cachedInt(level_, "level"); }
int32_t MonsterConfigData::fashionId() { return cachedInt(fashionId_, "fashion_id"); }
int32_t MonsterConfigData::energy() { return cachedInt(energy_, "energy"); }
int32_t MonsterConfigData::normalAttackSkillId() { return cachedInt(normalAttackSkillId_, "normal_attack"); }
float MonsterConfigData::health() { return cachedFloat(health_, "health"); }
float MonsterConfigData::attack() { return cachedFloat(attack_, "attack"); }
float MonsterConfigData::speed() { return cachedFloat(speed_, "speed"); }
float MonsterConfigData::defence() { return cachedFloat(defence_, "defence"); }
const std::optional<engine::Vector3>& MonsterConfigData::bornPos() { return presentVector3(bornPos_, true, "bornPos"); }
const std::optional<engine::Vector3>& MonsterConfigData::targetPos() {
    return presentVector3(targetPos_, true, "targetPos");
}

const engine::Vector3& MonsterConfigData::scale() {
    return ConfigViewFrame::built(scale_, [&] {
        float s = readFloat("scale");
        // Written as a negated comparison so that NaN, like 0 and negative values, also becomes 1.
        if (!(s > 0)) s = 1.0f;
        return engine::Vector3{s, s, s};
    });
}
