#pragma once
// The table from the name of a client-decoded configuration file to a maker of its record.
// Only the names are real here; every name makes a record that keeps the raw bytes until
// the script host's record classes arrive.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "script/IConfigDataBase.h"

class ConfigRelevance {
public:
    using Maker = std::function<std::shared_ptr<IConfigDataBase>()>;
    /// Made on the first call and kept: "moduleRe", "first", "error", "bus2", "lang", "role",
    /// "roleName", "bodily", "ios_replace", "loadingTips", "ignoreRoleName".
    static const std::map<std::string, Maker>& getConfig();
};
