#pragma once
// Named values of the device, the sales channel and the app package. Nothing is held here:
// each value lives in SceneData, in a named field or under its own name in the extension
// map. Per value the facade fixes what an unset value reads as and how a setter normalises
// what it stores. Getters of int32 and truth values kept as text throw
// std::invalid_argument when the text doesn't parse.
#include <any>
#include <cstdint>
#include <optional>
#include <string>

class SDKInfo {
public:
    using Text = std::optional<std::string>;
    static constexpr const char* NO_NET = "null";
    static constexpr const char* NET_WIFT = "wifi";
    static constexpr const char* NET_2G = "2g";
    static constexpr const char* NET_3G = "3g";
    static constexpr const char* NET_4G = "4g";

    /// Connections to the game servers use IPv4 sockets (true at start).
    static bool& isIPv4();

    // ---- The extension map ---------------------------------------------------------------------
    /// The stored value; empty for an empty key, a missing map or an absent key.
    static std::any getSceneDataExtend(const std::string& key);
    /// Stores a value (an empty one removes the key); an empty key does nothing.
    static void addSceneDataExtend(const std::string& key, const std::any& val);
    static bool removeSceneDataExtend(const std::string& key);
    /// The text of a stored value as the platform writes it ("True"/"False" for truth values).
    static std::string textOf(const std::any& v);
    /// Decimal int32 text; throws std::invalid_argument.
    static int32_t parseInt32(const std::string& text);
    /// "true"/"false" in any letter case; throws std::invalid_argument.
    static bool parseBool(const std::string& text);

    // ---- Named fields of SceneData -------------------------------------------------------------
    static std::string MACAddress();
    static void setMACAddress(const Text& v);
    static std::string PhoneModel();
    static void setPhoneModel(const Text& v);
    static std::string SystemVersion();
    static void setSystemVersion(const Text& v);
    static int32_t AvailMemory();
    static void setAvailMemory(int32_t v);
    /// A stored value below 1 reads as the engine's system memory size.
    static int32_t TotalMemory();
    static void setTotalMemory(int32_t v);
    static std::string CustomDevice();
    static void setCustomDevice(const Text& v);
    static std::string OpenGL();
    static void setOpenGL(const Text& v);
    static std::string Paltform();
    static void setPaltform(const Text& v);
    /// The channel id; unset or empty reads as the market number.
    static std::string ChannelID();
    static void setChannelID(const Text& v);
    static std::string Imei();
    static void setImei(const Text& v);
    static std::string Idfa();
    static void setIdfa(const Text& v);
    /// Stored in lower case; null stores "null".
    static std::string NetState();
    static void setNetState(const Text& v);
    static std::string ip();
    static void setIp(const Text& v);
    static Text sdkConfigVersion();
    static void setSdkConfigVersion(const Text& v);
    static std::string SDKPaltform();
    static void setSDKPaltform(const Text& v);
    static bool IsPackageAll();
    static void setIsPackageAll(bool v);

    // ---- Values of the extension map -----------------------------------------------------------
    static std::string sdkUid();
    static void setSdkUid(const Text& v);
    static int32_t group_id();
    static void setGroup_id(int32_t v);
    /// "0" when absent.
    static std::string sub_channel_id();
    static void setSub_channel_id(const Text& v);
    static std::string brand();
    static void setBrand(const Text& v);
    static std::string device_model();
    static void setDevice_model(const Text& v);
    static std::string os_version();
    static void setOs_version(const Text& v);
    static std::string udid();
    static void setUdid(const Text& v);
    static std::string udid_random();
    static void setUdid_random(const Text& v);
    static std::string oaid();
    static void setOaid(const Text& v);
    static std::string caid();
    static void setCaid(const Text& v);
    static std::string android_id();
    static void setAndroid_id(const Text& v);
    static std::string app_channel();
    static void setApp_channel(const Text& v);
    static std::string app_version();
    static void setApp_version(const Text& v);
    static bool is_emulator();
    static void setIs_emulator(bool v);
    static int32_t timezone_offset();
    static void setTimezone_offset(int32_t v);
    static std::string appkey();
    static void setAppkey(const Text& v);
    /// Storing a tag fills it into the channel report urls stored before it.
    static std::string game_tag();
    static void setGame_tag(const Text& v);
    /// Channel report urls: "game_tag" in them becomes the URL-encoded tag once both are known.
    static Text channelActivationPhpPostUrl();
    static void setChannelActivationPhpPostUrl(const Text& v);
    static Text channelPhpPostUrl();
    static void setChannelPhpPostUrl(const Text& v);
    /// The channel reports' signing key; never logged.
    static Text channelPhpMd5Key();
    static void setChannelPhpMd5Key(const Text& v);

    // ---- Derived ------------------------------------------------------------------------------------
    static bool isWifi();
    /// The SDK platform name is empty or "nosdk".
    static bool IsNoSdk();
    /// The SDK platform name, with "_" and the market when the market is not 0.
    static std::string GetPackageName();
    /// The raw channel id as int32 (null gives 0); throws for a text that is not decimal.
    static int32_t parentMarket();
};
