#pragma once
// Writes the little-endian layout that ByteArray reads.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class WriteByteArray {
public:
    /// Most UTF-8 bytes of a string: its count is a signed int16.
    static constexpr size_t MAX_STRING_BYTES = 32767;

    void writeByte(uint8_t val);
    /// 1 for true, 0 for false.
    void writeBool(bool val);
    void writeBoolean(bool val);
    void writeInt16(int16_t val);
    void writeInt32(int32_t val);
    /// An int16 byte count, then the UTF-8 bytes. Throws std::invalid_argument for null and
    /// std::length_error for more than MAX_STRING_BYTES bytes (nothing is written then).
    void writeString(const std::optional<std::string>& str);
    /// An int32 count, then the bytes.
    void writeByteList(const std::vector<uint8_t>& bytes);

    /// A copy of everything written so far.
    std::vector<uint8_t> getBytes() const { return byteSource; }
    void clear() { byteSource.clear(); }

    std::vector<uint8_t> byteSource;
};
