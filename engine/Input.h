#pragma once
// Stands for the engine's input: keys, touches and the mouse. Tests and the runner inject
// what the player does; it takes effect at the start of the next frame and reads the same
// during the whole frame.
//
// Touches: a finger changes phase at most once per frame, so events injected together
// for one finger spread over the frames that follow, in order (down and up injected
// together read as Began in one frame and Ended in the next). Several moves of a finger
// within one frame fold into one Moved with their summed delta. A touch not changed in a
// frame reads Stationary with no delta; an Ended or Canceled touch is gone the frame after.
// A down within 0.5 s of real time of the same finger's previous up, within 40 pixels of
// it, counts one more tap. Positions are screen pixels from the bottom-left corner.
// Mouse buttons: 0 left, 1 right, 2 middle; a button changes state at most once per frame,
// and its down and up flags hold from the start of that frame to the start of the next.
#include <vector>

#include "Math.h"

namespace engine {

enum class KeyCode { None, Escape, Home };

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position;
    /// The move since the previous frame.
    Vector2 deltaPosition;
    int tapCount = 1;
};

/// What the input keeps between frames (held by the engine's state record).
struct InputState {
    struct Event {
        int id;  // finger or mouse button
        TouchPhase phase;
        Vector2 position;
    };
    struct LastTap {
        int fingerId;
        double at;
        Vector2 position;
        int count;
    };
    std::vector<KeyCode> keysNextFrame;
    std::vector<KeyCode> keysThisFrame;
    std::vector<Event> touchEvents;
    std::vector<Touch> touches;
    std::vector<LastTap> lastTaps;
    std::vector<Event> mouseEvents;  // phase Began down, Ended up, Moved a move
    bool mouseHeld[3] = {false, false, false};
    bool mouseDown[3] = {false, false, false};
    bool mouseUp[3] = {false, false, false};
    Vector2 mousePosition;
};

class Input {
public:
    /// True during the frame in which the key went down.
    static bool getKeyDown(KeyCode key);
    /// Makes the key read as pressed during the next frame.
    static void injectKeyDown(KeyCode key);

    static int touchCount();
    /// The touch at `index` of this frame (a default touch outside the range).
    static Touch getTouch(int index);
    static const std::vector<Touch>& touches();

    static bool getMouseButton(int button);
    static bool getMouseButtonDown(int button);
    static bool getMouseButtonUp(int button);
    /// The pointer's position in screen pixels (z 0).
    static Vector3 mousePosition();

    // Injection (tests and the runner), taking effect from the next frame.
    static void touchDown(int fingerId, Vector2 position);
    static void touchMove(int fingerId, Vector2 position);
    static void touchUp(int fingerId, Vector2 position);
    static void touchCancel(int fingerId);
    static void mouseButtonDown(int button, Vector2 position);
    static void mouseButtonUp(int button, Vector2 position);
    static void mouseMove(Vector2 position);

    /// Called by the Player at the end of each frame.
    static void endFrame();
    /// Called by the Player at the start of each frame.
    static void beginFrame();
};

}  // namespace engine
