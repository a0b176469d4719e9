#include "update/AutoUpdateManager.h"

#include <filesystem>
#include <fstream>

#include "actors/PlayerData.h"
#include "update/SceneData.h"
#include "update/UrlManager.h"

#include "core/LogManager.h"
#include "core/MsgUtil.h"
#include "engine/Singletons.h"
#include "engine/Time.h"
#include "platform/GameReported.h"

namespace {
std::shared_ptr<AutoUpdateVo> makeEmptyEntry() {
    auto vo = std::make_shared<AutoUpdateVo>();
    vo->setSize(-1);
    vo->setMd5(std::nullopt);
    return vo;
}
}  // namespace

AutoUpdateManager::AutoUpdateManager() : auo(makeEmptyEntry()) {}

AutoUpdateManager* AutoUpdateManager::getInstance() { return &engine::Singletons::get<AutoUpdateManager>(); }

void AutoUpdateManager::init() {
    auto* m = getInstance();
    m->auo = makeEmptyEntry();
    ++m->initCount;
}

void AutoUpdateManager::setInlayFileListInfo(const std::string& text) {
    if (text.empty()) return;
    inlayFileList = text;
    inlayFileParam = std::make_shared<FileListLoadParam>(FileList::INLAY);
    inlayFileParam->setFileListStr(text);
    LogManager::Log(engine::Time::realtimeSinceStartup(), " inlayFileParam ==============");
}

void AutoUpdateManager::setLocalFileListInfo(const std::string& text) {
    if (text.empty()) return;
    localFileList = text;
    localFileParam = std::make_shared<FileListLoadParam>(FileList::LOCAL);
    localFileParam->setFileListStr(text);
    LogManager::Log(engine::Time::realtimeSinceStartup(), " setLocalFileListInfo ==============");
}

void AutoUpdateManager::checkUpdate() {
    ++checkCount;
    GameReported::loginReportedData(1600);
    MsgUtil::callFunc("UPDATE_END");
}

std::string AutoUpdateManager::localRoot() { return UrlManager::ResourcesRootPath(); }
std::string AutoUpdateManager::singleSerRoot() { return UrlManager::getSingleSerRootPath(""); }

void AutoUpdateManager::initFile() {
    const bool mini = SceneData::get().isMiniPackage;
    LogManager::Log(" AutoUpdateManager init ", mini);
    if (mini || PlayerData::phpData()->bTishenServer()) return;
    const std::string R = localRoot(), S = singleSerRoot();
    saveToFile(R + "/resVersion.txt", "0", true, true);
    saveToFile(R + "/update.data", "", true, true);
    saveToFile(S + "/resVersion.txt", "0", true, true);
    saveToFile(S + "/update.data", "", true, true);
}

void AutoUpdateManager::updateLocalFileParam(const std::shared_ptr<AutoUpdateVo>& auv) {
    if (localFileParam && auv) localFileParam->setAutoUpdateVo(auv);
}

void AutoUpdateManager::updateLocalSingleSerFileParam(const std::shared_ptr<AutoUpdateVo>& auv) {
    if (localSingleSerFileParam && auv) localSingleSerFileParam->setAutoUpdateVo(auv);
}

namespace {
/// Writes through a temporary file renamed over the target; false (logged) on failure.
bool writeWhole(const std::string& path, const std::string& bytes) {
    const std::filesystem::path target(path);
    const std::filesystem::path temp = target.string() + ".writing";
    try {
        std::filesystem::create_directories(target.parent_path());
        {
            std::ofstream out(temp, std::ios::binary | std::ios::trunc);
            if (!out) throw std::runtime_error("cannot open " + temp.string());
            out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            out.flush();
            if (!out) throw std::runtime_error("cannot write " + temp.string());
        }
        std::filesystem::rename(temp, target);
        return true;
    } catch (const std::exception& e) {
        std::error_code ec;
        std::filesystem::remove(temp, ec);
        LogManager::showLog(std::string("saveToFile StreamWriter Error ======= ") + e.what());
        LogManager::showLog(std::string("saveToFile StreamWriter Error ======= ") + e.what() + " " + path);
        return false;
    }
}
const std::string kBom = "\xEF\xBB\xBF";

void saveList(const std::shared_ptr<FileListLoadParam>& list, const std::string& path) {
    if (!list) return;
    const std::string text = list->genSaveString();
    if (text.empty()) return;
    writeWhole(path, kBom + text);
}
}  // namespace

