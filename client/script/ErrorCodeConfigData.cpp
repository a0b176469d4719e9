/*
 * Reads a code-to-message table into a local map and moves it in last, so a throwing read changes
 * nothing.
 */
#include "script/ErrorCodeConfigData.h"

#include "net/ByteArray.h"

void ErrorCodeConfigData::decodeFromByteArray(ByteArray& by) {
    std::map<int32_t, std::string> codes;
    by.readString();
    const int32_t n = by.readInt32();
    for (int32_t i = 0; i < n; ++i) {
        const int32_t code = by.readInt32();
        codes[code] = by.readString();
    }
    configs = std::move(codes);
}
