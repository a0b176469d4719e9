#pragma once
// Stands for the engine's animator controller: states, parameters and the clips it plays.
#include <string>
#include <vector>

#include "Asset.h"

namespace engine {

class AnimatorController : public Asset {
    ENGINE_ASSET(AnimatorController)
public:
    std::vector<std::string> states;
    std::vector<std::string> parameters;
    /// Names of the animation clips the states play.
    std::vector<std::string> clips;
    /// The state entered first (the first state when not given).
    std::string defaultState;
};

}  // namespace engine
