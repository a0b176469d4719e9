#include "update/AutoUpdateManager.h"

#include "core/LogManager.h"
#include "core/MsgUtil.h"
#include "engine/Singletons.h"
#include "engine/Time.h"
#include "platform/GameReported.h"
#include "update/AutoUpdateVo.h"

AutoUpdateManager* AutoUpdateManager::getInstance() { return &engine::Singletons::get<AutoUpdateManager>(); }

void AutoUpdateManager::init() { ++getInstance()->initCount; }

void AutoUpdateManager::setInlayFileListInfo(const std::string& text) {
    if (text.empty()) return;
    inlayFileList = text;
    LogManager::Log(engine::Time::realtimeSinceStartup(), " setInlayFileListInfo");
}

void AutoUpdateManager::setLocalFileListInfo(const std::string& text) {
    if (text.empty()) return;
    localFileList = text;
    LogManager::Log(engine::Time::realtimeSinceStartup(), " setLocalFileListInfo");
}

void AutoUpdateManager::checkUpdate() {
    ++checkCount;
    GameReported::loginReportedData(1600);
    isUpdateEnd = 1;
    MsgUtil::callFunc("UPDATE_END");
}

void AutoUpdateManager::initFile() {}

std::shared_ptr<AutoUpdateVo> AutoUpdateManager::getWebFileVo(const std::string& url) {
    auto vo = std::make_shared<AutoUpdateVo>();
    vo->setPath(url);
    return vo;
}

std::shared_ptr<AutoUpdateVo> AutoUpdateManager::getWebSingleSerFileVo(const std::string& url) { return getWebFileVo(url); }
