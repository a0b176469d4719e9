#pragma once
// The process-wide holder of the local player's record, the store of configuration blocks
// the web server sends (with typed reads by key path) and the interface show state that
// decides whether actor names and health bars show.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "update/PhpDefineData.h"

class RoleData;

class PlayerData {
public:
    /// The block of the base client configuration.
    static constexpr const char* phpConfigKey = "phpClientInfo";

    static PlayerData* instance();

    /// 1 while the interface is shown, 0 while hidden.
    static int32_t& uiShowState();
    /// The local player's record, made when missing.
    static std::shared_ptr<RoleData> data();
    /// Forgets the local player's record (the block store and show state stay).
    static void dispose();
    /// Whether the id is the local player's.
    static bool isMyself(int64_t roleId);
    /// The one store of configuration blocks sent by the web server, made on first use.
    static std::shared_ptr<PhpDefineData> phpData();

    // Reads of `phpData` with a block name and its path values.
    static PhpDefineData::Value getPhpConfigValue(const std::string& cfgName, const PhpDefineData::Path& arr = {});
    static bool hasPhpConfigValue(const std::string& cfgName, const PhpDefineData::Path& arr = {});
    static int32_t getPhpConfigLenByName(const std::string& cfgName, const PhpDefineData::Path& arr = {});
    static std::optional<std::string> getPhpConfigStringValue(const std::string& cfgName,
                                                              const PhpDefineData::Path& arr = {});
    static double getPhpConfigNumberValue(const std::string& cfgName, const PhpDefineData::Path& arr = {});
};
