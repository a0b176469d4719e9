#pragma once
// One saved login account.
#include <cstdint>
#include <string>

class PlayerAccountInfo {
public:
    std::string account;
    std::string password;
    /// Unix time in seconds (UTC) of the last login with this account.
    int64_t timestamp = 0;
};
