#include "net/ProxyManager.h"

#include "engine/Singletons.h"

ProxyManager* ProxyManager::getInstance() { return &engine::Singletons::get<ProxyManager>(); }

void ProxyManager::initProxy() { getInstance()->initialised = true; }
