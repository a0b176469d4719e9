/*
 * Downloads a list of files in parallel and tells the manager when the phase is over. StartHotfix
 * takes the list and asks the user first when the download is large and not on Wi-Fi; checkPreLoad
 * then enters a loop driven by a timer. On each tick refreshProgress polls the workers and moves
 * their results into the counters and lists, and beginPreLoadFile tops up the workers or ends the
 * phase. A HotfixDownload fetches one file into a temporary file, checks it, moves it into place
 * and records it in the manager's list. Workers do not announce their end: the tick reads their
 * state.
 */
#include "update/AutoUpdateHotfix.h"

#include <cmath>
#include <filesystem>

#include "core/FrameTimerManager.h"
#include "core/GlobalVar.h"
#include "core/LogManager.h"
#include "core/MsgUtil.h"
#include "core/Utils.h"
#include "engine/Singletons.h"
#include "engine/SafeMath.h"
#include "engine/Time.h"
#include "media/AudioDefine.h"
#include "platform/GameReported.h"
#include "platform/SDKInfo.h"
#include "script/LanUtil.h"
#include "script/LangDefine.h"
#include "ui/windows/TipsData.h"
#include "ui/windows/WinParam.h"
#include "update/AutoUpdateManager.h"
#include "update/AutoUpdateVo.h"
#include "update/FileFlush.h"
#include "update/HttpHelper.h"
#include "update/LoadingScreenData.h"
#include "update/UrlManager.h"
#include "update/WebRequestStream.h"

namespace {
struct HotfixSettings {
    int32_t saveInterval = 20;
    int32_t maxDownloadNum = 50;
};
HotfixSettings& settings() { return engine::Singletons::get<HotfixSettings>(); }
float now() { return engine::Time::realtimeSinceStartup(); }
// Configured values below 1 would start nothing or save after every file.
int32_t maxDownloads() { return AutoUpdateHotfix::MAX_DOWNLOAD_NUM() < 1 ? 50 : AutoUpdateHotfix::MAX_DOWNLOAD_NUM(); }
int32_t saveInterval() { return AutoUpdateHotfix::SAVE_INTERVAL() < 1 ? 20 : AutoUpdateHotfix::SAVE_INTERVAL(); }
std::string lang(int32_t id) { return LangDefine::getValue(id).value_or(std::string()); }
void window(const std::string& name, int32_t action, std::any data = std::any()) {
    MsgUtil::callFunc("WIN_SHOW_HIDE", std::any(WinParam::getWinParam(name, action, std::move(data))));
}
}  // namespace

int32_t& AutoUpdateHotfix::SAVE_INTERVAL() { return settings().saveInterval; }
int32_t& AutoUpdateHotfix::MAX_DOWNLOAD_NUM() { return settings().maxDownloadNum; }

// Cuts to two decimals instead of rounding, then groups the whole part from the right. 1610612736
// bytes are 1536.00, the dot is at 4, a comma goes in at 1, and the result is "1,536.00". 5000
// bytes cut to 0.00 and are raised to "0.01".
std::string AutoUpdateHotfix::toSizeM(int64_t size) {
    float m = static_cast<float>(size) / 1024.0f / 1024.0f * 100.0f;
    m = std::trunc(m) / 100.0f;
    if (m < 0.01f) m = 0.01f;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(m));
    std::string s(buf);
    const size_t dot = s.find('.');
    for (size_t i = dot; i > 3; i -= 3) s.insert(i - 3, ",");
    return s;
}

void AutoUpdateHotfix::StartHotfix(std::vector<std::shared_ptr<AutoUpdateVo>> list, int64_t total) {
    // Workers of an earlier run are dropped first, because their bytes would otherwise count
    // towards the new total.
    ClearAllDownload();
    preDownList = std::move(list);
    curLoadedSize = preProgressSize = 0;
    preSize = total;
    // From 10485760 bytes (10 MB) on, a connection that is not Wi-Fi needs the user's consent.
    // Nothing has started at this point; the confirm button goes on to checkPreLoad(), and cancel
    // goes to the manager's onCancel(), which quits the app.
    if (!preDownList.empty() && preSize >= AUTOLOAD_MAX_SIZE && !SDKInfo::isWifi()) {
        auto tips = std::make_shared<TipsData>();
        tips->des = LanUtil::formateStr(LangDefine::getValue(3), std::vector<TextValue>{toSizeM(preSize) + "M"});
        tips->subName = LangDefine::getValue(1);
        tips->cancelName = LangDefine::getValue(2);
        tips->onSubClick = [this](const std::shared_ptr<TipsData>&) { onContinueDown(std::any()); };
        tips->onCancelClick = [this](const std::shared_ptr<TipsData>&) {
            if (autoUpdateMgr) autoUpdateMgr->onCancel(std::any());
        };
        window("TipsWindow", 1, std::any(tips));
        return;
    }
    checkPreLoad();
}

