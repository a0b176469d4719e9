#pragma once
// The window layers (base sorting values given to windows) and the design and virtual screen
// sizes. The sizes are plain values the scripts read and write; every screen fit sets the
// virtual and background sizes.
#include <cstdint>

class MainWinDefine {
public:
    static constexpr int32_t MAPCLICK_LAYER = 0;
    static constexpr int32_t BASE_LAYER = 500;
    static constexpr int32_t NEW_TIPS_LAYER = 1000;
    static constexpr int32_t MAIN_WINDOW_LAYER = 1500;
    static constexpr int32_t MAIN_MENU_LAYER = 2500;
    static constexpr int32_t MAIN_MENU_TOP_LAYER = 3500;
    static constexpr int32_t NORMAL_WINDOW_LAYER = 4500;
    static constexpr int32_t NORMAL_TOP_LAYER = 5500;
    static constexpr int32_t TIPS_WINDOW_LAYER = 6500;
    static constexpr int32_t GUIDE_WINDOW_LAYER = 7000;
    static constexpr int32_t MAX_TOP_LAYER = 7500;
    static constexpr int32_t MASK_LAYER = 8500;
    static constexpr float SCENE_UI_SCALE = 0.12f;
    static constexpr int32_t DEFAULT_SHADOW_SIZE = 50;

    /// Design size in virtual units, and its half.
    static inline int32_t DEFAULT_WIDTH = 720;
    static inline int32_t DEFAULT_HEIGHT = 1280;
    static inline int32_t DEFAULT_H_WIDTH = 360;
    static inline int32_t DEFAULT_H_HEIGHT = 640;
    /// Virtual size of the screen, set by each fit.
    static inline int32_t V_width = 720;
    static inline int32_t V_height = 1280;
    /// Background size, set by each fit to the virtual size.
    static inline int32_t bgWidth = 720;
    static inline int32_t bgHeight = 1280;
    static inline int32_t DEFAULT_SHOW_HEIGHT = 1440;
    static inline int32_t MAX_SHOW_HEIGHT = 1580;
};
