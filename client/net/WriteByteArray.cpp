#include "net/WriteByteArray.h"

void WriteByteArray::writeInt32(int32_t v) {
    uint32_t u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<uint8_t>(u >> (8 * i)));
}

bool WriteByteArray::writeString(std::string_view s) {
    if (s.size() > MAX_STRING_BYTES) return false;
    bytes_.push_back(static_cast<uint8_t>(s.size() & 0xff));
    bytes_.push_back(static_cast<uint8_t>(s.size() >> 8));
    bytes_.insert(bytes_.end(), s.begin(), s.end());
    return true;
}
