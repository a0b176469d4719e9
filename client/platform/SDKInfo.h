#pragma once
// Device and channel values reported by the platform layer.
#include <any>
#include <optional>
#include <string>

class SDKInfo {
public:
    struct Values {
        std::string sdkPaltform;
        std::string PhoneModel;
        bool isIPv4 = true;
        /// The app's package name as the platform reports it.
        std::string packageName;
        /// Endpoint of the channel "Activation" report and of the other channel event
        /// reports, and the key mixed into their signatures (from the base client configuration).
        std::optional<std::string> channelActivationPhpPostUrl;
        std::optional<std::string> channelPhpPostUrl;
        std::optional<std::string> channelPhpMd5Key;
        /// The phone is on Wi-Fi (else mobile data).
        bool wifi = true;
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
    static bool isWifi() { return values().wifi; }
    /// Stores an extension value in the open key-value store of SceneData.
    static void addSceneDataExtend(const std::string& key, const std::any& value);
};
