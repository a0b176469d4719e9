#include "update/AutoUpdateManager.h"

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

void AutoUpdateManager::initFile() {}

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

bool AutoUpdateManager::checkServerUpdate() {
    ++checkServerUpdateCalls;
    return true;
}
