#pragma once
// The effect scheduler; effect plays arrive with the battle work.
#include <cstdint>
#include <utility>
#include <vector>

class EffectManager {
public:
    static EffectManager* getInstance();
    /// Advances the effects being shown and releases finished ones; every fixed step.
    static void playCollectedEffect();
    /// Disposes the showing effects of the scene and fight (recorded until effects arrive).
    void checkDisposeEffect(int32_t sceneId, int64_t fightId);
    int steps = 0;
    std::vector<std::pair<int32_t, int64_t>> disposedEffects;
};
