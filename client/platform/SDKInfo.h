#pragma once
// Device and channel values reported by the platform layer.
#include <string>

class SDKInfo {
public:
    struct Values {
        std::string sdkPaltform;
        std::string PhoneModel;
        bool isIPv4 = true;
        /// The app's package name as the platform reports it.
        std::string packageName;
    };
    static Values& values();
    /// True when the packaging configuration names no platform SDK ("" or "nosdk").
    static bool IsNoSdk();

    /// The platform's channel id, or the market number as decimal text; never empty.
    static std::string ChannelID();
    /// Device values held in SceneData; the empty text when unknown.
    static std::string Imei();
    static std::string PhoneModel();
    static std::string SystemVersion();
    static std::string MACAddress();
    static std::string GetPackageName();
};
