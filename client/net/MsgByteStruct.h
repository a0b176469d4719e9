#pragma once
// One framed message: the whole frame and its message id. The bytes belong to the
// connection that framed them and stay valid until its next framing.
#include <cstdint>
#include <span>

class MsgByteStruct {
public:
    std::span<const uint8_t> bytes;
    int32_t msgId = 0;
};
