#pragma once
// The effect scheduler; effect plays arrive with the battle work.
#include <cstdint>
#include <tuple>
#include <utility>
#include <vector>

class EffectManager {
public:
    static EffectManager* getInstance();
    /// Advances the effects being shown and releases finished ones; every fixed step.
    static void playCollectedEffect();
    /// Disposes the showing effects of the scene and fight (recorded until effects arrive).
    void checkDisposeEffect(int32_t sceneId, int64_t fightId);
    /// Disposes the battle effects of one actor (recorded until effects arrive).
    void checkDisposeEffectByRId(int32_t sceneId, int64_t fightId, int64_t roleId);
    /// Sets the play speed of one actor's battle effects (recorded until effects arrive).
    void updateEffPlaySpeed(int32_t sceneId, int64_t fightId, int64_t roleId, float speed, float rate);
    int steps = 0;
    std::vector<std::pair<int32_t, int64_t>> disposedEffects;
    /// (scene, fight, role) of every checkDisposeEffectByRId call.
    std::vector<std::tuple<int32_t, int64_t, int64_t>> disposedActorEffects;
    /// (role, speed, rate) of every updateEffPlaySpeed call.
    std::vector<std::tuple<int64_t, float, float>> speedChanges;
};
