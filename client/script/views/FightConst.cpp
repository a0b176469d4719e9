/*
 * Keeps three centre vectors in one singleton record and fills each from the constant table when
 * it is first asked for. The public accessors differ only in the slot and row name they hand to
 * the shared helper.
 */
#include "script/views/FightConst.h"

#include "engine/Singletons.h"
#include "script/LuaConfigUtil.h"

namespace {
struct Centre {
    bool read = false;
    engine::Vector3 v;
};
struct Centres {
    Centre stage, attacker, defender;
};

const engine::Vector3& centre(Centre Centres::*which, const char* row) {
    Centre& c = engine::Singletons::get<Centres>().*which;
    // A separate flag marks the slot as read, since a zero vector can be a real table value.
    if (!c.read) {
        c.read = true;
        auto e = [row](int32_t k) {
            return static_cast<float>(LuaConfigUtil::getConfigInt("const", row, "jsonvalue", k));
        };
        c.v = {e(1), e(2), e(3)};
    }
    return c.v;
}
}  // namespace

const engine::Vector3& FightConst::FIGHTPLAY_STAGE_CENTER() { return centre(&Centres::stage, "fight_stage_center"); }
const engine::Vector3& FightConst::FIGHTPLAY_ATTACKER_CENTER() {
    return centre(&Centres::attacker, "fight_attacker_center");
}
const engine::Vector3& FightConst::FIGHTPLAY_DEFENDER_CENTER() {
    return centre(&Centres::defender, "fight_defender_center");
}