void AutoUpdateHotfix::onContinueDown(const std::any&) { checkPreLoad(); }

void AutoUpdateHotfix::checkPreLoad() {
    downCount = 0;
    startUpdateTime = 0;
    // An empty list still has to end the phase, since the manager waits for autoUpdateEnd().
    if (preDownList.empty()) {
        UpdateHotfixEnd(false);
        return;
    }
    startUpdateTime = now();
    const auto* m = autoUpdateMgr;
    GameReported::uploadChannelResDownloadPost(1, preSize, m ? std::max(m->inlayResVersion, m->localResVersion) : 0,
                                               m ? m->webResVersion : 0, 0, 0, 0);
    window("Lua_StartWindow", 2);
    // The first tick is run by hand: it finds no workers, shows zero progress and lets
    // beginPreLoadFile() start the downloads and the timer.
    refreshProgress(0);
}

void AutoUpdateHotfix::showProgress(int64_t max, int64_t cur) {
    const std::string text = lang(12) + "(" + toSizeM(cur) + "MB/" + toSizeM(max) + "MB)";
    window("LoadingScreenWindow", 1, std::any(LoadingScreenData::getData(max, cur, text, 2)));
}

// Clear() drops the worker's entry and request before it goes to the idle list, from which
// BeginNewDownload() takes it again.
void AutoUpdateHotfix::recycle(size_t index) {
    auto w = currDownList[index];
    w->Clear();
    currDownList.erase(currDownList.begin() + static_cast<std::ptrdiff_t>(index));
    idleDownList.push_back(w);
}

void AutoUpdateHotfix::refreshProgress(float) {
    int64_t loaded = curLoadedSize;
    // Runs from the back because recycle() erases the element at i; the elements still to be
    // visited keep their index.
    for (size_t i = currDownList.size(); i-- > 0;) {
        auto w = currDownList[i];
        w->CheckDownload();
        if (!w->Vo()) {
            recycle(i);
            continue;
        }
        // Counted before the state is looked at. With 100 bytes finished and a worker just done
        // with 40, this tick shows 140; curLoadedSize then becomes 140 and the worker is recycled,
        // so the next tick shows 140 again and not 180.
        loaded += w->GetDownloadSize();
        if (w->state() == HotfixDownload::FAILED) {
            errorList.push_back(w->Vo());
            recycle(i);
        } else if (w->state() == HotfixDownload::DONE) {
            curLoadedSize = engine::safe::addSaturated<int64_t>(curLoadedSize, w->Vo()->size());
            ++downCount;
            recycle(i);
        }
    }
    // The shown size never falls within a run, even when a worker deletes its temporary file and
    // starts over.
    if (loaded > preProgressSize) preProgressSize = loaded;
    showProgress(preSize, preProgressSize);
    beginPreLoadFile(std::any());
}

void AutoUpdateHotfix::addRefreshTimer() {
    // beginPreLoadFile() comes here on every tick, so the flag keeps the callback from being added
    // again.
    if (isRefreshTick) return;
    isRefreshTick = true;
    FrameTimerManager::getInstance()->add(TIMER_NAME, 0.001f, OnTick0::bind<&AutoUpdateHotfix::refreshProgress>(this),
                                          -1, nullptr, 10);
}

void AutoUpdateHotfix::removeRefreshTimer() {
    if (!isRefreshTick) return;
    isRefreshTick = false;
    FrameTimerManager::getInstance()->removeCallback(OnTick0::bind<&AutoUpdateHotfix::refreshProgress>(this));
}

