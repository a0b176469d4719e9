#pragma once
// The local player's record.
#include "actors/AnKind.h"
#include "actors/UsData.h"

class Proto80101001;

class RoleData : public UsData {
public:
    RoleData() { _kind = AnKind::PLAYER; }
    double exp = 0;

    /// Applies the login push of the local role: the process-wide role id becomes `show.id`,
    /// the experience `exp`, and the shown data of `show` is copied (setRoleShowData). An
    /// experience that is not a finite number is logged and the old one kept.
    void readFromServerLoginInfo(const Proto80101001& msg);
};
