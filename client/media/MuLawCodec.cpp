/*
 * Converts voice samples to mu-law bytes and back, one output element per input element, through
 * the tables that the encoder and decoder build.
 */
#include "media/MuLawCodec.h"

#include "media/MuLawDecoder.h"
#include "media/MuLawEncoder.h"

std::vector<uint8_t> MuLawCodec::Encode(const std::vector<int16_t>& data) {
    const auto& map = MuLawEncoder::pcmToMuLawMap();
    std::vector<uint8_t> out(data.size());
    // The cast makes a negative sample a valid index: -1 reads entry 65535.
    for (size_t i = 0; i < data.size(); ++i) out[i] = map[static_cast<uint16_t>(data[i])];
    return out;
}

std::vector<int16_t> MuLawCodec::Decode(const std::vector<uint8_t>& data) {
    const auto& map = MuLawDecoder::muLawToPcmMap();
    std::vector<int16_t> out(data.size());
    for (size_t i = 0; i < data.size(); ++i) out[i] = map[data[i]];
    return out;
}
