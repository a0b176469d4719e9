#include "battle/EffectManager.h"

#include "engine/Singletons.h"

EffectManager* EffectManager::getInstance() { return &engine::Singletons::get<EffectManager>(); }

void EffectManager::playCollectedEffect() { ++getInstance()->steps; }

void EffectManager::checkDisposeEffect(int32_t sceneId, int64_t fightId) { disposedEffects.emplace_back(sceneId, fightId); }

void EffectManager::checkDisposeEffectByRId(int32_t sceneId, int64_t fightId, int64_t roleId) {
    disposedActorEffects.emplace_back(sceneId, fightId, roleId);
}

void EffectManager::updateEffPlaySpeed(int32_t, int64_t, int64_t roleId, float speed, float rate) {
    speedChanges.emplace_back(roleId, speed, rate);
}
