#pragma once
// Stands for the engine's key input; tests and the runner inject key presses.
namespace engine {

enum class KeyCode { None, Escape, Home };

class Input {
public:
    /// True during the frame in which the key went down.
    static bool getKeyDown(KeyCode key);
    /// Makes the key read as pressed during the next frame.
    static void injectKeyDown(KeyCode key);
    /// Called by the Player at the end of each frame.
    static void endFrame();
    /// Called by the Player at the start of each frame.
    static void beginFrame();
};

}  // namespace engine
