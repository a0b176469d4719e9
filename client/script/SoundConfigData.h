#pragma once
// The decoded sound table: id -> sound; a later entry of an id replaces an earlier one.
#include <map>
#include <memory>
#include <string>

#include "script/IConfigDataBase.h"
#include "script/SoundStruct.h"

class SoundConfigData : public IConfigDataBase {
public:
    void decodeFromByteArray(ByteArray& by) override;

    std::map<std::string, std::shared_ptr<SoundStruct>> configs;
};
