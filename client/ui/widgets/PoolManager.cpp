#include "ui/widgets/PoolManager.h"

#include "engine/Singletons.h"

PoolManager* PoolManager::getInstance() { return &engine::Singletons::get<PoolManager>(); }

void PoolManager::pushObjectToPoolStack() { ++getInstance()->frames; }

void PoolManager::dispose() { getInstance()->disposed = true; }
