#pragma once
// The local player's record; only the interface-shown state is here so far.
#include <cstdint>

class PlayerData {
public:
    /// 1 while the interface is shown, 0 while hidden.
    static int32_t& uiShowState();
};
