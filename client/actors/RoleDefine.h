#pragma once
// The equipment part and gender codes of the actor records.
#include <cstdint>

struct RoleDefine {
    static constexpr int32_t PART_CLOTH = 2;
    static constexpr int32_t PART_WEAPON = 12;
    static constexpr int32_t MALE = 1;
    static constexpr int32_t FEMALE = 2;
};
