/*
 * Implements the reads on top of take, which checks the range, advances pos and returns a pointer
 * to the bytes passed over. Multi-byte values are put together byte by byte, so the result does
 * not depend on the host's byte order or on alignment.
 */
#include "net/ByteArray.h"

#include <bit>
#include <stdexcept>

const uint8_t* ByteArray::take(int64_t n) {
    if (n < 0) throw std::out_of_range("ByteArray: negative count " + std::to_string(n));
    // pos is a public field, so it is checked too before it is used as an offset. With 10 bytes
    // and pos 8, take(2) succeeds and take(3) throws, leaving pos at 8.
    if (pos < 0 || static_cast<size_t>(pos) > bytes.size() || static_cast<uint64_t>(n) > remaining())
        throw std::out_of_range("ByteArray: " + std::to_string(n) + " bytes wanted at " + std::to_string(pos) +
                                " of " + std::to_string(bytes.size()));
    const uint8_t* p = bytes.data() + pos;
    pos += static_cast<int32_t>(n);
    return p;
}

int32_t ByteArray::readByte() { return *take(1); }

int32_t ByteArray::readInt8() { return *take(1); }

bool ByteArray::readBool() { return *take(1) != 0; }

int16_t ByteArray::readInt16() {
    const uint8_t* p = take(2);
    return static_cast<int16_t>(static_cast<uint16_t>(p[0] | (p[1] << 8)));
}

int32_t ByteArray::readInt32() {
    const uint8_t* p = take(4);
    return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                                (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24));
}

float ByteArray::readFloat32() { return std::bit_cast<float>(readInt32()); }

std::string ByteArray::readString() {
    // A negative count is passed on as it is, and take rejects it.
    const int16_t n = readInt16();
    const uint8_t* p = take(n);
    return std::string(reinterpret_cast<const char*>(p), static_cast<size_t>(n));
}

std::vector<uint8_t> ByteArray::readByteList() {
    const int32_t n = readInt32();
    const uint8_t* p = take(n);
    return std::vector<uint8_t>(p, p + n);
}
