#pragma once
// The facade over the server, channel, package, login and device values: a few values of
// its own, properties that forward to SceneData, the local-test defaults and the
// finishing of the server addresses.
//
// Plain properties are references to the stored value (get and set with no other effect);
// the properties with behaviour are getter/setter pairs. `values()` holds the own fields.
#include <cstdint>
#include <optional>
#include <string>

class ServerConfig {
public:
    struct Values {
        Values();
        /// Forwarded to SceneData's fields of the same names.
        std::string& inlayFileListStr;
        std::string& localFileListStr;

        std::optional<std::string> luaPath;
        bool isLuaPack = false;
        int32_t serverId = -1;
        std::string serverName = "1区";
        std::string real_server_name = "1区";
        bool bShowZhuzuoInfo = false;
        bool isSecret = false;
        std::optional<std::string> protocolUrl;
        std::optional<std::string> privacyUrl;
        std::optional<std::string> gatewayIP;
        int32_t gatewayPort = 0;
        int32_t serverProxyPort = 0;
        /// Notch heights in pixels (the stores behind the properties of the same names).
        int32_t _sdkLiuhaiHight = 0;
        int32_t configLiuhaiHight = 0;
        int32_t configBottomHight = 0;
        std::optional<std::string> _subPackageSign;
        std::optional<std::string> _serverResRoot;
        /// App id of the crash-report SDK.
        std::optional<std::string> buglyAppId;
    };
    static Values& values();

    // Forwarded to SceneData.
    static std::string& center_server();
    static std::string& cdn_server();
    static std::optional<std::string>& single_server();
    static int32_t& single_port();
    static std::optional<std::string>& single_chatServer();
    static int32_t& single_chatPort();
    static std::string& userID();
    static std::string& sId();
    static std::string& key();
    static std::string& time();
    static std::string& flag();
    static std::optional<std::string>& ip();
    static int32_t& isp();
    static std::string& shEndTStamp();
    static std::string& sign();
    static std::string& paltform();
    static std::string& sdkPaltform();
    static std::string& channel();
    static int32_t& market();
    static std::string& inlayFileListStr();
    static std::string& localFileListStr();

    // Own fields.
    static std::optional<std::string>& buglyAppId();
    /// CDN root folder of the chosen game server ("" or "/name"; null until set).
    static std::optional<std::string>& serverResRoot();

    /// The platform's channel id when not empty, else the market number as text.
    static std::string ChannelID();
    static void setChannelID(const std::optional<std::string>& value);
    /// Off in review-server mode, else on exactly when an app id is set.
    static bool bOpenBugly();
    static int32_t sdkLiuhaiHight();
    static int32_t configLiuhaiHight();
    static int32_t configBottomHight();
    /// Store and log the height; any value but 0 makes the window manager fit the screen again.
    static void setSdkLiuhaiHight(int32_t value);
    static void setConfigLiuhaiHight(int32_t value);
    static void setConfigBottomHight(int32_t value);
    /// The sub-package sign: computed once (SceneData's sign, else the channel id, else the
    /// market number) unless set.
    static std::string subPackageSign();
    /// The channel id followed by "_key_value" for each member of a JSON object text
    /// (nothing more for "", "0" or a text that is no JSON object).
    static void setSubPackageSign(const std::optional<std::string>& value);
    static int64_t webAppVersion() { return 0; }
    static std::string device();
    static std::string sysModel();
    static std::string sysVersion();
    static std::string mac();
    /// The engine's name of the graphics device.
    static std::string graphicsDeviceName();

    /// Defaults for running without a packaging configuration; the local-test addresses
    /// and login key come from the app package's settings.
    static void initLocalTest();
    /// Fills "{1}" of both addresses with the channel id, then, once, prefixes addresses
    /// without a scheme with FIX_HTTP and clears FIX_HTTP.
    static void resetServer();
};
