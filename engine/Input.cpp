/*
 * Turns queued touch, mouse and key events into the input state of a frame. The injecting calls
 * only append to queues in the shared InputState; beginFrame applies them and the getters read the
 * outcome. A finger or button takes at most one change of phase per frame, so events that come too
 * close together stay queued, and a quick press and release shows up in successive frames.
 * endFrame clears only the keys.
 */
#include "Input.h"

#include <algorithm>

#include "EngineState.h"
#include "Time.h"

namespace engine {

namespace {
constexpr double kMultiTapSeconds = 0.5;
constexpr float kMultiTapPixels = 40;

InputState& state() { return EngineState::get().input; }

bool validButton(int b) { return b >= 0 && b < 3; }

Touch* touchOf(int fingerId) {
    for (auto& t : state().touches)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

int tapCountFor(int fingerId, Vector2 at) {
    auto& taps = state().lastTaps;
    auto it = std::find_if(taps.begin(), taps.end(), [&](const auto& t) { return t.fingerId == fingerId; });
    double now = Time::realtimeSinceStartupAsDouble();
    // Time runs from the previous lift to this down, and distance between those two points. A lift
    // with count 1, then a down 0.3 s later and 25 pixels away, gives 2; after 0.6 s it gives 1.
    if (it != taps.end() && now - it->at <= kMultiTapSeconds && Vector2::distance(it->position, at) <= kMultiTapPixels)
        return it->count + 1;
    return 1;
}

// Keeps one record per finger: a new lift replaces the old one, and its count carries the chain
// on.
void rememberTap(const Touch& t) {
    auto& taps = state().lastTaps;
    auto it = std::find_if(taps.begin(), taps.end(), [&](const auto& x) { return x.fingerId == t.fingerId; });
    InputState::LastTap tap{t.fingerId, Time::realtimeSinceStartupAsDouble(), t.position, t.tapCount};
    if (it != taps.end())
        *it = tap;
    else
        taps.push_back(tap);
}

/// Applies one touch event unless its finger changed phase this frame already.
bool applyTouch(const InputState::Event& e, std::vector<int>& changed) {
    if (std::find(changed.begin(), changed.end(), e.id) != changed.end()) {
        // Moves fold into a move of this frame; anything else waits for the next frame.
        Touch* t = touchOf(e.id);
        if (e.phase != TouchPhase::Moved || !t || t->phase != TouchPhase::Moved) return false;
        // Summed, since an assignment would lose the earlier move: a finger at x 10 moved to 14
        // and then 20 in one frame ends with a delta of 4 + 6 = 10.
        t->deltaPosition += e.position - t->position;
        t->position = e.position;
        return true;
    }
    Touch* t = touchOf(e.id);
    if (e.phase == TouchPhase::Began) {
        if (t) return false;  // the finger is still down: wait for its up
        state().touches.push_back({e.id, TouchPhase::Began, e.position, {}, tapCountFor(e.id, e.position)});
    } else {
        if (!t) return true;  // nothing to move or lift: dropped
        // A cancel carries no position, so the touch keeps its last one and reports no movement.
        t->deltaPosition = e.phase == TouchPhase::Canceled ? Vector2{} : e.position - t->position;
        if (e.phase != TouchPhase::Canceled) t->position = e.position;
        t->phase = e.phase;
        if (e.phase == TouchPhase::Ended) rememberTap(*t);
    }
    changed.push_back(e.id);
    return true;
}

void beginTouches() {
    auto& s = state();
    // Lifted and cancelled touches go only now, a frame after they ended, so that their last phase
    // could be read.
    std::erase_if(s.touches,
                  [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (auto& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    std::vector<int> changed;
    std::vector<InputState::Event> later;
    std::vector<int> waiting;  // fingers with an event held back: their later events wait too
    for (const auto& e : s.touchEvents) {
        bool held = std::find(waiting.begin(), waiting.end(), e.id) != waiting.end();
        // Later events of a finger must not overtake a held one. For down, move and up in one
        // batch, the down applies now, the move in the next frame and the up in the one after.
        if (held || !applyTouch(e, changed)) {
            later.push_back(e);
            if (!held) waiting.push_back(e.id);
        }
    }
    s.touchEvents = std::move(later);
}

void beginMouse() {
    auto& s = state();
    std::vector<InputState::Event> later;
    bool changed[3] = {false, false, false};
    bool waiting[3] = {false, false, false};
    for (int b = 0; b < 3; ++b) s.mouseDown[b] = s.mouseUp[b] = false;
    for (const auto& e : s.mouseEvents) {
        if (e.phase == TouchPhase::Moved) {
            // A move behind a held button event waits with it, or the pointer would leave before
            // that press or release is seen.
            if (later.empty())
                s.mousePosition = e.position;
            else
                later.push_back(e);
            continue;
        }
        int b = e.id;
        bool down = e.phase == TouchPhase::Began;
        if (waiting[b] || changed[b]) {
            later.push_back(e);
            waiting[b] = true;
            continue;
        }
        // A repeat is dropped whole: it sets no down or up flag, uses up no change for this frame
        // and leaves the pointer where it was.
        if (s.mouseHeld[b] == down) continue;  // already in that state
        s.mouseHeld[b] = down;
        (down ? s.mouseDown : s.mouseUp)[b] = true;
        changed[b] = true;
        s.mousePosition = e.position;
    }
    s.mouseEvents = std::move(later);
}
}  // namespace

bool Input::getKeyDown(KeyCode key) {
    auto& k = state().keysThisFrame;
    return std::find(k.begin(), k.end(), key) != k.end();
}
void Input::injectKeyDown(KeyCode key) { state().keysNextFrame.push_back(key); }

int Input::touchCount() { return static_cast<int>(state().touches.size()); }
Touch Input::getTouch(int index) {
    const auto& t = state().touches;
    return index >= 0 && index < touchCount() ? t[static_cast<size_t>(index)] : Touch{};
}
const std::vector<Touch>& Input::touches() { return state().touches; }

bool Input::getMouseButton(int button) { return validButton(button) && state().mouseHeld[button]; }
bool Input::getMouseButtonDown(int button) { return validButton(button) && state().mouseDown[button]; }
bool Input::getMouseButtonUp(int button) { return validButton(button) && state().mouseUp[button]; }
Vector3 Input::mousePosition() { return {state().mousePosition.x, state().mousePosition.y, 0}; }

void Input::touchDown(int fingerId, Vector2 p) { state().touchEvents.push_back({fingerId, TouchPhase::Began, p}); }
void Input::touchMove(int fingerId, Vector2 p) { state().touchEvents.push_back({fingerId, TouchPhase::Moved, p}); }
void Input::touchUp(int fingerId, Vector2 p) { state().touchEvents.push_back({fingerId, TouchPhase::Ended, p}); }
void Input::touchCancel(int fingerId) { state().touchEvents.push_back({fingerId, TouchPhase::Canceled, {}}); }
void Input::mouseButtonDown(int button, Vector2 p) {
    // beginMouse indexes its three-element arrays with this id, so only 0 to 2 may enter the
    // queue.
    if (validButton(button)) state().mouseEvents.push_back({button, TouchPhase::Began, p});
}
void Input::mouseButtonUp(int button, Vector2 p) {
    if (validButton(button)) state().mouseEvents.push_back({button, TouchPhase::Ended, p});
}
void Input::mouseMove(Vector2 p) { state().mouseEvents.push_back({0, TouchPhase::Moved, p}); }

void Input::beginFrame() {
    auto& s = state();
    s.keysThisFrame = std::move(s.keysNextFrame);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly.
    s.keysNextFrame.clear();
    beginTouches();
    beginMouse();
}

void Input::endFrame() {
    auto& s = state();
    s.keysThisFrame.clear();
}

}  // namespace engine
