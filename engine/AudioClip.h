#pragma once
// Stands for the engine's audio clip: length and format of a sound (samples are not kept).
#include <cstdint>
#include <vector>

#include "Asset.h"

namespace engine {

class AudioClip : public Asset {
    ENGINE_ASSET(AudioClip)
public:
    /// Seconds.
    float length = 0;
    int frequency = 44100;
    int channels = 1;
    /// Sample frames (length * frequency when not given).
    int64_t samples = 0;
    /// The encoded sound file when the bundle carries one.
    std::vector<uint8_t> data;

protected:
    void onDestroyed() override { data.clear(); }
};

}  // namespace engine
