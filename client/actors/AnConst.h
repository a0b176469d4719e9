/*
 * Holds compile-time numbers in groups; all are static constexpr, so no instance and no separate
 * definition is needed. The action, ability and slot groups each start again from 0, so a value
 * has meaning only within its own group: 1 is WALK, CAN_MOVE and STATE_JUMP.
 */
#pragma once
// The actor constants: action numbers, ability bits and slots of the action control, and the
// picking box defaults (engine units).
#include <cstdint>

#include "engine/Math.h"

struct AnConst {
    static constexpr int32_t STAND = 0;
    static constexpr int32_t WALK = 1;
    static constexpr int32_t ATTACK = 2;
    static constexpr int32_t ATTACK2 = 3;
    static constexpr int32_t ATTACK3 = 4;
    static constexpr int32_t INJURY = 5;
    static constexpr int32_t DEATH = 6;
    static constexpr int32_t JUMP = 7;
    static constexpr int32_t COLLECT = 8;
    static constexpr int32_t RUSH = 9;
    static constexpr int32_t FLOATING = 10;
    static constexpr int32_t ATTACK4 = 11;
    static constexpr int32_t FLY_ACT = 35;

    static constexpr int32_t CUR = 0;
    static constexpr int32_t CAN_MOVE = 1;
    static constexpr int32_t CAN_JUMP = 2;
    static constexpr int32_t CAN_FIGHT = 3;
    static constexpr int32_t CAN_RUSH = 4;
    static constexpr int32_t CAN_ACTION_CHANGE = 5;
    static constexpr int32_t CAN_JOY_MOVE = 6;
    static constexpr int32_t CAN_NORMAL_MOVE_SPEED = 7;

    // One more than the highest slot: the slots run from 0 to 15, so adding a slot 16 means
    // raising this to 17.
    static constexpr int32_t STATE_LEN = 16;
    static constexpr int32_t STATE_MOVE = 0;
    static constexpr int32_t STATE_JUMP = 1;
    static constexpr int32_t STATE_FIGHT = 2;
    static constexpr int32_t STATE_RUSH = 3;
    static constexpr int32_t STATE_JOY_MOVE = 4;
    static constexpr int32_t STATE_COLLECT = 5;
    static constexpr int32_t STATE_PRACTIVE = 6;
    static constexpr int32_t STATE_FLY = 7;
    static constexpr int32_t STATE_KONGJU = 8;
    static constexpr int32_t STATE_BIANXING = 9;
    static constexpr int32_t STATE_HUNLUAN = 10;
    static constexpr int32_t STATE_CHANGE_MAP = 11;
    static constexpr int32_t STATE_FLOATING = 12;
    static constexpr int32_t STATE_FOLLOW = 13;
    static constexpr int32_t STATE_COMOUNT_MAIN = 14;
    static constexpr int32_t STATE_COMOUNT_PLAYER = 15;

    static constexpr engine::Vector3 BASE_SIZE{0.8f, 1.8f, 0.8f};
    // The center sits at half the height, 1.8 / 2 = 0.9, which puts the bottom of the box at y =
    // 0. Changing the height calls for changing this as well.
    static constexpr engine::Vector3 BASE_CENTER{0.0f, 0.9f, 0.0f};
};
