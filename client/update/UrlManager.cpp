#include "update/UrlManager.h"

#include <chrono>
#include <sstream>

#include "core/LogManager.h"
#include "engine/Application.h"
#include "engine/Singletons.h"
#include "update/AutoUpdateManager.h"
#include "script/LanUtil.h"
#include "update/SceneData.h"

namespace {
struct UrlState {
    std::string fixHttp;
};
}  // namespace

std::string& UrlManager::FIX_HTTP() { return engine::Singletons::get<UrlState>().fixHttp; }

std::optional<std::string> UrlManager::fixFileSuffix(const std::optional<std::string>& path) {
    if (!path) return std::nullopt;
    return fixFileSuffix(*path);
}

std::string UrlManager::fixFileSuffix(const std::string& path) {
    if (path.empty()) return path;
    return LanUtil::StringProfile2(path, ".ab");
}

std::string UrlManager::GetAudioPath(const std::string& id) { return LanUtil::StringProfile2("/audio", "/", id, ".ab"); }

std::string UrlManager::GetImagesPath(const std::string& path) { return LanUtil::StringProfile2("/images", "/", path); }

std::string UrlManager::GetServerRootFilePath(const std::string& path) {
    auto& sd = SceneData::get();
    return LanUtil::StringProfile2(FIX_HTTP(), sd.cdn_server, serverRootPath(), path);
}

std::string UrlManager::serverRootPath() {
    auto& p = SceneData::get().serverRootPath;
    return p ? *p : std::string();
}

void UrlManager::setServerRootPath(const std::optional<std::string>& p) {
    SceneData::get().serverRootPath = p;
    resetServerResourcesPath();
}

void UrlManager::resetServerResourcesPath() {}

void UrlManager::initResPath(const std::string& resPathStr) {
    auto& sd = SceneData::get();
    if (resPathStr.empty() || sd.channel.empty()) return;
    std::istringstream in(resPathStr);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        auto comma = line.find(',');
        if (comma == std::string::npos) continue;
        std::string first = line.substr(0, comma);
        std::string second = line.substr(comma + 1);
        auto c2 = second.find(',');
        if (c2 != std::string::npos) second = second.substr(0, c2);
        if (second.empty() || second == "0") continue;
        bool hasSign = !sd.subPackageSign.empty() && sd.subPackageSign != sd.channel;
        if (hasSign && first == sd.subPackageSign) {
            setServerRootPath("/" + second);
            LogManager::Log("UrlManager.serverRootPath = ", serverRootPath());
            return;
        }
        if (first == sd.channel) {
            setServerRootPath("/" + second);
            LogManager::Log("UrlManager.serverRootPath = ", serverRootPath());
            if (!hasSign) return;
        }
    }
}

std::string UrlManager::prefixRequestReportUrl() {
    return LanUtil::StringProfile2(FIX_HTTP(), SceneData::get().center_server, "/connector/client");
}

std::string UrlManager::getUrl() {
    return LanUtil::StringProfile2(FIX_HTTP(), SceneData::get().cdn_server, serverRootPath(), "/muResources");
}

std::string UrlManager::getSingleSerUrl() {
    return LanUtil::StringProfile2(FIX_HTTP(), SceneData::get().cdn_server, SceneData::get().serverResRoot,
                                   "/muResources");
}

std::string UrlManager::ResourcesRootPath() { return engine::Application::persistentDataPath() + "/muResources"; }

std::string UrlManager::getSingleSerRootPath(const std::string& path) {
    return engine::Application::persistentDataPath() + "/singleServer" + path;
}

std::string UrlManager::appDataPath() { return engine::Application::streamingAssetsPath() + ".apk"; }

UrlStruct UrlManager::GetRealResourcesRootPath(const std::string& fileName, bool isInlayPath) {
    int32_t type = fileName.empty() ? (isInlayPath ? 0 : 1) : isNewestFileInInlay(fileName);
    return getResByType(fileName, type);
}

UrlStruct UrlManager::getResByType(const std::string& fileName, int32_t loadType) {
    UrlStruct us;
    us.basePath = fileName;
    if (SceneData::get().isMiniPackage) {
        us.type = 3;
        us.rsUrl = getUrl() + fileName;
        return us;
    }
    us.type = loadType;
    switch (loadType) {
        case 0: us.rsUrl = "jar:file://" + appDataPath() + "!/assets/muResources" + fileName; break;
        case 2: us.rsUrl = "file://" + getSingleSerRootPath(fileName); break;
        case 3: us.rsUrl = getUrl() + fileName; break;
        case 4: us.rsUrl = getSingleSerUrl() + fileName; break;
        default: us.rsUrl = "file://" + ResourcesRootPath() + fileName; break;
    }
    return us;
}

int32_t UrlManager::isNewestFileInInlay(const std::string& /*url*/) {
    return AutoUpdateManager::getInstance()->bInitInlayAndLocalFileList ? 3 : 0;
}

std::string UrlManager::getNewTime() {
    auto ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
                     .count() / 100;
    return "?" + std::to_string(ticks);
}
