#pragma once
// Stands for the engine's screen: size in pixels, sleep timeout and safe area.
#include "Math.h"

namespace engine {

class Screen {
public:
    static int width();
    static int height();
    static void setSize(int w, int h);
    static int sleepTimeout();
    static void setSleepTimeout(int v);
    static Rect safeArea();
    static void setSafeArea(const Rect& r);
};

}  // namespace engine
