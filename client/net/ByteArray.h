#pragma once
// Reads the client's little-endian binary layout: values follow each other with no header,
// tags or alignment, in the order the reader expects. Every read checks the bytes left
// first: a read that would pass the end (or a negative count) throws std::out_of_range and
// reads nothing beyond the array, so damaged files end in a failure, never an overrun.
// A string or block whose count is bad has still consumed its count.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class ByteArray {
public:
    /// An empty array (the reader of a null array): its first read fails.
    ByteArray() = default;
    explicit ByteArray(std::vector<uint8_t> bytes) : bytes(std::move(bytes)) {}
    explicit ByteArray(std::string_view bytes) : bytes(bytes.begin(), bytes.end()) {}

    /// One unsigned byte, 0 to 255.
    int32_t readByte();
    /// One byte as 0 to 255 (no sign extension).
    int32_t readInt8();
    /// One byte: nonzero is true.
    bool readBool();
    int16_t readInt16();
    int32_t readInt32();
    /// IEEE 754 single precision.
    float readFloat32();
    /// An int16 byte count n, then n bytes of UTF-8 (taken as they are).
    std::string readString();
    /// An int32 count n, then n bytes.
    std::vector<uint8_t> readByteList();

    /// Bytes not read yet.
    size_t remaining() const {
        return pos < 0 || static_cast<size_t>(pos) > bytes.size() ? 0 : bytes.size() - static_cast<size_t>(pos);
    }

    std::vector<uint8_t> bytes;
    int32_t pos = 0;

private:
    /// The read position of n more bytes, advancing past them; throws when fewer are left.
    const uint8_t* take(int64_t n);
};
