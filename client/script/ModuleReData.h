#pragma once
// The decoded table "moduleRe": which script pack holds which windows, in file order.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "script/IConfigDataBase.h"
#include "script/ModuleReStruct.h"

class ModuleReData : public IConfigDataBase {
public:
    void decodeFromByteArray(ByteArray& by) override;

    /// The module of the first row listing the window, cached once found; null when no row lists it
    /// (a miss is not cached).
    std::optional<std::string> getModuleByWin(const std::string& winName);

    std::vector<ModuleReStruct> configs;
    std::map<std::string, std::string> moduleDic;
};
