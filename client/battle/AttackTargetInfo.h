#pragma once
// One registered target of an attack's hurt section.
#include <cstdint>

struct AttackTargetInfo {
    int64_t roleId = 0;
    /// 1 the attack's target proper, 0 hurt only.
    int32_t isTarget = 0;
};
