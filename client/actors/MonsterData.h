#pragma once
// The record of a monster: its monster view names, scales and types it; its hero row is the
// view's "hero_id". Without a view (no row, or the tables not loaded yet) it reads as a
// nameless normal monster of scale 1 over hero row 0.
#include <cstdint>
#include <memory>

#include "actors/HeroData.h"

class MonsterConfigData;

class MonsterData : public HeroData {
public:
    std::string nickname() override;
    engine::Vector3 scale() override;
    int32_t monsterType();
    bool isBoss() { return monsterType() == 1; }

protected:
    int64_t resolveHeroId() override;

private:
    std::shared_ptr<MonsterConfigData> view();
};
