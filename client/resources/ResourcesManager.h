#pragma once
// The resource catalogue. Its bundle loads with the resource-loading work; until then
// init marks an empty catalogue ready and posts "Resource_Config_Init", so start-up can
// go on to the script pack.
class ResourcesManager {
public:
    static ResourcesManager* getInstance();
    /// No effect once initialised; otherwise readies the catalogue and posts "Resource_Config_Init".
    static void init();
    static bool bInit();

    bool initialised = false;
};
