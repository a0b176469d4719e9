#pragma once
// The decoded word lists "role", "roleName" and "ignoreRoleName": texts in file order.
#include <string>
#include <vector>

#include "script/IConfigDataBase.h"

class RoleConfigData : public IConfigDataBase {
public:
    void decodeFromByteArray(ByteArray& by) override;

    std::vector<std::string> list;
};
