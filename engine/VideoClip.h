#pragma once
// Stands for the engine's video clip: length, size and frame rate of a video.
#include <cstdint>

#include "Asset.h"

namespace engine {

class VideoClip : public Asset {
    ENGINE_ASSET(VideoClip)
public:
    /// Seconds.
    double length = 0;
    int width = 0;
    int height = 0;
    double frameRate = 30;
    /// Frames (length * frameRate when not given).
    uint64_t frameCount = 0;
};

}  // namespace engine
