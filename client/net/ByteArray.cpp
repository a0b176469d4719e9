#include "net/ByteArray.h"

bool ByteArray::readInt32(int32_t& out) {
    if (bytesAvailable() < 4) return false;
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | bytes_[pos_ + static_cast<size_t>(i)];
    out = static_cast<int32_t>(v);
    pos_ += 4;
    return true;
}

bool ByteArray::readString(std::string& out) {
    if (bytesAvailable() < 2) return false;
    int16_t n = static_cast<int16_t>(bytes_[pos_] | (bytes_[pos_ + 1] << 8));
    if (n < 0 || bytesAvailable() - 2 < static_cast<size_t>(n)) return false;
    out.assign(reinterpret_cast<const char*>(bytes_.data() + pos_ + 2), static_cast<size_t>(n));
    pos_ += 2 + static_cast<size_t>(n);
    return true;
}
