#pragma once
// File-type codes of loads and the cache keep times (seconds) of the common kinds.
#include <cstdint>

class LoadFileType {
public:
    static constexpr int32_t IMG = 1;
    static constexpr int32_t TXT = 3;
    static constexpr int32_t LUA = 4;
    static constexpr int32_t JSON = 5;
    static constexpr int32_t FONT = 8;
    static constexpr int32_t CONFIG_FILE = 13;

    static constexpr float KEEPTIME_DEFAULT = 60.0f;
    static constexpr float KEEPTIME_TEXTURE = 20.0f;
};
