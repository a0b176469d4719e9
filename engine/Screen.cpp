/*
 * Holds no data of its own: every getter and setter goes straight to the shared EngineState, so a
 * change is seen by all code that reads that state.
 */
#include "Screen.h"

#include "EngineState.h"

namespace engine {

int Screen::width() { return EngineState::get().screenWidth; }
int Screen::height() { return EngineState::get().screenHeight; }
void Screen::setSize(int w, int h) {
    auto& s = EngineState::get();
    s.screenWidth = w;
    s.screenHeight = h;
    // Resizing resets the safe area to the full new size, so a custom safe area must be set after
    // setSize.
    s.safeArea = Rect{0, 0, static_cast<float>(w), static_cast<float>(h)};
}
int Screen::sleepTimeout() { return EngineState::get().sleepTimeout; }
void Screen::setSleepTimeout(int v) { EngineState::get().sleepTimeout = v; }
Rect Screen::safeArea() { return EngineState::get().safeArea; }
void Screen::setSafeArea(const Rect& r) { EngineState::get().safeArea = r; }

ScreenOrientation Screen::orientation() { return EngineState::get().screenOrientation; }
void Screen::setOrientation(ScreenOrientation o) { EngineState::get().screenOrientation = o; }
Screen::AutoRotate& Screen::autorotate() { return EngineState::get().autorotate; }

}  // namespace engine
