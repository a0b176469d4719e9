#pragma once
// The local player's record.
#include "actors/AnKind.h"
#include "actors/UsData.h"

class RoleData : public UsData {
public:
    RoleData() { _kind = AnKind::PLAYER; }
    double exp = 0;
};
