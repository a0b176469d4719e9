#pragma once
// The settings file of the app package: values agreed with servers and tools (cipher keys,
// local-test addresses) that the code never holds itself.
//
// The file is "settings.json" in the app package folder, one JSON object whose members are
// named "<Class>.<field>" with text values. It is read once, on first use (start-up), and
// kept; a missing or damaged file is logged and gives no values, so every reader sees the
// absent key as missing and fails its operation cleanly. Values are never logged.
#include <optional>
#include <string>

class AppSettings {
public:
    static constexpr const char* FILE_NAME = "settings.json";
    static constexpr const char* MYENCDEC_KEY = "MyEncDec.key";
    static constexpr const char* LOCALTEST_CENTER_SERVER = "ServerConfig.localTestCenterServer";
    static constexpr const char* LOCALTEST_CDN_SERVER = "ServerConfig.localTestCdnServer";
    static constexpr const char* LOCALTEST_IP = "ServerConfig.localTestIp";
    static constexpr const char* LOCALTEST_KEY = "ServerConfig.localTestKey";
    /// The key of the image uploads' signature, shared with the web server.
    static constexpr const char* UPLOAD_SIGN_KEY = "UploadManager.signKey";
    /// Background download time-outs: connect seconds, and too slow below the bytes per
    /// second over the seconds.
    static constexpr const char* DOWNLOAD_CONNECT_TIMEOUT = "HttpHelper.connectTimeoutSeconds";
    static constexpr const char* DOWNLOAD_LOW_SPEED_BYTES = "HttpHelper.lowSpeedBytes";
    static constexpr const char* DOWNLOAD_LOW_SPEED_SECONDS = "HttpHelper.lowSpeedSeconds";

    /// Reads the file from the app package folder now (again), replacing the values held.
    static void load();
    /// The text value of a key; none when the file or the key is missing or not a text.
    static std::optional<std::string> getString(const std::string& key);
    /// The value of a key, or the empty text.
    static std::string getStringOrEmpty(const std::string& key);
    /// The file was found and parsed.
    static bool loaded();
};
