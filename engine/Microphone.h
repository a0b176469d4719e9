#pragma once
// Stands for the engine's microphone and the runtime permission call. Devices are injected
// by the host (tests); a started recording makes a clip that fills from the samples the host
// pushes, from its start on, up to its length (or round again when looping). Permissions are
// answered by the host: a request is recorded, `answer` grants or denies it.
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

class Permission {
public:
    static bool HasUserAuthorizedPermission(const std::string& name);
    /// Asks the user; the answer comes later through `answer`.
    static void RequestUserPermission(const std::string& name);
    /// Host side: the permissions asked for so far, in order.
    static const std::vector<std::string>& requests();
    /// Host side: the user's answer.
    static void answer(const std::string& name, bool granted);
};

}  // namespace engine
