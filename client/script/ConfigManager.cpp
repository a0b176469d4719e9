#include "script/ConfigManager.h"

#include "engine/Singletons.h"
#include "resources/LoadManager.h"
#include "update/UrlManager.h"

ConfigManager* ConfigManager::getInstance() { return &engine::Singletons::get<ConfigManager>(); }

void ConfigManager::loadFirstFileList() {
    ++firstListRequests;
    LoadManager::getInstance()->Load(LoadFileType::CONFIG_FILE, "/configs/first.ab", nullptr, std::any(), 50, nullptr,
                                     nullptr, static_cast<float>(LoadFileType::KEEPTIME_DEFAULT()), false, false, 3);
}

std::shared_ptr<IConfigDataBase> ConfigManager::getConfig(const std::string& name) const {
    auto it = configs.find(name);
    return it == configs.end() ? nullptr : it->second;
}
