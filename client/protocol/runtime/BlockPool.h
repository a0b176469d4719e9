#pragma once
// Source of the writers' byte blocks. It keeps nothing: every pop makes a new zeroed
// block and push drops the block it is given.
#include <cstdint>

#include "protocol/runtime/ProtoFieldType.h"

class BlockPool {
public:
    /// A new zeroed block of exactly `need_len` bytes (0 for a negative length).
    ProtoBytes pop(int32_t need_len);
    /// Drops the block.
    void push(ProtoBytes&& data);
};
