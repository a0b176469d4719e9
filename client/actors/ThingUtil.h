#pragma once
// The facade over the actor registry. Only the name refresh exists so far; it records its
// calls until the actor registry is built.
#include <cstdint>
#include <utility>
#include <vector>

class ThingUtil {
public:
    /// The actors of the scene and fight (the current ones for 0 and -1) refresh whether
    /// their names show.
    static void updateNameState(int32_t sceneId, int32_t fightId);
    /// The (sceneId, fightId) of every updateNameState call, in order.
    static std::vector<std::pair<int32_t, int32_t>>& nameStateCalls();
    /// Every actor of the scene and fight on show re-checks whether it shows its shadow.
    static void checkThingShadowState();
    /// checkThingShadowState calls so far.
    static int& shadowChecks();
};
