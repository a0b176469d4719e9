#pragma once
// Design sizes of the interface.
#include <cstdint>

class MainWinDefine {
public:
    /// The interface's design width in pixels.
    static constexpr int32_t V_width = 1280;
    static constexpr int32_t V_height = 720;
    /// The portrait design size of window content.
    static constexpr int32_t DEFAULT_WIDTH = 720;
    static constexpr int32_t DEFAULT_HEIGHT = 1280;
    /// The background size, measured from the screen (720 x 1280 until then).
    static inline int32_t bgWidth = 720;
    static inline int32_t bgHeight = 1280;
};
