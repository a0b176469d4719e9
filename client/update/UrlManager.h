#pragma once
// Builds resource paths and urls. Only the path builders start-up needs are here; the
// source rules and the web endpoints arrive with the resource-path work.
#include <cstdint>
#include <optional>
#include <string>

#include "update/UrlStruct.h"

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

    static constexpr const char* resName = "muResources";
    /// The CDN resource root: FIX_HTTP + cdn_server + serverRootPath + "/muResources".
    static std::string getUrl();
    /// The CDN root of the chosen game server: FIX_HTTP + cdn_server + serverResRoot + "/muResources".
    static std::string getSingleSerUrl();
    /// The local folder as a file path: persistent data folder + "/muResources".
    static std::string ResourcesRootPath();
    /// Persistent data folder + "/singleServer" + path.
    static std::string getSingleSerRootPath(const std::string& path);
    /// The installed package file the app package urls name.
    static std::string appDataPath();
    /// The source of the newest copy, then getResByType.
    static UrlStruct GetRealResourcesRootPath(const std::string& fileName, bool isInlayPath);
    /// The url of the path in source `loadType` (0 package, 1 local, 2 local single-server, 3 CDN, 4 CDN single-server).
    static UrlStruct getResByType(const std::string& fileName, int32_t loadType);
    /// The source holding the newest copy: the package until the package and local lists have
    /// been read, the CDN afterwards (no list entries are known here).
    static int32_t isNewestFileInInlay(const std::string& url);
    /// "?" + the clock's ticks (100 ns units).
    static std::string getNewTime();
};
