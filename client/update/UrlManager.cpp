#include "update/UrlManager.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "core/GlobalVar.h"
#include "core/LogManager.h"
#include "engine/Application.h"
#include "engine/Singletons.h"
#include "engine/Time.h"
#include "platform/SDKInfo.h"
#include "script/LanUtil.h"
#include "update/AESClass.h"
#include "update/AutoUpdateManager.h"
#include "update/PhpDefineData.h"
#include "update/RC4Crypto.h"
#include "update/SceneData.h"
#include "update/ServerConfig.h"
#include "update/StringEncrypt.h"
#include "update/UnpackFileManager.h"

namespace {
constexpr size_t kShownPathChars = 200;
constexpr int64_t kTicksAtUnixEpoch = 621355968000000000LL;

// The calendar time in 100 ns ticks since 0001-01-01.
int64_t clockTicks() { return kTicksAtUnixEpoch + engine::Time::unixNanos() / 100; }

// `prefix` and the clock ticks. Appended rather than "prefix" + text: GCC 12 at -O3 reads
// that insertion at the front as an overlapping copy (-Wrestrict).
std::string tickStamp(const char* prefix) {
    std::string out(prefix);
    out += std::to_string(clockTicks());
    return out;
}

enum Endpoint { E_CALLBACK, E_LOGIN, E_SERVERS, E_STATE, E_RECOM, E_MESSAGE, E_REGISTER, E_REPORT, E_CENTER, E_COUNT };

struct UrlState {
    int32_t httpVersionType = 1;
    std::string versionTimestamp = tickStamp("?a=");
    std::string serverResourcesPath;
    std::string serverResourcesRootPath;
    std::string fixHttp = "http://";
    std::string fixIphone = "/Raw/muResources";
    std::string fixResname = "muResources";
    std::optional<std::string> endpoints[E_COUNT];
    bool isEncrypt = false;
    int32_t encryptType = -1;
    std::string resKeyText;
    std::string resKey;
    std::optional<std::string> resourcesRootPath;
    std::optional<std::string> localResourcePath;
    std::optional<std::string> webglDataPath;
};
UrlState& st() { return engine::Singletons::get<UrlState>(); }

std::string endpoint(Endpoint e, const char* suffix) {
    auto& slot = st().endpoints[e];
    if (!slot) slot = LanUtil::StringProfile2(st().fixHttp, SceneData::get().center_server, suffix);
    return *slot;
}

std::string cutBeforeLastSlash(const std::string& s) {
    size_t p = s.rfind('/');
    return p == std::string::npos ? s : s.substr(0, p);
}

bool sameMd5(const AutoUpdateVo& a, const AutoUpdateVo& b) { return a.hasMd5() && b.hasMd5() && *a.md5() == *b.md5(); }

// The name joined into a relative path, or the empty text when the result is unsafe.
std::string checked(std::string path) { return UrlManager::isSafeResPath(path) ? path : std::string(); }
}  // namespace

// ---- Safety ---------------------------------------------------------------------------

