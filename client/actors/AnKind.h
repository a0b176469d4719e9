/*
 * Groups plain integer constants for code that has to name what an actor is, whom an attack is
 * aimed at and which element it has. The groups are independent, so a number has a meaning within
 * its own group alone: 1 is both USER and ATTRS_FENG. AnimalPlayer compares a record's kind with
 * MONSTER and NPC to choose the selection marker.
 */
#pragma once
// The actor kinds, attack direction types and element attributes.
#include <cstdint>

struct AnKind {
    static constexpr int32_t USER = 1;
    static constexpr int32_t PLAYER = 2;
    static constexpr int32_t MONSTER = 3;
    static constexpr int32_t MOUNTS = 4;
    static constexpr int32_t HERO = 5;
    static constexpr int32_t SCENE_EFFECT = 6;
    static constexpr int32_t NPC = 7;
    static constexpr int32_t PET = 8;
    static constexpr int32_t ACTIVITY_THING = 9;
    static constexpr int32_t DROP_ITEM = 10;
    static constexpr int32_t CAR = 11;
    static constexpr int32_t FA_QI = 12;
    // The kinds have gaps: 13, 14 and 17 are not assigned here.
    static constexpr int32_t MOUSE_EFFECT = 15;
    static constexpr int32_t JINGLING = 16;
    static constexpr int32_t CONSTRUCTION = 18;
    static constexpr int32_t IMAGE_THING = 19;
    static constexpr int32_t LEVEL_NODE = 20;
    static constexpr int32_t HEXAGONMAP_GRID = 21;
    static constexpr int32_t SCENEN_ORNAMENT = 22;
    static constexpr int32_t ATTACK_DIRTYPE_NORMAL = 0;
    static constexpr int32_t ATTACK_DIRTYPE_TAGET = 1;
    static constexpr int32_t ATTACK_DIRTYPE_SELFCAMP = 2;
    static constexpr int32_t ATTACK_DIRTYPE_TAGETCAMP = 3;
    static constexpr int32_t ATTRS_FENG = 1;
    static constexpr int32_t ATTRS_HUO = 2;
    static constexpr int32_t ATTRS_SHUI = 3;
    static constexpr int32_t ATTRS_TU = 4;
    static constexpr int32_t ATTRS_RI = 5;
    static constexpr int32_t ATTRS_YUE = 6;
};
