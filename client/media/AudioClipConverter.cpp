#include "media/AudioClipConverter.h"

#include <algorithm>

int16_t AudioClipConverter::toShort(float x, float gain) {
    // Limited with the bound first in each comparison, so a sample that is not a number
    // becomes -1 instead of reaching the conversion (std::clamp would pass it through).
    const float v = std::min(1.0f, std::max(-1.0f, x * gain));
    return static_cast<int16_t>(v * 32767.0f);
}

std::vector<int16_t> AudioClipConverter::AudioClipToShorts(const engine::AudioClip& clip, float gain) {
    const auto& samples = clip.sampleData();
    std::vector<int16_t> out(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) out[i] = toShort(samples[i], gain);
    return out;
}

std::shared_ptr<engine::AudioClip> AudioClipConverter::ShortsToAudioClip(const std::vector<int16_t>& data,
                                                                         int channels, int frequency, float gain) {
    if (data.empty() || channels <= 0) return nullptr;
    const size_t frames = data.size() / static_cast<size_t>(channels);
    if (frames == 0 || frames > static_cast<size_t>(INT32_MAX)) return nullptr;
    auto clip = engine::AudioClip::create("clip", static_cast<int>(frames), channels, frequency, false);
    if (!clip) return nullptr;
    std::vector<float> values(frames * static_cast<size_t>(channels));
    for (size_t i = 0; i < values.size(); ++i) values[i] = static_cast<float>(data[i]) / 32767.0f * gain;
    clip->setData(values, 0);
    return clip;
}
