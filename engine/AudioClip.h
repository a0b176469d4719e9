#pragma once
// Stands for the engine's audio clip: length and format of a sound, and, for clips made at
// run time (recordings, decoded voice), their float samples interleaved by channel.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Asset.h"

namespace engine {

class AudioClip : public Asset {
    ENGINE_ASSET(AudioClip)
public:
    /// Most sample values (frames times channels) a made clip holds: 512 MiB of floats.
    static constexpr uint64_t MAX_VALUES = uint64_t{1} << 27;
    /// A clip of `lengthSamples` sample frames, silent until setData fills it; null when a
    /// size is not positive, or (logged) when it would hold more than MAX_VALUES values.
    static std::shared_ptr<AudioClip> create(const std::string& name, int lengthSamples, int channels,
                                             int frequency, bool stream);

    /// Seconds.
    float length = 0;
    int frequency = 44100;
    int channels = 1;
    /// Sample frames (length * frequency when not given).
    int64_t samples = 0;
    /// The encoded sound file when the bundle carries one.
    std::vector<uint8_t> data;

    /// Copies interleaved samples in from sample frame `offsetSamples`; what does not fit is
    /// dropped. False for a clip without sample data (bundle clips) or a bad offset.
    bool setData(const float* values, size_t count, int64_t offsetSamples);
    bool setData(const std::vector<float>& values, int64_t offsetSamples) {
        return setData(values.data(), values.size(), offsetSamples);
    }
    /// Fills `out` (its size says how many values) from sample frame `offsetSamples`,
    /// wrapping at the end as the engine does; false without sample data.
    bool getData(std::vector<float>& out, int64_t offsetSamples) const;
    /// The samples themselves (samples * channels values), empty for bundle clips.
    const std::vector<float>& sampleData() const { return sampleData_; }

protected:
    void onDestroyed() override {
        data.clear();
        sampleData_.clear();
    }

private:
    std::vector<float> sampleData_;
};

}  // namespace engine
