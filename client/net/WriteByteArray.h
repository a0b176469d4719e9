#pragma once
// A little-endian byte writer.
#include <cstdint>
#include <string_view>
#include <vector>

class WriteByteArray {
public:
    static constexpr size_t MAX_STRING_BYTES = 32767;
    void writeInt32(int32_t v);
    /// An int16 byte count and the UTF-8 bytes; false (nothing written) above MAX_STRING_BYTES.
    bool writeString(std::string_view s);
    const std::vector<uint8_t>& getBytes() const { return bytes_; }

private:
    std::vector<uint8_t> bytes_;
};