void AutoUpdateManager::saveAllFilesToLocale() { saveList(localFileParam, localRoot() + "/update.data"); }
void AutoUpdateManager::saveAllFilesToSingleLocal() {
    saveList(localSingleSerFileParam, singleSerRoot() + "/update.data");
}

void AutoUpdateManager::saveFileToLocalAfterBgLoaded() {
    if (!localFileParam || !localFileParam->bChange()) return;
    saveToFile(localRoot() + "/update.data", localFileParam->genSaveString(), false, true);
    localFileParam->resetChange();
}

void AutoUpdateManager::saveFileToLocalSingleSerAfterBgLoaded() {
    if (!localSingleSerFileParam || !localSingleSerFileParam->bChange()) return;
    saveToFile(singleSerRoot() + "/update.data", localSingleSerFileParam->genSaveString(), false, true);
    localSingleSerFileParam->resetChange();
}

void AutoUpdateManager::saveLocalResVersion() {
    saveToFile(localRoot() + "/resVersion.txt", std::to_string(localResVersion), false, true);
}
void AutoUpdateManager::saveLocalSingleSerResVersion() {
    saveToFile(singleSerRoot() + "/resVersion.txt", std::to_string(localSingleSerResVersion), false, true);
}

void AutoUpdateManager::saveFileToLocale(const std::string& path, const std::optional<std::string>& text) {
    if (!text || text->empty()) return;
    writeWhole(path, kBom + *text);
}

void AutoUpdateManager::saveFileToLocale(const std::string& path, const std::vector<uint8_t>* bytes) {
    if (!bytes || bytes->empty()) return;
    writeWhole(path, std::string(bytes->begin(), bytes->end()));
}

void AutoUpdateManager::saveToFile(const std::string& path, const std::string& content, bool checkCreate,
                                   bool isAppend) {
    std::error_code ec;
    if (std::filesystem::exists(path, ec) && isAppend && checkCreate) {
        LogManager::showLog("22222saveToFile ======= " + path);
        return;
    }
    if (!std::filesystem::exists(std::filesystem::path(path).parent_path(), ec)) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
        if (ec) LogManager::showLog("saveToFile Directory Create Error ======= " + path);
    }
    writeWhole(path, content + "\n");
}

std::shared_ptr<AutoUpdateVo> AutoUpdateManager::entryOf(const std::shared_ptr<FileListLoadParam>& list,
                                                         const std::string& url) {
    if (!list) return auo;
    auto vo = list->find(url);
    return vo ? vo : auo;
}

std::shared_ptr<AutoUpdateVo> AutoUpdateManager::getInlayFileVo(const std::string& url) {
    return entryOf(inlayFileParam, url);
}
std::shared_ptr<AutoUpdateVo> AutoUpdateManager::getLocalFileVo(const std::string& url) {
    return entryOf(localFileParam, url);
}
std::shared_ptr<AutoUpdateVo> AutoUpdateManager::getLocalSingleSerFileVo(const std::string& url) {
    return entryOf(localSingleSerFileParam, url);
}
std::shared_ptr<AutoUpdateVo> AutoUpdateManager::getWebFileVo(const std::string& url) {
    return entryOf(webFileParam, url);
}
std::shared_ptr<AutoUpdateVo> AutoUpdateManager::getWebSingleSerFileVo(const std::string& url) {
    return entryOf(webSingleSerFileParam, url);
}
