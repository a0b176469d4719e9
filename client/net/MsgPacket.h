#pragma once
// The record handed to the scripts for every received (and traced) message; one shared
// instance (Connection::mp()) is overwritten per message. Scripts see `errNo` as "errno".
#include <cstdint>
#include <string>

#include "net/ByteSlice.h"

class MsgPacket {
public:
    int32_t id = 0;
    /// The hex text of the last traced message.
    std::string msgStr;
    int32_t errNo = 0;
    /// The body of the last message handed out.
    ByteSlice data;
};
