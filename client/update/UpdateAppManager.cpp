#include "update/UpdateAppManager.h"

#include <filesystem>

#include "android/PackageInstaller.h"
#include "core/FrameTimerManager.h"
#include "core/LogManager.h"
#include "core/MsgUtil.h"
#include "core/Utils.h"
#include "engine/Application.h"
#include "engine/Singletons.h"
#include "engine/Time.h"
#include "platform/SDKInfo.h"
#include "script/LangDefine.h"
#include "ui/windows/TipsData.h"
#include "ui/windows/WinParam.h"
#include "update/AutoUpdateDefine.h"
#include "update/AutoUpdateManager.h"
#include "update/HttpHelper3.h"
#include "update/RangeDownload.h"
#include "update/LoadingScreenData.h"
#include "update/ServerConfig.h"

namespace {
void window(const std::string& name, int32_t action, std::any data) {
    MsgUtil::callFunc("WIN_SHOW_HIDE", std::any(WinParam::getWinParam(name, action, std::move(data))));
}
std::string lang(int32_t id) { return LangDefine::getValue(id).value_or(std::string()); }
}  // namespace

UpdateAppManager* UpdateAppManager::getInstance() { return &engine::Singletons::get<UpdateAppManager>(); }

UpdateAppManager::~UpdateAppManager() { endWorkers(); }

void UpdateAppManager::endWorkers() {
    if (httpHelper) httpHelper->closeStream();
    joinWorker();
}

void UpdateAppManager::joinWorker() {
    if (worker_.joinable()) worker_.join();
}

void UpdateAppManager::dialog(int32_t textId, int32_t type, std::function<void()> confirm, bool cancelQuits) {
    auto tips = std::make_shared<TipsData>();
    tips->type = type;
    tips->des = LangDefine::getValue(textId);
    tips->subName = LangDefine::getValue(1);
    if (cancelQuits) tips->cancelName = LangDefine::getValue(2);
    // The tips record may outlive the manager: its buttons reach it only while it lives.
    std::weak_ptr<engine::LifeFlag> life = lifetime().flag();
    tips->onSubClick = [confirm, life](const std::shared_ptr<TipsData>&) {
        if (auto f = life.lock(); f && f->alive) confirm();
    };
    if (cancelQuits)
        tips->onCancelClick = [this, life](const std::shared_ptr<TipsData>&) {
            if (auto f = life.lock(); f && f->alive) onCancel();
        };
    window("TipsWindow", 1, std::any(tips));
}

void UpdateAppManager::BeginUpdateApp(std::function<void()> backFn) {
    m_finishBackFn = std::move(backFn);
    aumgr = AutoUpdateManager::getInstance();
    const int64_t web = ServerConfig::webAppVersion();
    if (web > 0 && aumgr->appInstallVersion < web) {
        std::error_code ec;
        if (aumgr->localAppVersion == web && std::filesystem::exists(AutoUpdateDefine::localAppFile(), ec)) {
            dialog(7, 1, [this] { anzhuangApk(); }, true);
        } else {
            dialog(SDKInfo::isWifi() ? 7 : 17, 1, [this] { onConfirm(); }, true);
        }
        return;
    }
    updateAppFinish();
}

void UpdateAppManager::updateAppFinish() {
    auto back = m_finishBackFn;
    if (back) back();
    ClearAll();
}

void UpdateAppManager::onConfirm() {
    // Until the download's outcome has been handled and cleared.
    if (httpHelper) {
        LogManager::Log("UpdateApp. the download is running already");
        return;
    }
    httpHelperState = DOWNLOADING;
    const std::string server = AutoUpdateDefine::serverAppFile();
    const std::string local = AutoUpdateDefine::localAppFile();
    LogManager::Log(engine::Time::realtimeSinceStartup(), " loadApk start : ", server, "  \n", local);
    httpHelper = std::make_shared<HttpHelper3>();
    const std::string version = std::to_string(ServerConfig::webAppVersion());
    joinWorker();
    auto helper = httpHelper;
    // On the worker: only the state (and the error text) change; the timer acts on them.
    worker_ = std::thread([this, helper, server, local, version] {
        RangeDownload::lowestThreadPriority();
        helper->AsyDownLoad(
            server, local, version, [this] { httpHelperState = COMPLETE; },
            [this](const std::string& e) {
                error_ = e;
                httpHelperState = FAILED;
            });
    });
    showTex = lang(18);
    window("LoadingScreenWindow", 1, std::any(LoadingScreenData::getData(1, 0, showTex, 2)));
    FrameTimerManager::getInstance()->add(TIMER_NAME, 0.01f, OnTick0::bind<&UpdateAppManager::refreshProgress>(this),
                                          -1, nullptr, 10);
}

void UpdateAppManager::refreshProgress(float) {
    switch (httpHelperState.load()) {
        case DOWNLOADING: {
            const bool known = httpHelper && httpHelper->isTotalInit();
            const int64_t n = known ? httpHelper->length() : 0;
            const int64_t size = known ? httpHelper->total() : 1;
            window("LoadingScreenWindow", 1,
                   std::any(LoadingScreenData::getData(
                       size, n, showTex + " : " + Utils::toSizeM(n) + "MB/" + Utils::toSizeM(size) + "MB", 2)));
            return;
        }
        case COMPLETE:
            joinWorker();
            LogManager::Log("UpdateApp. complete ");
            window("LoadingScreenWindow", 1, std::any(LoadingScreenData::getData(1, 1, lang(19), 2)));
            httpHelperState = FINISHED;
            loadApkComplete();
            return;
        case FAILED:
            joinWorker();
            if (httpHelper) httpHelper->flushLog();
            LogManager::Log("UpdateApp. error:", error_);
            dialog(20, 2, [] { engine::Application::quit(); }, false);
            httpHelperState = FINISHED;
            return;
        case FINISHED:
            LogManager::Log("refresh progress state 3 , clear all");
            ClearAll();
            return;
        default: return;
    }
}

void UpdateAppManager::saveLocalAppVersionToFile() {
    AutoUpdateManager::saveToFile(AutoUpdateDefine::localAppVersionFile(),
                                  std::to_string(ServerConfig::webAppVersion()), false, false);
}

void UpdateAppManager::loadApkComplete() {
    saveLocalAppVersionToFile();
    anzhuangApk();
}

void UpdateAppManager::anzhuangApk() {
    const int64_t local = aumgr ? aumgr->localAppVersion : 0;
    LogManager::Log("start anzhuangApk ", std::to_string(local) + " , " + std::to_string(ServerConfig::webAppVersion()));
    engine::Application::quit();
    android::PackageInstaller::requestInstall(AutoUpdateDefine::localAppFile());
}

void UpdateAppManager::onCancel() { engine::Application::quit(); }

void UpdateAppManager::ClearAll() {
    endWorkers();
    httpHelper.reset();
    aumgr = nullptr;
    m_finishBackFn = nullptr;
    httpHelperState = IDLE;
    FrameTimerManager::getInstance()->removeCallback(OnTick0::bind<&UpdateAppManager::refreshProgress>(this));
}
