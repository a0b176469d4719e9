#pragma once
// Design sizes of the interface.
#include <cstdint>

class MainWinDefine {
public:
    /// The interface's design width in pixels.
    static constexpr int32_t V_width = 1280;
    static constexpr int32_t V_height = 720;
};
