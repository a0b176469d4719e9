#pragma once
// Device and channel values reported by the platform layer.
#include <string>

class SDKInfo {
public:
    struct Values {
        std::string sdkPaltform;
        std::string PhoneModel;
        bool isIPv4 = true;
    };
    static Values& values();
    /// True when the packaging configuration names no platform SDK ("" or "nosdk").
    static bool IsNoSdk();
};