// Decides how the run goes on. While files are queued or running it saves the list when due and
// starts more downloads; with nothing left and no errors it ends the phase; otherwise the failed
// files are reported and become the new queue.
void AutoUpdateHotfix::beginPreLoadFile(const std::any&) {
    if (GlobalVar::v().isAppQuit) return;
    if (!preDownList.empty() || !currDownList.empty()) {
        // Several files can finish in one tick, so the count may pass the interval: 18 and then 5
        // more give 23, which saves once and starts again from 0.
        if (downCount >= saveInterval()) {
            downCount = 0;
            if (autoUpdateMgr) {
                // After the main phase the files belong to the single-server list, so that one is
                // saved instead.
                if (autoUpdateMgr->isUpdateEnd == 1) autoUpdateMgr->saveAllFilesToSingleLocal();
                else autoUpdateMgr->saveAllFilesToLocale();
            }
        }
        // The timer comes before the downloads: if BeginNewDownload() refuses all that is queued,
        // the next tick finds both lists empty and ends the phase.
        addRefreshTimer();
        BeginNewDownload();
        return;
    }
    if (errorList.empty()) {
        ClearAllDownload();
        // A tick after this point would find both lists empty again and end the phase a second
        // time.
        removeRefreshTimer();
        window("LoadingScreenWindow", 1, std::any(LoadingScreenData::getData(1, 1, lang(12), 2)));
        UpdateHotfixEnd(true);
        return;
    }
    GameReported::uploadChannelResDownloadFailedPost(errorList, 0);
    LogManager::Log("preload error number: ", static_cast<int64_t>(errorList.size()));
    downCount = 0;
    preDownList = errorList;
    errorList.clear();
    auto tips = std::make_shared<TipsData>();
    tips->type = 2;
    tips->des = LangDefine::getValue(14);
    tips->subName = LangDefine::getValue(1);
    tips->onSubClick = [this](const std::shared_ptr<TipsData>&) { beginPreLoadFile(std::any()); };
    tips->onCancelClick = tips->onSubClick;
    window("LoadTipsWindow", 1, std::any(tips));
}

void AutoUpdateHotfix::BeginNewDownload() {
    // Free places, bounded by what is queued: with 50 allowed, 47 running and 10 queued, 3 start.
    // Signed arithmetic makes the number negative, and the loop idle, when the limit was lowered
    // below the running count.
    int64_t n = static_cast<int64_t>(maxDownloads()) - static_cast<int64_t>(currDownList.size());
    n = std::min<int64_t>(n, static_cast<int64_t>(preDownList.size()));
    for (int64_t k = 0; k < n; ++k) {
        auto vo = preDownList.back();
        preDownList.pop_back();
        if (vo->path().empty() || !UrlManager::isSafeResPath(vo->path())) {
            LogManager::Log("vo path == null", vo->md5().value_or(""), vo->size());
            // A refused file counts as loaded, so that the progress can still reach the total.
            curLoadedSize = engine::safe::addSaturated<int64_t>(curLoadedSize, vo->size());
            continue;
        }
        std::shared_ptr<HotfixDownload> w;
        if (!idleDownList.empty()) {
            w = idleDownList.back();
            idleDownList.pop_back();
        } else {
            w = std::make_shared<HotfixDownload>();
        }
        currDownList.push_back(w);
        // Start() may finish at once, when the temporary file is already whole; the state is then
        // DONE and the next tick collects it.
        w->Start(this, vo);
    }
}

void AutoUpdateHotfix::UpdateHotfixEnd(bool bShowProgress) {
    if (bShowProgress) showProgress(preSize, curLoadedSize);
    if (isUpdateLoginBGM) {
        isUpdateLoginBGM = false;
        MsgUtil::callFunc("Audio_Play_Reset", std::any(std::string("LOGIN_WIN_BG")));
    }
    if (preSize > 0) {
        const auto* m = autoUpdateMgr;
        GameReported::uploadChannelResDownloadPost(
            2, preSize, m ? std::max(m->inlayResVersion, m->localResVersion) : 0, m ? m->webResVersion : 0,
            static_cast<int64_t>(std::ceil(now() - startUpdateTime)), curLoadedSize, 0);
    }
    // The manager saves the list and decides what follows; this comes last because it may lead on
    // to the next phase.
    if (autoUpdateMgr) autoUpdateMgr->autoUpdateEnd();
}

// Leaves preDownList, the counters and the timer alone; StartHotfix() sets the list and the sizes
// itself.
void AutoUpdateHotfix::ClearAllDownload() {
    for (auto& w : currDownList) w->Clear();
    currDownList.clear();
    idleDownList.clear();
    errorList.clear();
}

// ---- Worker -----------------------------------------------------------------------------

void HotfixDownload::Start(AutoUpdateHotfix* hotfix, const std::shared_ptr<AutoUpdateVo>& vo) {
    autoUpdateHotfix = hotfix;
    autoUpdateMgr = hotfix ? hotfix->autoUpdateMgr : nullptr;
    currVo = vo;
    errorDownCount = 0;
    const std::string& path = vo->path();
    // The same test chooses the list in takePlace(), so a file and its entry go to the same root.
    if (autoUpdateMgr && autoUpdateMgr->bUpdateEnd()) {
        webUrl = UrlManager::GetSingleServerFilePath(path);
        localFilePath = UrlManager::getSingleSerRootPath(path);
    } else {
        webUrl = UrlManager::GetServerFilePath(path);
        localFilePath = UrlManager::ResourcesRootPath() + path;
    }
    // The md5 is part of the name, so bytes left from another version of the file are not taken
    // up: "a.png" with md5 "9f" uses "a.png_temp9f".
    tempSavePath = localFilePath + "_temp" + vo->md5().value_or(std::string());
    Reload();
}