const char* UrlManager::resPathProblem(std::string_view path) {
    if (path.empty()) return "empty path";
    if (path.find('\\') != std::string_view::npos) return "backslash";
    if (path.find('\0') != std::string_view::npos) return "NUL character";
    if (path.find(':') != std::string_view::npos) return "absolute path (scheme or drive)";
    if (path.size() >= 2 && path[0] == '/' && path[1] == '/') return "absolute path (doubled leading slash)";
    if (path.front() == '~') return "absolute path (home folder)";
    for (size_t start = 0; start <= path.size();) {
        size_t slash = path.find('/', start);
        std::string_view seg = path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (seg == "..") return "parent folder (..)";
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return nullptr;
}

bool UrlManager::isSafeResPath(std::string_view path) {
    const char* why = resPathProblem(path);
    if (!why) return true;
    LogManager::LogError(std::string("refused resource path (") + why + "): " +
                             std::string(path.substr(0, kShownPathChars)),
                         false);
    return false;
}

// ---- Values ---------------------------------------------------------------------------

std::string& UrlManager::FIX_HTTP() { return st().fixHttp; }
std::string& UrlManager::FIX_IPHONE() { return st().fixIphone; }
std::string& UrlManager::FIX_RESNAME() { return st().fixResname; }
int32_t& UrlManager::httpVersionType() { return st().httpVersionType; }
std::string& UrlManager::versionTimestamp() { return st().versionTimestamp; }
std::optional<std::string>& UrlManager::webglDataPath() { return st().webglDataPath; }
bool UrlManager::isEncrypt() { return st().isEncrypt; }
void UrlManager::setIsEncrypt(bool on) { st().isEncrypt = on; }

// ---- Roots ----------------------------------------------------------------------------

std::string UrlManager::getRootUrl() {
    auto& s = st();
    if (s.serverResourcesRootPath.empty())
        s.serverResourcesRootPath = LanUtil::StringProfile2(s.fixHttp, SceneData::get().cdn_server, FIX_RESOURCE);
    return s.serverResourcesRootPath;
}

std::string UrlManager::getUrl() {
    auto& s = st();
    if (s.serverResourcesPath.empty()) {
        std::string folder = serverRootPath();
        s.serverResourcesPath = LanUtil::StringProfile2(s.fixHttp, SceneData::get().cdn_server, folder, FIX_RESOURCE);
        LogManager::Log(TextValue(LanUtil::StringProfile2("serverResourcesPath = ", s.serverResourcesPath, " serverRootPath = ", folder)));
    }
    return s.serverResourcesPath;
}

std::string UrlManager::getSingleSerUrl() {
    return LanUtil::StringProfile2(st().fixHttp, SceneData::get().cdn_server, ServerConfig::serverResRoot(),
                                   FIX_RESOURCE);
}

std::string UrlManager::ResourcesRootPath() {
    auto& p = st().resourcesRootPath;
    if (!p) p = LanUtil::StringProfile2(engine::Application::persistentDataPath(), FIX_RESOURCE);
    return *p;
}

std::string UrlManager::getSingleSerRootPath(const std::string& path) {
    return LanUtil::StringProfile2(engine::Application::persistentDataPath(), FIX_SINGLESER_RESOURCE, path);
}

std::string UrlManager::appDataPath() { return engine::Application::streamingAssetsPath(); }

std::string UrlManager::GetInlayFilePath(const std::string& path) {
    return LanUtil::StringProfile2(FIX_ANDROID_P, appDataPath(), FIX_ANDROID_S, path);
}

std::string UrlManager::GetServerFilePath(const std::string& path) { return LanUtil::StringProfile2(getUrl(), path); }

std::string UrlManager::GetSingleServerFilePath(const std::string& path) {
    return LanUtil::StringProfile2(getSingleSerUrl(), path);
}

std::string UrlManager::GetServerRootFilePath(const std::string& path) {
    return LanUtil::StringProfile2(getRootUrl(), path);
}

std::string UrlManager::getLocalResourcePath() {
    auto& p = st().localResourcePath;
    if (!p) p = LanUtil::StringProfile2(cutBeforeLastSlash(cutBeforeLastSlash(appDataPath())), FIX_RESOURCE);
    return *p;
}

std::string UrlManager::serverRootPath() { return SceneData::get().serverRootPath.value_or(std::string()); }

void UrlManager::setServerRootPath(const std::optional<std::string>& p) {
    SceneData::get().serverRootPath = p;
    resetServerResourcesPath();
}

bool UrlManager::bInitRootPath() { return SceneData::get().serverRootPath.has_value(); }

void UrlManager::resetServerResourcesPath() { st().serverResourcesPath.clear(); }

bool UrlManager::serverRes() { return SceneData::get().isMiniPackage; }

// ---- Resolution -----------------------------------------------------------------------

UrlStruct UrlManager::GetRealResourcesRootPath(const std::string& fileName, bool isInlayPath) {
    int32_t type = fileName.empty() ? (isInlayPath ? 0 : 1) : isNewestFileInInlay(fileName);
    return getResByType(fileName, type);
}

UrlStruct UrlManager::getResByType(const std::string& fileName, int32_t loadType) {
    UrlStruct u;
    u.basePath = fileName;
    std::string root;
    if (SceneData::get().isMiniPackage) {
        loadType = 3;
        root = getUrl();
    } else {
        switch (loadType) {
            case 0: root = LanUtil::StringProfile2(FIX_ANDROID_P, appDataPath(), FIX_ANDROID); break;
            case 2:
                root = LanUtil::StringProfile2(FIX_FILE_PATH, engine::Application::persistentDataPath(),
                                               FIX_SINGLESER_RESOURCE);
                break;
            case 3: root = getUrl(); break;
            case 4: root = getSingleSerUrl(); break;
            default:
                root = LanUtil::StringProfile2(FIX_FILE_PATH, engine::Application::persistentDataPath(), FIX_RESOURCE);
                break;
        }
    }
    u.type = loadType;
    if (!fileName.empty() && !isSafeResPath(fileName)) return u;
    u.rsUrl = LanUtil::StringProfile2(root, fileName);
    return u;
}

int32_t UrlManager::isNewestFileInInlay(const std::string& url) {
    auto* m = AutoUpdateManager::getInstance();
    const AutoUpdateVo& P = *m->getInlayFileVo(url);
    const AutoUpdateVo& L = *m->getLocalFileVo(url);
    const AutoUpdateVo& S = *m->getLocalSingleSerFileVo(url);
    const AutoUpdateVo& W = *m->getWebFileVo(url);
    const AutoUpdateVo& WS = *m->getWebSingleSerFileVo(url);
    const int64_t vP = m->inlayResVersion, vL = m->localResVersion, vS = m->localSingleSerResVersion;
    const int64_t vW = m->webResVersion, vWS = m->webSingleSerResVersion;

    if (P.hasMd5() && PhpDefineData::bTishenServer()) return 0;
    if (!m->fileVersionLoaded) {
        if (!m->bInitInlayAndLocalFileList) return 0;
        if (!P.hasMd5()) return L.hasMd5() ? 1 : 3;
        if (vL < vP) return 0;
        return (!L.hasMd5() || sameMd5(L, P)) ? 0 : 1;
    }
    const int64_t M = std::max({vP, vL, vW});
    const int64_t N = std::max(vS, vWS);

    if (!P.hasMd5() && !L.hasMd5()) {
        if (!S.hasMd5()) {
            std::string resRoot = ServerConfig::serverResRoot().value_or(std::string());
            return (!resRoot.empty() && resRoot != serverRootPath() && vW < vWS) ? 4 : 3;
        }
        // The single-server copy is the newest only while the game server's list names no
        // other md5 for the path; a copy it replaced is answered as an older one.
        if (vS >= vW && vS >= vWS && (!WS.hasMd5() || sameMd5(WS, S))) return 2;
        return vW < vWS ? 4 : 3;
    }

    int32_t r;
    const AutoUpdateVo* c;
    if (M == vL && L.hasMd5()) {
        if (!W.hasMd5() || sameMd5(W, L)) {
            r = 1, c = &L;
        } else {
            r = 3, c = &W;
        }
    } else if (M == vP) {
        if (P.hasMd5()) {
            if (sameMd5(L, P)) {
                r = 1, c = &L;
            } else {
                r = 0, c = &P;
            }
        } else if (sameMd5(L, W)) {
            r = 1, c = &L;
        } else {
            r = 3, c = &W;
        }
    } else if (sameMd5(P, W)) {
        r = 0, c = &P;
    } else if (sameMd5(L, W)) {
        r = 1, c = &L;
    } else {
        r = 3, c = &W;
    }

    if (N < 1) return r;
    if (vS >= vWS && S.hasMd5()) {
        if (WS.hasMd5() && !sameMd5(WS, S)) return vWS > M ? 4 : r;
        if (N >= M) return 2;
        return (r == 3 && sameMd5(*c, S)) ? 2 : r;
    }
    if (vS <= vWS && WS.hasMd5()) {
        if (sameMd5(S, WS)) {
            if (N >= M) return 2;
            return (r == 3 && sameMd5(*c, S)) ? 2 : 4;
        }
        if (N <= M) return r;
        return (r == 3 || !sameMd5(*c, WS)) ? 4 : r;
    }
    if (!c->hasMd5() && !S.hasMd5() && !WS.hasMd5()) return M < N ? 4 : 2;
    return r;
}

// ---- Relative paths -------------------------------------------------------------------

std::optional<std::string> UrlManager::fixFileSuffix(const std::optional<std::string>& path) {
    if (!path) return std::nullopt;
    return fixFileSuffix(*path);
}

std::string UrlManager::fixFileSuffix(const std::string& path) {
    if (path.empty()) return path;
    return LanUtil::StringProfile2(path, FIX_ANDROID_END);
}

std::string UrlManager::getLuaPath(const std::string& name) {
    const char* suffix = GlobalVar::luaDecodeType() == 2 ? ".data" : ".ab";
    return checked(LanUtil::StringProfile2("/lua/", name, suffix));
}

std::string UrlManager::GetConfigPath(const std::string& name) {
    const char* suffix = SceneData::get().isConfigUnPack ? ".lua" : ".ab";
    return checked(LanUtil::StringProfile2(FIX_CONFIGS, FIX_SLANT, name, suffix));
}

std::string UrlManager::GetAudioPath(const std::string& id) {
    return checked(LanUtil::StringProfile2(FIX_AUDIO, FIX_SLANT, id, FIX_ANDROID_END));
}

std::string UrlManager::GetImagesPath(const std::string& path) {
    return checked(LanUtil::StringProfile2(FIX_IMAGES, FIX_SLANT, path));
}

std::string UrlManager::ModelPath(const std::string& path, const std::string& floder) {
    return checked(LanUtil::StringProfile2(floder, FIX_SLANT, path, FIX_ANDROID_END));
}

// ---- Endpoints ------------------------------------------------------------------------

std::string UrlManager::prefixRequestStr() { return endpoint(E_CALLBACK, suffixStr); }
std::string UrlManager::prefixRequestLoginStr() { return endpoint(E_LOGIN, suffixLoginStr); }
std::string UrlManager::prefixRequestServersStr() { return endpoint(E_SERVERS, suffixServersStr); }
std::string UrlManager::prefixRequestStateStr() { return endpoint(E_STATE, suffixStateStr); }
std::string UrlManager::prefixRequestRecomStr() { return endpoint(E_RECOM, suffixRecomStr); }
std::string UrlManager::messageRequestLoginStr() { return endpoint(E_MESSAGE, messageLoginStr); }
std::string UrlManager::prefixRequestRegisterStr() { return endpoint(E_REGISTER, suffixRegisterStr); }
std::string UrlManager::prefixRequestReportUrl() { return endpoint(E_REPORT, suffixReport); }
std::string UrlManager::prefixRequestCenterStr() { return endpoint(E_CENTER, suffixCenterStr); }

std::string UrlManager::getNewTime() { return tickStamp("?"); }

// ---- Channel root ---------------------------------------------------------------------

void UrlManager::initResPath(const std::string& resPathStr) {
    const std::string channelId = SDKInfo::ChannelID();
    if (resPathStr.empty() || channelId.empty()) return;
    const std::string subSign = ServerConfig::subPackageSign();
    const bool hasSign = subSign != channelId;
    std::string_view text(resPathStr);
    for (size_t start = 0; start <= text.size();) {
        size_t nl = text.find('\n', start);
        std::string_view line = text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        start = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty()) continue;
        size_t c1 = line.find(',');
        if (c1 == std::string_view::npos) continue;
        std::string_view first = line.substr(0, c1);
        std::string_view second = line.substr(c1 + 1);
        second = second.substr(0, second.find(','));
        if (second == "0") continue;
        const bool signLine = hasSign && first == subSign;
        if (!signLine && first != channelId) continue;
        std::string folder = LanUtil::StringProfile2(FIX_SLANT, second);
        if (!isSafeResPath(folder)) continue;
        setServerRootPath(folder);
        LogManager::Log(TextValue("UrlManager.serverRootPath = " + folder));
        if (signLine || !hasSign) return;
    }
}

