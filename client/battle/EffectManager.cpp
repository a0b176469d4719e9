#include "battle/EffectManager.h"

#include "engine/Singletons.h"

EffectManager* EffectManager::getInstance() { return &engine::Singletons::get<EffectManager>(); }

void EffectManager::playCollectedEffect() { ++getInstance()->steps; }
