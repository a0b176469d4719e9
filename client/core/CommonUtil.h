#pragma once
// Device and common utilities: the start-up flag and the pointer position.
#include "engine/Vector.h"

class CommonUtil {
public:
    /// Set by the boot component of this client; false when an older shell started it.
    static bool& isPlatform64();
    /// Where nothing touches the screen, each coordinate of the pointer position.
    static constexpr float kNoTouch = -999999;
    /// The first touch's screen position in pixels (z 0), or kNoTouch in every coordinate.
    static engine::Vector3 mousePosition();
    static float mousePositionX() { return mousePosition().x; }
    static float mousePositionY() { return mousePosition().y; }
};
