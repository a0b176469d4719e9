#pragma once
// Builds resource paths and urls. Only the path builders start-up needs are here; the
// source rules and the web endpoints arrive with the resource-path work.
#include <optional>
#include <string>

class UrlManager {
public:
    /// The path with ".ab" appended when it is non-empty (no test for a suffix present).
    static std::optional<std::string> fixFileSuffix(const std::optional<std::string>& path);
    static std::string fixFileSuffix(const std::string& path);
    /// "/audio" + "/" + id + ".ab".
    static std::string GetAudioPath(const std::string& id);
    /// "/images" + "/" + path.
    static std::string GetImagesPath(const std::string& path);
    /// The root url of the current resources followed by the path.
    static std::string GetServerRootFilePath(const std::string& path);
    /// The server root path below the CDN root ("" for null).
    static std::string serverRootPath();
    static void setServerRootPath(const std::optional<std::string>& p);
    static void resetServerResourcesPath();
    /// Reads lines "channel-or-sign,root" and sets the server root path to "/" + root.
    static void initResPath(const std::string& resPathStr);
    /// The report endpoint: the fixed HTTP prefix, the center server and "/connector/client".
    static std::string prefixRequestReportUrl();
    /// The fixed HTTP prefix.
    static std::string& FIX_HTTP();
};
