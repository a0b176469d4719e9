#pragma once
// Where a resource is and how to reach it: the five sources and their root urls, the
// newest-copy decision over the update controller's lists, the relative paths of the
// common resource kinds, the web-server endpoints, the CDN root folder of the channel,
// and the resource key with its decryption.
//
// Resource paths that come from outside (file lists, the catalogue, scripts,
// configuration) pass isSafeResPath before they are joined to a root: no "..", no
// backslash, no scheme, drive or doubled leading slash, so no path leaves its root.
// Roots, endpoints and paths are joined with LanUtil::StringProfile2.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "update/UrlStruct.h"

class UrlManager {
public:
    static constexpr const char* resName = "muResources";
    static constexpr const char* FIX_RESOURCE = "/muResources";
    static constexpr const char* FIX_SINGLESER_RESOURCE = "/singleServer";
    static constexpr const char* FIX_SLANT = "/";
    static constexpr const char* FIX_FILE_PATH = "file://";
    static constexpr const char* FIX_ANDROID_P = "jar:file://";
    static constexpr const char* FIX_ANDROID_S = "!/assets/";
    static constexpr const char* FIX_ANDROID = "!/assets/muResources";
    static constexpr const char* FIX_ANDROID_END = ".ab";
    static constexpr const char* PACK_FILE_NAME = "gameInfo.os";
    static constexpr const char* FIX_CONFIGS = "/configs";
    static constexpr const char* FIX_AUDIO = "/audio";
    static constexpr const char* FIX_IMAGES = "/images";
    static constexpr const char* suffixStr = "/single/callback";
    static constexpr const char* suffixLoginStr = "/single/login";
    static constexpr const char* suffixServersStr = "/single/servers";
    static constexpr const char* suffixStateStr = "/single/state";
    static constexpr const char* suffixRecomStr = "/single/recom";
    static constexpr const char* messageLoginStr = "/single/message";
    static constexpr const char* suffixRegisterStr = "/single/register";
    static constexpr const char* suffixReport = "/connector/client";
    static constexpr const char* suffixCenterStr = "/qeld/center/single.php";
    /// The app package's text resource holding the resource key.
    static constexpr const char* RES_KEY_FILE = "resKey.txt";

    // ---- Safety of outside paths -------------------------------------------------------
    /// Why a resource path would leave its root, or null when it is safe. Empty is unsafe.
    static const char* resPathProblem(std::string_view path);
    /// resPathProblem is null; a refusal is logged.
    static bool isSafeResPath(std::string_view path);

    // ---- Values ------------------------------------------------------------------------
    /// The scheme prefix put before server addresses ("http://" until resetServer).
    static std::string& FIX_HTTP();
    static std::string& FIX_IPHONE();
    static std::string& FIX_RESNAME();
    /// 1 appends "?a=" + md5 to download urls, 2 versionTimestamp, anything else nothing.
    static int32_t& httpVersionType();
    static std::string& versionTimestamp();
    static std::optional<std::string>& webglDataPath();
    static bool isEncrypt();
    static void setIsEncrypt(bool on);

    // ---- Roots -------------------------------------------------------------------------
    /// FIX_HTTP + cdn_server + "/muResources"; cached for the process.
    static std::string getRootUrl();
    /// FIX_HTTP + cdn_server + serverRootPath + "/muResources"; cached until resetServerResourcesPath.
    static std::string getUrl();
    /// FIX_HTTP + cdn_server + serverResRoot + "/muResources"; built every call.
    static std::string getSingleSerUrl();
    /// Persistent data folder + "/muResources"; cached.
    static std::string ResourcesRootPath();
    /// Persistent data folder + "/singleServer" + path.
    static std::string getSingleSerRootPath(const std::string& path);
    /// "jar:file://" + the app's data path + "!/assets/" + path.
    static std::string GetInlayFilePath(const std::string& path);
    static std::string GetServerFilePath(const std::string& path);
    static std::string GetSingleServerFilePath(const std::string& path);
    static std::string GetServerRootFilePath(const std::string& path);
    /// The app's data path cut twice before its last "/", + "/muResources"; cached.
    static std::string getLocalResourcePath();
    /// The installed package's path (the app package folder on this platform).
    static std::string appDataPath();
    /// The CDN root folder of the current resources ("" for null).
    static std::string serverRootPath();
    /// Stores the folder and forgets the getUrl cache.
    static void setServerRootPath(const std::optional<std::string>& p);
    static bool bInitRootPath();
    static void resetServerResourcesPath();
    static bool serverRes();
    static void initLocalResPath() {}

    // ---- Resolution --------------------------------------------------------------------
    /// The source holding the newest copy of the path, then its url; an empty name gives
    /// the package root (isInlayPath) or the local root.
    static UrlStruct GetRealResourcesRootPath(const std::string& fileName, bool isInlayPath);
    /// The url of the path in a source (always the CDN in a mini package; 1 and unknown
    /// types the local folder, the type kept). An unsafe path gives an empty rsUrl.
    static UrlStruct getResByType(const std::string& fileName, int32_t loadType);
    /// The source type (0-4) holding the newest copy of the path.
    static int32_t isNewestFileInInlay(const std::string& url);

    // ---- Relative paths (unsafe names give the empty text) ------------------------------
    static std::optional<std::string> fixFileSuffix(const std::optional<std::string>& path);
    /// The path with ".ab" appended when it is non-empty (no test for a suffix present).
    static std::string fixFileSuffix(const std::string& path);
    static std::string getLuaPath(const std::string& name);
    static std::string GetConfigPath(const std::string& name);
    /// "/audio" + "/" + id + ".ab".
    static std::string GetAudioPath(const std::string& id);
    /// "/images" + "/" + path.
    static std::string GetImagesPath(const std::string& path);
    static std::string ModelPath(const std::string& path, const std::string& floder);

    // ---- Endpoints (FIX_HTTP + center_server + suffix, cached for the process) ----------
    static std::string prefixRequestStr();
    static std::string prefixRequestLoginStr();
    static std::string prefixRequestServersStr();
    static std::string prefixRequestStateStr();
    static std::string prefixRequestRecomStr();
    static std::string messageRequestLoginStr();
    static std::string prefixRequestRegisterStr();
    static std::string prefixRequestReportUrl();
    static std::string prefixRequestCenterStr();
    /// "?" + the clock's ticks (100-nanosecond units).
    static std::string getNewTime();

    /// Sets the CDN root folder from the lines "channel-or-sign,folder" of "/res_path.txt".
    static void initResPath(const std::string& resPathStr);

    // ---- Resource key ------------------------------------------------------------------
    /// Reads the app package's resource key text, when there is one. Never logged.
    static void ReadResKey();
    static const std::string& resKey();
    /// "type:key" turns encryption on with that type; "" turns it off. Throws
    /// std::invalid_argument when the type is not an integer.
    static void setResKey(const std::string& value);
    static int32_t encryptType();
    /// The data decrypted by the key's type (1 RC4, 2 AES ECB/PKCS7, 3 RC4 then filler
    /// removal); unchanged when not encrypted or of another type; none when decryption fails.
    static std::optional<std::vector<uint8_t>> ResDecryptEx(std::span<const uint8_t> data, const std::string& filePath);
    static std::optional<std::vector<uint8_t>> ResEncryptEx(std::span<const uint8_t> data);
    /// Triple-DES text cipher with the key, carried as hex; the text itself when not encrypted.
    static std::string ResEncrypt(const std::string& text);
    static std::string ResDecrypt(const std::string& text);
    static bool isEncryptUrl(const std::string& /*url*/) { return false; }
};
