#include "battle/EffectManager.h"

#include "engine/Singletons.h"

EffectManager* EffectManager::getInstance() { return &engine::Singletons::get<EffectManager>(); }

void EffectManager::playCollectedEffect() { ++getInstance()->steps; }

void EffectManager::checkDisposeEffect(int32_t sceneId, int64_t fightId) { disposedEffects.emplace_back(sceneId, fightId); }
