#pragma once
// The local player's role record; only what the web requests read is here so far.
#include <cstdint>
#include <string>

class RoleData {
public:
    int64_t roleId = 0;
    std::string nickname;
    int32_t level = 0;
    /// Fighting power.
    int64_t fighting = 0;
};
