#pragma once
// The battle vocabulary as named integers, and the three stage centre vectors, read once
// per process from the constant table ("const", row "fight_stage_center" and its siblings,
// column "jsonvalue", elements 1 to 3 as integers).
#include <cstdint>

#include "engine/Math.h"

class FightConst {
public:
    // Attribute keys.
    static constexpr int32_t HP = 1, MP = 2, EXP = 3, FIGHT_STATE = 4, BASE_ATTACK_DIS = 5, SPEED = 6, PK_STATE = 7,
                             ANGRY = 8, SKILLFUL = 9, CAMP = 10, JUMP = 11, LEVEL = 12, LUOMO = 13;
    // Player state keys.
    static constexpr int32_t PLAYER_FIGHT_STATE = 0, MAP_FORCE_RIDE = 1, MAP_FORCE_JUMP = 2, MAP_FORCE_SWIM = 3,
                             PLAYER_RIDE_STATE = 4;
    // Ride states.
    static constexpr int32_t RIDE_STATE_NORMAL = 0, RIDE_STATE_FEIPAN = 1, RIDE_STATE_MOUNT = 2, RIDE_STATE_SWIM = 3,
                             RIDE_STATE_COMOUNT = 4;
    // Sides.
    static constexpr int32_t FIGHTPLAY_ATTACKER = 1, FIGHTPLAY_DEFENDER = 2;
    // Skill release types.
    static constexpr int32_t FIGHTPLAY_SKILL_RELEASETYPE_ORGIN = 0, FIGHTPLAY_SKILL_RELEASETYPE_CENTER = 1,
                             FIGHTPLAY_SKILL_RELEASETYPE_TARGET = 2, FIGHTPLAY_SKILL_RELEASETYPE_LINE = 3,
                             FIGHTPLAY_SKILL_RELEASETYPE_TARGETLINE = 4, FIGHTPLAY_SKILL_RELEASETYPE_SELFCENTER = 5,
                             FIGHTPLAY_SKILL_RELEASETYPE_TARGETCENTER = 6,
                             FIGHTPLAY_SKILL_RELEASETYPE_FRONTTARGET_CENTERLINE = 7,
                             FIGHTPLAY_SKILL_RELEASETYPE_FRONTROW = 8, FIGHTPLAY_SKILL_RELEASETYPE_BACKROW = 9,
                             FIGHTPLAY_SKILL_RELEASETYPE_ORGINPOS = 10;
    // Behaviour states.
    static constexpr int32_t FIGHTPLAY_BEVSTATE_INIT = 1, FIGHTPLAY_BEVSTATE_ROUND_START = 2,
                             FIGHTPLAY_BEVSTATE_BEV_START = 3, FIGHTPLAY_BEVSTATE_BEV_BREAK = 4,
                             FIGHTPLAY_BEVSTATE_ROUND_END = 5, FIGHTPLAY_BEVSTATE_ROTATION_END = 6,
                             FIGHTPLAY_BEVSTATE_FIGHT_END = 7;
    // Behaviour types.
    static constexpr int32_t FIGHTPLAY_BEVTYPE_USESKILL = 1, FIGHTPLAY_BEVTYPE_ATTACKER_VICTORY = 2,
                             FIGHTPLAY_BEVTYPE_DEFENDER_VICTORY = 3, FIGHTPLAY_BEVTYPE_ATTACKED = 7,
                             FIGHTPLAY_BEVTYPE_INSETBUFF = 10, FIGHTPLAY_BEVTYPE_DOGE = 15,
                             FIGHTPLAY_BEVTYPE_DOGECONTROLLER = 16;
    // Hurt types.
    static constexpr int32_t FIGHTPLAY_HURTTYPE_NORMAL = 0, FIGHTPLAY_HURTTYPE_BAOJI = 1, FIGHTPLAY_HURTTYPE_XISHOU = 2,
                             FIGHTPLAY_HURTTYPE_BUFF = 3, FIGHTPLAY_HURTTYPE_RESTRAIN = 4,
                             FIGHTPLAY_HURTTYPE_RESTRAIN_RESIST = 5, FIGHTPLAY_HURTTYPE_HUIXUE = 6,
                             FIGHTPLAY_HURTTYPE_DOGE = 7, FIGHTPLAY_HURTTYPE_BLOCK = 8, FIGHTPLAY_HURTTYPE_IMMUNITY = 9;

    /// Read on first access ("fight_stage_center"), then kept.
    static const engine::Vector3& FIGHTPLAY_STAGE_CENTER();
    /// "fight_attacker_center".
    static const engine::Vector3& FIGHTPLAY_ATTACKER_CENTER();
    /// "fight_defender_center".
    static const engine::Vector3& FIGHTPLAY_DEFENDER_CENTER();
};
