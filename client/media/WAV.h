#pragma once
// A RIFF WAVE file of 16-bit little-endian samples, read from bytes that come from other
// players: every size is checked against the file before it is used.
#include <cstdint>
#include <optional>
#include <vector>

class WAV {
public:
    /// The file read; empty (with one log line) for a file that is not readable.
    static std::optional<WAV> read(const std::vector<uint8_t>& wav);

    std::vector<float> LeftChannel;
    std::optional<std::vector<float>> RightChannel;
    int ChannelCount = 0;
    int SampleCount = 0;
    int Frequency = 0;
};
