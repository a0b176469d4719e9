#pragma once
// Which hurt section an action of an attack belongs to, and how long it counts.
#include <cstdint>

struct SkillActTimeRelationHurtSec {
    /// The hurt section number.
    int32_t hurtSec = -1;
    /// Seconds.
    float countTime = 0.0f;
    bool operator==(const SkillActTimeRelationHurtSec&) const = default;
};
