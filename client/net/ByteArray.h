#pragma once
// A little-endian reader over a whole byte array, positioned at its first byte. Every
// read reports success; a read past the end fails and leaves the position unchanged.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

class ByteArray {
public:
    explicit ByteArray(std::span<const uint8_t> bytes) : bytes_(bytes) {}
    /// Four bytes.
    bool readInt32(int32_t& out);
    /// An int16 byte count and that many UTF-8 bytes (a negative count fails).
    bool readString(std::string& out);
    size_t bytesAvailable() const { return bytes_.size() - pos_; }
    size_t position() const { return pos_; }

private:
    std::span<const uint8_t> bytes_;
    size_t pos_ = 0;
};
