#pragma once
// The local player's record; the interface-shown state, the role record and the web-server
// configuration store with its forwarding reads are here so far.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "actors/RoleData.h"
#include "update/PhpDefineData.h"

class PlayerData {
public:
    /// 1 while the interface is shown, 0 while hidden.
    static int32_t& uiShowState();
    /// The local player's record, made when missing.
    static std::shared_ptr<RoleData> data();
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
