/*
 * Builds the paths and urls of the version files, file lists and app packages from the roots that
 * UrlManager, SceneData and ServerConfig give. Fixed locations go through cached(), which stores
 * them in one shared DefineState; locations that depend on the chosen game server are built anew
 * on each call.
 */
#include "update/AutoUpdateDefine.h"

#include "engine/Singletons.h"
#include "platform/SDKInfo.h"
#include "script/LanUtil.h"
#include "update/SceneData.h"
#include "update/ServerConfig.h"
#include "update/UnpackFileManager.h"
#include "update/UrlManager.h"

namespace {
// One slot for each cached location; an empty slot means it has not been made yet.
struct DefineState {
    std::string localAllFile, localUnpackState, localResFile, serverVersionFile, serverAllFile, inlayVersionFile,
        inlayFileList, inlayPackFile;
};
DefineState& st() { return engine::Singletons::get<DefineState>(); }

template <class F>
const std::string& cached(std::string& slot, F make) {
    // Emptiness is the only mark, so a make() that answers an empty text runs again at the next
    // call.
    if (slot.empty()) slot = make();
    return slot;
}

// The unpacked replacement wins over the file in the package. The two lookups use different
// spellings: inlayVersionFile() asks for "/unPackageVersion.txt" first and falls back to
// "unPackageVersion.txt".
std::string inlay(const std::string& lookup, const char* name) {
    auto replaced = UnpackFileManager::getInlayFilePath(lookup);
    if (replaced && !replaced->empty()) return *replaced;
    return UrlManager::GetInlayFilePath(name);
}

// Not cached: the CDN host and the resource root are read at each call, so a change of game server
// takes effect at once.
std::string singleSerCdn(const char* name) {
    return LanUtil::StringProfile2(UrlManager::FIX_HTTP(), SceneData::get().cdn_server, "/",
                                   ServerConfig::serverResRoot(), "/", UrlManager::resName, "/", name);
}
}  // namespace

std::string AutoUpdateDefine::localAllFile() {
    return cached(st().localAllFile, [] { return LanUtil::StringProfile2(UrlManager::ResourcesRootPath(), "/", LIST_NAME); });
}
std::string AutoUpdateDefine::localUnpackState() {
    return cached(st().localUnpackState,
                  [] { return LanUtil::StringProfile2(UrlManager::ResourcesRootPath(), "/", UNPACK_STATE_NAME); });
}
std::string AutoUpdateDefine::localResFile() {
    return cached(st().localResFile,
                  [] { return LanUtil::StringProfile2(UrlManager::ResourcesRootPath(), "/", LOCAL_VERSION_NAME); });
}
// Not cached, unlike localResFile(), so it follows a change of the single-server root.
std::string AutoUpdateDefine::localSingleSerResFile() {
    return LanUtil::StringProfile2(UrlManager::getSingleSerRootPath(""), "/", LOCAL_VERSION_NAME);
}
std::string AutoUpdateDefine::localSingleSerAllFile() {
    return LanUtil::StringProfile2(UrlManager::getSingleSerRootPath(""), "/", LIST_NAME);
}
std::string AutoUpdateDefine::serverVersionFile() {
    return cached(st().serverVersionFile,
                  [] { return LanUtil::StringProfile2(UrlManager::getUrl(), "/", SERVER_VERSION_NAME); });
}
std::string AutoUpdateDefine::serverAllFile() {
    return cached(st().serverAllFile, [] { return LanUtil::StringProfile2(UrlManager::getUrl(), "/", SERVER_LIST_NAME); });
}
std::string AutoUpdateDefine::webSingleSerVersionFile() { return singleSerCdn(SERVER_VERSION_NAME); }
std::string AutoUpdateDefine::webSingleSerAllFile() { return singleSerCdn(SERVER_LIST_NAME); }
std::string AutoUpdateDefine::inlayVersionFile() {
    return cached(st().inlayVersionFile, [] { return inlay("/unPackageVersion.txt", INLAY_VERSION_NAME); });
}
std::string AutoUpdateDefine::inlayFileList() {
    return cached(st().inlayFileList, [] { return inlay("/update.data", LIST_NAME); });
}
std::string AutoUpdateDefine::inlayPackFile() {
    // Here the lookup and the fallback use the same name.
    return cached(st().inlayPackFile, [] { return inlay(UrlManager::PACK_FILE_NAME, UrlManager::PACK_FILE_NAME); });
}
// A package named "a.b" gives "/app/murel_a.b.apk" under the root url.
std::string AutoUpdateDefine::serverAppFile() {
    return LanUtil::StringProfile2(UrlManager::getRootUrl(), "/app/murel_", SDKInfo::GetPackageName(), ".apk");
}
std::string AutoUpdateDefine::localAppFile() {
    return LanUtil::StringProfile2(UrlManager::ResourcesRootPath(), "/murel_", SDKInfo::GetPackageName(), ".apk");
}
std::string AutoUpdateDefine::localAppVersionFile() {
    return LanUtil::StringProfile2(UrlManager::ResourcesRootPath(), "/", APP_VERSION_NAME);
}