void HotfixDownload::Reload() {
    // Set before the checks below, because takePlace() sets DONE and an assignment after it would
    // undo that.
    _state = DOWNLOADING;
    if (holdsWholeFile()) {
        takePlace();
        return;
    }
    if (!webRequest) webRequest = std::make_shared<WebRequestStream>();
    webRequest->Start(webUrl, tempSavePath, currVo->size(), true, 0);
}

bool HotfixDownload::holdsWholeFile() const {
    // A download that ended before its move leaves the whole file in the temporary one; it
    // is used when it is the listed file, and otherwise fetched again.
    const auto& md5 = currVo->md5();
    // Without a size and an md5 there is nothing to prove the file whole, so it is fetched.
    if (currVo->size() < 1 || !md5 || md5->empty()) return false;
    std::error_code ec;
    const auto length = static_cast<int64_t>(std::filesystem::file_size(tempSavePath, ec));
    // The length is compared first, which spares reading a partial file for its md5.
    return !ec && length == currVo->size() && HttpHelper::contentMatches(tempSavePath, md5);
}

void HotfixDownload::CheckDownload() {
    // Only a running download is judged, so a result is handled once however often the tick asks.
    if (!webRequest || !currVo || !webRequest->isDone() || _state != DOWNLOADING) return;
    const std::optional<std::string> error = webRequest->CheckError();
    // Disposed after the error is read and before the handlers run, as onLoadError() may start the
    // same request object again through Reload().
    webRequest->Dispose();
    if (!error) onLoadComplete();
    else onLoadError(*error);
}

void HotfixDownload::onLoadComplete() {
    // The file takes its place only when it is the listed one.
    std::error_code ec;
    const auto got = static_cast<int64_t>(std::filesystem::file_size(tempSavePath, ec));
    // A listed size of 0 or less skips the length test; an unreadable file fails in either case
    // and is reported as -1.
    if (ec || (currVo->size() > 0 && got != currVo->size())) {
        onLoadError("size check failed: " + std::to_string(ec ? -1 : got) + " of " + std::to_string(currVo->size()));
        return;
    }
    if (!HttpHelper::contentMatches(tempSavePath, currVo->md5())) {
        onLoadError("md5 check failed");
        return;
    }
    takePlace();
}

void HotfixDownload::takePlace() {
    // The move comes before the list entry, so the list does not name a file that failed to reach
    // its place.
    if (auto failed = Utils::MoveFile(tempSavePath, localFilePath)) {
        onLoadError("cannot move into place: " + *failed);
        return;
    }
    // Its bytes reach the disk with the next list saved, which flushes it first.
    FileFlush::written(localFilePath);
    if (autoUpdateMgr && autoUpdateMgr->bUpdateEnd()) {
        autoUpdateMgr->updateLocalSingleSerFileParam(currVo);
    } else {
        if (autoUpdateMgr) autoUpdateMgr->updateLocalFileParam(currVo);
        if (autoUpdateHotfix && !autoUpdateHotfix->isUpdateLoginBGM &&
            currVo->path() == AudioDefine::LOGIN_WIN_BG_FILEPATH())
            autoUpdateHotfix->isUpdateLoginBGM = true;
    }
    currVo->errMsg.reset();
    webUrl.clear(), localFilePath.clear(), tempSavePath.clear();
    _state = DONE;
}

void HotfixDownload::onLoadError(const std::string& errMsg) {
    // The next attempt must start from nothing: kept bytes could be the damaged ones and would be
    // resumed.
    Utils::deleteFile(tempSavePath);
    ++errorDownCount;
    // Failures 1 and 2 start again through Reload(); the third sets FAILED, and the tick moves the
    // entry to errorList.
    if (errorDownCount < errorDownCountMax) {
        Reload();
        return;
    }
    currVo->errMsg = errMsg;
    LogManager::LogError("hotfix onLoadError error " + currVo->path() + " ， " + std::to_string(errorDownCount) +
                             " , " + errMsg,
                         false);
    _state = FAILED;
}

int64_t HotfixDownload::GetDownloadSize() const {
    if (!currVo) return 0;
    if (_state == DONE) return currVo->size();
    if (!webRequest) return 0;
    // Capped at the listed size, so a longer answer cannot push the progress past the total.
    return std::min(currVo->size(), webRequest->downSize());
}

void HotfixDownload::Clear() {
    if (webRequest) webRequest->Dispose();
    webRequest.reset();
    autoUpdateMgr = nullptr;
    autoUpdateHotfix = nullptr;
    currVo.reset();
    errorDownCount = 0;
    webUrl.clear(), localFilePath.clear(), tempSavePath.clear();
    _state = IDLE;
}
