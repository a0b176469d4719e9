#pragma once
// Static interface utilities: the nine-point pivot and anchor codes of a rectangle.
#include <cstdint>

#include "engine/Math.h"

class UIUtils {
public:
    /// The nine points of a rectangle; StretchStretch (anchors only) has no point of its own.
    enum Pivot : int32_t { TopLeft = 0, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };
    enum Anchor : int32_t {
        A_TopLeft = 0, A_Top, A_TopRight, A_Left, A_Center, A_Right, A_BottomLeft, A_Bottom, A_BottomRight,
        StretchStretch
    };
    /// The point (0 left/bottom .. 1 right/top) of a code; any other code is the centre.
    static engine::Vector2 pointOf(int32_t code);
};
