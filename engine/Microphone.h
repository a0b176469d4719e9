#pragma once
// Stands for the engine's microphone. Devices are injected by the host (tests); a started
// recording makes a clip that fills from the samples the host pushes, from its start on, up to
// its length (or round again when looping). The recording permission is Android's
// (android/Permission.h).
#include <memory>
#include <string>
#include <vector>

#include "AudioClip.h"

namespace engine {

class Microphone {
public:
    static std::vector<std::string>& devices();
    /// Starts recording on the device into a new mono clip of lengthSec seconds; null for an
    /// unknown device or a bad size.
    static std::shared_ptr<AudioClip> Start(const std::string& device, bool loop, int lengthSec, int frequency);
    static void End(const std::string& device);
    static bool IsRecording(const std::string& device);
    /// Sample frames written so far into the recording clip.
    static int GetPosition(const std::string& device);
    /// Host side: the device hears these samples (nothing while it is not recording).
    static void push(const std::string& device, const std::vector<float>& samples);
    /// Number of Start calls that opened a device.
    static int starts();
};

}  // namespace engine
