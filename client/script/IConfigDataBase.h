#pragma once
// The interface of client-decoded configuration records.
#include <cstdint>
#include <vector>

class IConfigDataBase {
public:
    virtual ~IConfigDataBase() = default;
    /// Fills a freshly made record from the whole file (little-endian layout of the record class).
    virtual void decodeFromByteArray(const std::vector<uint8_t>& /*bytes*/) {}
};