// ---- Resource key ---------------------------------------------------------------------

void UrlManager::ReadResKey() {
    std::string path = LanUtil::StringProfile2(engine::Application::streamingAssetsPath(), FIX_SLANT, RES_KEY_FILE);
    std::ifstream in(path, std::ios::binary);
    if (!in) return;
    std::stringstream buf;
    buf << in.rdbuf();
    std::string text = buf.str();
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    try {
        setResKey(text);
    } catch (const std::exception&) {
        LogManager::LogError("UrlManager: the resource key's type is not a number", false);
    }
}

const std::string& UrlManager::resKey() { return st().resKeyText; }

int32_t UrlManager::encryptType() { return st().encryptType; }

void UrlManager::setResKey(const std::string& value) {
    auto& s = st();
    s.resKeyText = value;
    s.isEncrypt = !value.empty();
    if (!s.isEncrypt) return;
    size_t colon = value.find(':');
    if (colon == std::string::npos) {
        s.resKey = value;
        return;
    }
    std::string_view type = std::string_view(value).substr(0, colon);
    std::string_view key = std::string_view(value).substr(colon + 1);
    key = key.substr(0, key.find(':'));
    int32_t t = 0;
    auto r = std::from_chars(type.data(), type.data() + type.size(), t);
    if (type.empty() || r.ec != std::errc() || r.ptr != type.data() + type.size())
        throw std::invalid_argument("resource key type is not an integer");
    s.encryptType = t;
    s.resKey = std::string(key);
}

