/*
 * Makes run-time clips and copies float samples in and out of them. Offsets count sample frames,
 * so they are multiplied by the channel count to index the interleaved buffer. Writing cuts off at
 * the end of the buffer, while reading wraps round to its start.
 */
#include "AudioClip.h"

#include <algorithm>
#include <string>

#include "Debug.h"

namespace engine {

std::shared_ptr<AudioClip> AudioClip::create(const std::string& name, int lengthSamples, int channels, int frequency,
                                             bool /*stream*/) {
    if (lengthSamples <= 0 || channels <= 0 || frequency <= 0) return nullptr;
    // Widening before multiplying keeps the product of two ints from overflowing; a stereo clip
    // may have up to 67,108,864 frames.
    if (static_cast<uint64_t>(lengthSamples) * static_cast<uint64_t>(channels) > MAX_VALUES) {
        Debug::logError("AudioClip.Create: " + std::to_string(lengthSamples) + " samples of " + std::to_string(channels) +
                        " channels are beyond " + std::to_string(MAX_VALUES) + " values");
        return nullptr;
    }
    auto c = std::make_shared<AudioClip>();
    c->setName(name);
    c->channels = channels;
    c->frequency = frequency;
    c->samples = lengthSamples;
    c->length = static_cast<float>(static_cast<double>(lengthSamples) / frequency);
    c->sampleData_.assign(static_cast<size_t>(lengthSamples) * static_cast<size_t>(channels), 0.0f);
    return c;
}

bool AudioClip::setData(const float* values, size_t count, int64_t offsetSamples) {
    if (isDestroyed() || sampleData_.empty() || offsetSamples < 0 || offsetSamples >= samples) return false;
    const size_t start = static_cast<size_t>(offsetSamples) * static_cast<size_t>(channels);
    // With 100 stereo frames and offset 90, start is 180 and at most 20 values are copied.
    const size_t n = std::min(count, sampleData_.size() - start);
    std::copy(values, values + n, sampleData_.begin() + static_cast<std::ptrdiff_t>(start));
    return true;
}

bool AudioClip::getData(std::vector<float>& out, int64_t offsetSamples) const {
    if (isDestroyed() || sampleData_.empty() || offsetSamples < 0) return false;
    // With 100 stereo frames, offset 130 gives 260 % 200 = 60, which is frame 30.
    size_t at = (static_cast<size_t>(offsetSamples) * static_cast<size_t>(channels)) % sampleData_.size();
    for (float& v : out) {
        v = sampleData_[at];
        at = (at + 1) % sampleData_.size();
    }
    return true;
}

}  // namespace engine
