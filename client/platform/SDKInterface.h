#pragma once
// The single bridge to the phone's platform layer, on the scene object "SDKInterface".
// The platform layer itself arrives with the bridge work; calls are logged and recorded.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Behaviour.h"

class SDKInterface : public engine::Behaviour {
    ENGINE_COMPONENT(SDKInterface)
public:
    /// Creates the object "SDKInterface" with this component, kept across scenes, unless it exists.
    static void Create();
    static bool exists();
    /// Logs and forwards a method call to the platform activity; failures are swallowed.
    static void CallSDKInterface(const std::string& methobName, const std::string& paramJsonStr);
    /// Initialises crash reporting when it is on.
    static void InitBugly();
    /// Posts the platform messages queued before the scripts were ready.
    static void operateWaitSdkMessages();

    /// Applies the packaging configuration text (none: nothing to apply) and answers its
    /// "sign" value; recorded, and the sign read from a JSON text, until the bridge arrives.
    static std::string parseSkdConfigInfo(const std::optional<std::string>& text);
    static std::vector<std::optional<std::string>>& parsedConfigs();
    /// Calls made so far (method, text).
    static std::vector<std::pair<std::string, std::string>>& calls();
};