std::optional<std::vector<uint8_t>> UrlManager::ResDecryptEx(std::span<const uint8_t> data, const std::string& filePath) {
    auto& s = st();
    if (!s.isEncrypt) return std::vector<uint8_t>(data.begin(), data.end());
    switch (s.encryptType) {
        case 1: return RC4Crypto::RC4().DecryptEx(data, s.resKey);
        case 2: return AESClass::AesDecrypt(data, s.resKey, CipherMode::ECB, PaddingMode::PKCS7);
        case 3: {
            auto plain = RC4Crypto::RC4().DecryptEx(data, s.resKey);
            if (!plain) return plain;
            auto rec = UnpackFileManager::getInlayFileDecryptStruct(filePath);
            if (!rec) return plain;
            const int64_t len = rec->insertLen, idx = rec->insertIdx;
            const int64_t size = static_cast<int64_t>(plain->size());
            if (len < 0 || idx < 1 || idx - 1 + len > size) {
                LogManager::LogError("UrlManager: filler record outside the file, kept whole: " + filePath, false);
                return plain;
            }
            plain->erase(plain->begin() + (idx - 1), plain->begin() + (idx - 1 + len));
            return plain;
        }
        default: return std::vector<uint8_t>(data.begin(), data.end());
    }
}

std::optional<std::vector<uint8_t>> UrlManager::ResEncryptEx(std::span<const uint8_t> data) {
    auto& s = st();
    if (!s.isEncrypt) return std::vector<uint8_t>(data.begin(), data.end());
    return RC4Crypto::RC4().EncryptEx(data, s.resKey);
}

std::string UrlManager::ResEncrypt(const std::string& text) {
    auto& s = st();
    if (!s.isEncrypt) return text;
    return RC4Crypto::ConvertStringToHex(StringEncrypt::Encrypt(text, s.resKey), std::nullopt);
}

std::string UrlManager::ResDecrypt(const std::string& text) {
    auto& s = st();
    if (!s.isEncrypt) return text;
    return StringEncrypt::Decrypt(RC4Crypto::ConvertHexToString(text, std::nullopt), s.resKey);
}
