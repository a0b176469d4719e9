#pragma once
// The local player's record; the interface-shown state and the web-server configuration
// store with its forwarding reads are here so far.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "update/PhpDefineData.h"

class PlayerData {
public:
    /// The local player's record: empty (numbers 0, texts null) before login.
    struct Record {
        int64_t roleId = 0;
        std::optional<std::string> nickname;
        int32_t level = 0;
        int64_t fighting = 0;
    };
    static Record& data();
    /// 1 while the interface is shown, 0 while hidden.
    static int32_t& uiShowState();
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
