#include "resources/ResourcesManager.h"

#include "core/MsgUtil.h"
#include "engine/Singletons.h"

ResourcesManager* ResourcesManager::getInstance() { return &engine::Singletons::get<ResourcesManager>(); }

bool ResourcesManager::bInit() { return getInstance()->initialised; }

void ResourcesManager::init() {
    auto* m = getInstance();
    if (m->initialised) return;
    m->initialised = true;
    MsgUtil::callFunc("Resource_Config_Init");
}
