/*
 * Answers name, scale, type and hero row from the monster view, which is looked up by objId on
 * each call.
 */
#include "actors/MonsterData.h"

#include "script/views/MonsterConfigData.h"

std::shared_ptr<MonsterConfigData> MonsterData::view() { return MonsterConfigData::getCfgDataById(objId); }

std::string MonsterData::nickname() {
    // Without a view nothing is cached, so a later call tries again.
    if (!_nickName)
        if (auto v = view()) _nickName = v->name();
    return _nickName.value_or(std::string());
}

engine::Vector3 MonsterData::scale() {
    auto v = view();
    return v ? v->scale() : engine::Vector3{1, 1, 1};
}

int32_t MonsterData::monsterType() {
    auto v = view();
    return v ? v->monsterType() : 0;
}

int64_t MonsterData::resolveHeroId() {
    auto v = view();
    return v ? v->heroId() : 0;
}
