#pragma once
// The effect scheduler; effect plays arrive with the battle work.
class EffectManager {
public:
    static EffectManager* getInstance();
    /// Advances the effects being shown and releases finished ones; every fixed step.
    static void playCollectedEffect();
    int steps = 0;
};
