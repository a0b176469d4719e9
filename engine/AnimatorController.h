#pragma once
// Stands for the engine's animator controller: states, parameters and the clips it plays.
// A state may carry its clip's length, whether it loops and the clip's animation events
// (time in seconds, function name); `actionStates` maps values of the integer parameter
// "action" to the state the controller crosses to when the parameter takes that value.
#include <map>
#include <string>
#include <vector>

#include "Asset.h"

namespace engine {

struct AnimationEvent {
    /// Seconds from the start of the clip.
    float time = 0;
    std::string functionName;
};

/// The clip a state plays; a length of 0 means the state has no timed clip and never advances.
struct AnimatorStateClip {
    float length = 0;
    bool loop = true;
    /// Sorted by time.
    std::vector<AnimationEvent> events;
};

class AnimatorController : public Asset {
    ENGINE_ASSET(AnimatorController)
public:
    /// The integer parameter that selects a state through `actionStates`.
    static constexpr const char* ACTION_PARAM = "action";

    std::vector<std::string> states;
    std::vector<std::string> parameters;
    /// Names of the animation clips the states play.
    std::vector<std::string> clips;
    /// The state entered first (the first state when not given).
    std::string defaultState;
    /// Clip of each state that has one, by state name.
    std::map<std::string, AnimatorStateClip> stateClips;
    /// "action" value -> state.
    std::map<int, std::string> actionStates;

    /// The clip of the state, or null.
    const AnimatorStateClip* clipOf(const std::string& state) const {
        auto it = stateClips.find(state);
        return it == stateClips.end() ? nullptr : &it->second;
    }
};

}  // namespace engine
