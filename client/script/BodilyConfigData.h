#pragma once
// The decoded table "bodily": model name -> body box; a later entry of a name replaces an earlier one.
#include <map>
#include <memory>
#include <string>

#include "script/BodilyConfigStruct.h"
#include "script/IConfigDataBase.h"

class BodilyConfigData : public IConfigDataBase {
public:
    void decodeFromByteArray(ByteArray& by) override;

    /// The body box of that model, or null.
    std::shared_ptr<BodilyConfigStruct> getConfig(const std::string& modelName) const;

    std::map<std::string, std::shared_ptr<BodilyConfigStruct>> configs;
};
