#pragma once
// Engine audio clips to 16-bit samples and back.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/AudioClip.h"

class AudioClipConverter {
public:
    /// Every sample (interleaved): x * gain limited to [-1, 1], times 32767, toward zero.
    static std::vector<int16_t> AudioClipToShorts(const engine::AudioClip& clip, float gain);
    static int16_t toShort(float x, float gain);
    /// A clip "clip" of data.size() / channels samples; null for empty data or bad sizes.
    static std::shared_ptr<engine::AudioClip> ShortsToAudioClip(const std::vector<int16_t>& data, int channels,
                                                                int frequency, float gain);
};
