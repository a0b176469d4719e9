#pragma once
// The configuration manager. The phases and the decoded tables arrive with the script
// host's configuration work; until then the first phase asks the loader for the list
// "first", which cannot load yet, so the phase stays running and posts nothing.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "script/IConfigDataBase.h"

class ConfigManager {
public:
    static ConfigManager* getInstance();
    /// Starts the first configuration phase, which ends with "FIRST_CONFIG_LOADED".
    void loadFirstFileList();
    /// The decoded table of that file name, or null when it is not loaded (yet).
    std::shared_ptr<IConfigDataBase> getConfig(const std::string& name) const;
    /// The first phase has ended.
    bool bLoadedFirstConfig() const { return firstConfigLoaded != 0; }

    int32_t firstConfigLoaded = 0;
    bool hasLoaded = false;
    int firstListRequests = 0;
    std::map<std::string, std::shared_ptr<IConfigDataBase>> configs;
};
