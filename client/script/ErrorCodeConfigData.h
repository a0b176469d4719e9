#pragma once
// The decoded table "error": error code as the game server sends it -> message.
#include <cstdint>
#include <map>
#include <string>

#include "script/IConfigDataBase.h"

class ErrorCodeConfigData : public IConfigDataBase {
public:
    /// A code listed twice keeps its later message.
    void decodeFromByteArray(ByteArray& by) override;

    std::map<int32_t, std::string> configs;
};
