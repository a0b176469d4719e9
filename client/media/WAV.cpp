/*
 * Decodes a WAVE file held in memory into float samples, one vector per channel. read takes the
 * channel count and rate from fixed header offsets, walks the chunks to the data chunk, then
 * splits its interleaved samples. A refusal goes through refuse, which logs the reason and returns
 * an empty result, so no half-filled WAV gets out.
 */
#include "media/WAV.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/Debug.h"

namespace {
uint32_t u32(const std::vector<uint8_t>& b, size_t at) {
    return static_cast<uint32_t>(b[at]) | static_cast<uint32_t>(b[at + 1]) << 8 | static_cast<uint32_t>(b[at + 2]) << 16 |
           static_cast<uint32_t>(b[at + 3]) << 24;
}
float sample(const std::vector<uint8_t>& b, size_t at) {
    // Going through uint16_t keeps the bit pattern: bytes 00 80 become -32768 and so -1.0, and FF
    // 7F become 32767, just under 1.0.
    const auto v = static_cast<int16_t>(static_cast<uint16_t>(b[at] | b[at + 1] << 8));
    return static_cast<float>(v) * (1.0f / 32768.0f);
}
std::optional<WAV> refuse(const std::string& why) {
    engine::Debug::logWarning("voice WAVE refused: " + why);
    return std::nullopt;
}
}  // namespace

std::optional<WAV> WAV::read(const std::vector<uint8_t>& wav) {
    const size_t size = wav.size();
    // This also makes the fixed reads at offsets 22 to 27 fall inside the array.
    if (size < 44) return refuse("shorter than its 44-byte header");
    WAV w;
    const int channels = wav[22] | wav[23] << 8;
    if (channels != 1 && channels != 2) return refuse("channel count " + std::to_string(channels));
    const uint32_t freq = u32(wav, 24);
    if (freq < 1 || freq > 192000) return refuse("sample rate " + std::to_string(freq));
    w.ChannelCount = channels;
    w.Frequency = static_cast<int>(freq);
    // Chunks from offset 12: id, size, body. 64-bit offsets: a size cannot wrap around.
    uint64_t at = 12;
    // Zero can mean "not found", because a chunk body starts at offset 20 or later.
    uint64_t start = 0;
    while (at + 8 <= size) {
        const uint32_t chunk = u32(wav, static_cast<size_t>(at) + 4);
        if (wav[at] == 'd' && wav[at + 1] == 'a' && wav[at + 2] == 't' && wav[at + 3] == 'a') {
            start = at + 8;
            break;
        }
        at += 8 + static_cast<uint64_t>(chunk);
        if (at > size) return refuse("chunk size past the end of the file");
    }
    if (start == 0) return refuse("no data chunk");
    const size_t frameBytes = channels == 1 ? 2 : 4;
    // A stereo frame takes 4 bytes, so 1000 bytes give 250 frames; the division drops a partial
    // last frame.
    const size_t n = (size - static_cast<size_t>(start)) / frameBytes;
    w.SampleCount = static_cast<int>(std::min<size_t>(n, INT32_MAX));
    w.LeftChannel.resize(static_cast<size_t>(w.SampleCount));
    if (channels == 2) w.RightChannel.emplace(static_cast<size_t>(w.SampleCount));
    size_t p = static_cast<size_t>(start);
    for (size_t i = 0; i < static_cast<size_t>(w.SampleCount); ++i) {
        w.LeftChannel[i] = sample(wav, p);
        p += 2;
        if (channels == 2) {
            (*w.RightChannel)[i] = sample(wav, p);
            p += 2;
        }
    }
    return w;
}
