/*
 * Appends values to byteSource, low byte first, with a count ahead of strings and lists.
 */
#include "net/WriteByteArray.h"

#include <stdexcept>

void WriteByteArray::writeByte(uint8_t val) { byteSource.push_back(val); }

void WriteByteArray::writeBool(bool val) { byteSource.push_back(val ? 1 : 0); }

void WriteByteArray::writeBoolean(bool val) { writeBool(val); }

// Works on the unsigned form so that shifting brings in no sign bits: 0x1234 is written as 34 12,
// and -2 as FE FF.
void WriteByteArray::writeInt16(int16_t val) {
    const auto u = static_cast<uint16_t>(val);
    byteSource.push_back(static_cast<uint8_t>(u & 0xFF));
    byteSource.push_back(static_cast<uint8_t>(u >> 8));
}

void WriteByteArray::writeInt32(int32_t val) {
    const auto u = static_cast<uint32_t>(val);
    for (int shift = 0; shift < 32; shift += 8) byteSource.push_back(static_cast<uint8_t>((u >> shift) & 0xFF));
}

// Both checks come before the first write, so a throw leaves the buffer unchanged. The size limit
// also makes the cast to int16_t lossless. "hi" becomes 02 00 68 69.
void WriteByteArray::writeString(const std::optional<std::string>& str) {
    if (!str) throw std::invalid_argument("WriteByteArray.writeString: null text");
    if (str->size() > MAX_STRING_BYTES)
        throw std::length_error("WriteByteArray.writeString: " + std::to_string(str->size()) + " bytes do not fit");
    writeInt16(static_cast<int16_t>(str->size()));
    byteSource.insert(byteSource.end(), str->begin(), str->end());
}

// An empty list still writes its count, four zero bytes.
void WriteByteArray::writeByteList(const std::vector<uint8_t>& bytes) {
    writeInt32(static_cast<int32_t>(bytes.size()));
    byteSource.insert(byteSource.end(), bytes.begin(), bytes.end());
}
