/*
 * Turns script text into a list of closures sorted by frame, and runs those of one frame on
 * request. parse() strips the comment and reads the frame number, then actionOf() checks the
 * arguments and captures them by value, so nothing is left to parse at injection time. injectFor()
 * depends on the sorted order that parse() leaves behind.
 */
#include "InputScript.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "Input.h"

namespace engine {

namespace {
// Takes a whole word and requires stof to use all of it: "12px" stops after 2 of 4 characters and
// is refused. stof accepts "inf" and "nan", so finiteness is tested too, and its exceptions for
// bad or out-of-range words become false.
bool readNumber(std::istringstream& in, float& v) {
    std::string word;
    if (!(in >> word)) return false;
    try {
        size_t used = 0;
        v = std::stof(word, &used);
        return used == word.size() && std::isfinite(v);
    } catch (const std::exception&) {
        return false;
    }
}

// The limit is exclusive. The number is read as a float, so "2.0" passes and "2.5" does not; the
// range is checked before the cast to int.
bool readId(std::istringstream& in, int& id, int limit) {
    float v = 0;
    if (!readNumber(in, v) || v < 0 || v >= float(limit) || v != std::floor(v)) return false;
    id = static_cast<int>(v);
    return true;
}

bool atEnd(std::istringstream& in) {
    std::string rest;
    return !(in >> rest);
}

/// One action of a line, or an empty function with `why` set.
std::function<void()> actionOf(std::istringstream& in, std::string& why) {
    // The empty function it returns tests false, which is how parse() recognises a failure and
    // picks up the reason.
    auto fail = [&why](const char* expected) {
        why = expected;
        return std::function<void()>();
    };
    std::string kind, verb;
    in >> kind >> verb;
    int id = 0;
    float x = 0, y = 0;
    if (kind == "touch") {
        if (!readId(in, id, 1000)) return fail("a finger id 0..999");
        // Handled before the position is read, since a cancel line has none.
        if (verb == "cancel") return [id] { Input::touchCancel(id); };
        if (!readNumber(in, x) || !readNumber(in, y)) return fail("a position x y");
        Vector2 p{x, y};
        if (verb == "down") return [id, p] { Input::touchDown(id, p); };
        if (verb == "move") return [id, p] { Input::touchMove(id, p); };
        if (verb == "up") return [id, p] { Input::touchUp(id, p); };
        return fail("down, move, up or cancel after touch");
    }
    if (kind == "mouse") {
        // A move names no button, so it must be handled before the button number is read.
        if (verb == "move") {
            if (!readNumber(in, x) || !readNumber(in, y)) return fail("a position x y");
            return [p = Vector2{x, y}] { Input::mouseMove(p); };
        }
        if (!readId(in, id, 3)) return fail("a mouse button 0, 1 or 2");
        if (!readNumber(in, x) || !readNumber(in, y)) return fail("a position x y");
        Vector2 p{x, y};
        if (verb == "down") return [id, p] { Input::mouseButtonDown(id, p); };
        if (verb == "up") return [id, p] { Input::mouseButtonUp(id, p); };
        return fail("down, up or move after mouse");
    }
    if (kind == "key") {
        if (verb == "escape") return [] { Input::injectKeyDown(KeyCode::Escape); };
        if (verb == "home") return [] { Input::injectKeyDown(KeyCode::Home); };
        return fail("escape or home after key");
    }
    return fail("touch, mouse or key");
}
}  // namespace

bool InputScript::parse(const std::string& text, std::string& error) {
    std::vector<Action> read;
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        // Without a "#", find gives npos and the whole line stays.
        line = line.substr(0, line.find('#'));
        std::istringstream in(line);
        std::string first;
        // Blank and comment-only lines are skipped but still counted, so the number in an error
        // matches the text.
        if (!(in >> first)) continue;
        char* end = nullptr;
        long long frame = std::strtoll(first.c_str(), &end, 10);
        std::string why;
        std::function<void()> act;
        if (!end || *end || frame < 1)
            why = "a frame number from 1";
        else
            act = actionOf(in, why);
        // Tested only when an action was made, so that an earlier reason in why is not
        // overwritten.
        if (act && !atEnd(in)) {
            act = nullptr;
            why = "nothing more after the action";
        }
        if (!act) {
            error = "line " + std::to_string(number) + ": expected " + why + ": " + line;
            return false;
        }
        read.push_back({frame, std::move(act)});
    }
    // Stable, so actions of the same frame keep their written order; a down and an up of one
    // finger at frame 5 must not swap.
    std::stable_sort(read.begin(), read.end(), [](const Action& a, const Action& b) { return a.frame < b.frame; });
    // Reached only when every line was good; a failed parse leaves the previously loaded actions
    // in place.
    actions_ = std::move(read);
    return true;
}

void InputScript::injectFor(int64_t frame) const {
    // With frames 1, 3, 3, 7, asking for 3 starts at the second entry and runs two actions; asking
    // for 4 lands on 7 and runs none. Nothing is removed, so a frame can be injected again.
    auto it = std::lower_bound(actions_.begin(), actions_.end(), frame,
                               [](const Action& a, int64_t f) { return a.frame < f; });
    for (; it != actions_.end() && it->frame == frame; ++it) it->inject();
}

}  // namespace engine
