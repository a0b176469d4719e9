#pragma once
// The mu-law codec of voice messages: one table look-up per sample each way.
#include "media/Icode.h"

class MuLawCodec : public Icode {
public:
    std::vector<uint8_t> Encode(const std::vector<int16_t>& data) override;
    std::vector<int16_t> Decode(const std::vector<uint8_t>& data) override;
};
