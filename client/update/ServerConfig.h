#pragma once
// The facade over the server, channel and package values.
#include <optional>
#include <string>

class ServerConfig {
public:
    struct Values {
        std::string inlayFileListStr;
        std::string localFileListStr;
        std::optional<std::string> buglyAppId;
        bool bShowZhuzuoInfo = false;
        bool isSecret = false;
        std::optional<std::string> protocolUrl;
        std::optional<std::string> privacyUrl;
        int configLiuhaiHight = 0;
        int configBottomHight = 0;
        int resetCount = 0;
    };
    static Values& values();
    /// Completes the CDN and center addresses with the channel and the fixed HTTP prefix,
    /// then clears the prefix.
    static void resetServer();
    /// Crash reporting is on when an application id is set and review-server mode is off.
    static bool bOpenBugly();
};
