#pragma once
// Stands for the player's hands: a list of touches, mouse actions and keys, each at a
// frame number, that the runner (or a test) injects frame by frame.
//
// One action a line, "#" starts a comment:
//   <frame> touch down|move|up <finger> <x> <y>
//   <frame> touch cancel <finger>
//   <frame> mouse down|up <button> <x> <y>
//   <frame> mouse move <x> <y>
//   <frame> key escape|home
// Frames count from 1; an action at frame n is read by frame n. Positions are screen pixels
// from the bottom-left corner.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class InputScript {
public:
    /// Reads the whole text; false with `error` naming the first bad line (nothing is kept then).
    bool parse(const std::string& text, std::string& error);
    /// Injects the actions of frame `frame` (call before that frame runs).
    void injectFor(int64_t frame) const;
    size_t size() const { return actions_.size(); }
    /// The last frame that has an action (0 when none).
    int64_t lastFrame() const { return actions_.empty() ? 0 : actions_.back().frame; }

private:
    struct Action {
        int64_t frame;
        std::function<void()> inject;
    };
    std::vector<Action> actions_;
};

}  // namespace engine
