#pragma once
// The decoded table "ios_replace": per index, configuration names and their replacements.
#include <cstdint>
#include <map>
#include <string>

#include "script/IConfigDataBase.h"
#include "script/IosReplaceConfigStruct.h"

class IosReplaceConfigData : public IConfigDataBase {
public:
    /// Later pairs and later entries of the same index replace earlier ones.
    void decodeFromByteArray(ByteArray& by) override;

    /// The replacement of that name under that index; the name itself when either is absent.
    std::string getReplaceName(int32_t index, const std::string& configName) const;

    std::map<int32_t, IosReplaceConfigStruct> dic;
};
