#pragma once
// Stands for the engine's screen: size in pixels, sleep timeout, safe area and orientation.
#include "Math.h"

namespace engine {

enum class ScreenOrientation { Portrait = 1, PortraitUpsideDown = 2, LandscapeLeft = 3, LandscapeRight = 4, AutoRotation = 5 };

class Screen {
public:
    static int width();
    static int height();
    static void setSize(int w, int h);
    static int sleepTimeout();
    static void setSleepTimeout(int v);
    static Rect safeArea();
    static void setSafeArea(const Rect& r);
    static ScreenOrientation orientation();
    static void setOrientation(ScreenOrientation o);
    /// Which orientations automatic rotation may turn to.
    struct AutoRotate {
        bool portrait = true, portraitUpsideDown = true, landscapeLeft = true, landscapeRight = true;
    };
    static AutoRotate& autorotate();
};

}  // namespace engine
