#pragma once
// A voice sample codec: 16-bit samples to one code per sample and back.
#include <cstddef>
#include <cstdint>
#include <vector>

class Icode {
public:
    virtual ~Icode() = default;
    virtual std::vector<uint8_t> Encode(const std::vector<int16_t>& data) = 0;
    virtual std::vector<int16_t> Decode(const std::vector<uint8_t>& data) = 0;
};
