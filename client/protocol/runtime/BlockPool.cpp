/*
 * Each pop allocates, and push frees by swapping with an empty temporary.
 */
#include "protocol/runtime/BlockPool.h"

#include <cstddef>

ProtoBytes BlockPool::pop(int32_t need_len) { return ProtoBytes(need_len > 0 ? static_cast<size_t>(need_len) : 0); }

void BlockPool::push(ProtoBytes&& data) { ProtoBytes().swap(data); }
