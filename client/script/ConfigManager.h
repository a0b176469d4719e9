#pragma once
// The configuration manager. The phases and the decoded tables arrive with the script
// host's configuration work; until then the first phase asks the loader for the list
// "first", which cannot load yet, so the phase stays running and posts nothing.
#include <cstdint>

class ConfigManager {
public:
    static ConfigManager* getInstance();
    /// Starts the first configuration phase, which ends with "FIRST_CONFIG_LOADED".
    void loadFirstFileList();
    /// The first phase has ended.
    bool bLoadedFirstConfig() const { return firstConfigLoaded != 0; }

    int32_t firstConfigLoaded = 0;
    bool hasLoaded = false;
    int firstListRequests = 0;
};
