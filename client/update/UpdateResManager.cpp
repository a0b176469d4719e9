/*
 * Fetches a queue of resource files one after another and keeps the local lists and versions in
 * step with what arrived. init fills the queue, startLoad opens the run, and beginUpdate picks the
 * entry at currentIndex and hands it to DownAsset, whose worker thread leaves an outcome under a
 * lock. The timer drains that outcome on the main thread, where a handler lists the file or counts
 * a failure, releases `help` and leads back to beginUpdate. When the index passes the end,
 * DownLoadFinish requeues failed files or closes the run. A set `help` means a transfer is under
 * way, and m_isLoading gates every new one.
 */
#include "update/UpdateResManager.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <utility>

#include "actors/PlayerData.h"
#include "core/FrameTimerManager.h"
#include "core/GlobalVar.h"
#include "core/LogManager.h"
#include "core/MsgUtil.h"
#include "engine/SafeMath.h"
#include "engine/Singletons.h"
#include "engine/Time.h"
#include "platform/GameReported.h"
#include "script/CommonConfig.h"
#include "update/AutoUpdateManager.h"
#include "update/AutoUpdateVo.h"
#include "update/ContentMd5.h"
#include "update/HttpHelper.h"
#include "update/RangeDownload.h"
#include "update/UrlManager.h"

namespace {
float now() { return engine::Time::realtimeSinceStartup(); }
// While this holds, init leaves the caller's list untouched and initDefaultState starts nothing.
bool tishen() { return PlayerData::phpData()->bTishenServer(); }
}  // namespace

UpdateResManager* UpdateResManager::getInstance() { return &engine::Singletons::get<UpdateResManager>(); }

UpdateResManager::UpdateResManager() = default;

// The cut-off comes before the join, because the join would otherwise last as long as the
// transfer. The lists are not touched here; endWorkers does that while AutoUpdateManager can still
// be reached.
UpdateResManager::~UpdateResManager() {
    if (help) help->cutOff();
    joinWorker();
}

void UpdateResManager::endWorkers() {
    if (help) help->cutOff();
    joinWorker();
    // What the worker finished before it ended is listed, and what finished since the last
    // save is saved: the next start fetches none of it again. The version is not written
    // (the run has not ended), and no transfer starts.
    if (help) help->flushLog();
    // Taken after the join, when the worker can add nothing more.
    auto finished = takeOutcomes();
    // Remembered before the reset below. ClearAll drops `help` but leaves transferSerial_ as it
    // is, so a matching number alone would let a forgotten outcome be listed.
    const bool current = help != nullptr;
    help.reset();
    // Listing and saving both go through AutoUpdateManager; without one the outcomes taken above
    // are dropped.
    if (!engine::Singletons::peek<AutoUpdateManager>()) return;
    try {
        for (const auto& o : finished)
            if (current && o.ok && o.transfer == transferSerial_) listFinished(o.vo);
        // Forced, since the usual cadence would skip a handful of small files and there is no
        // later save in this process.
        if (loadFinishSaveCount > 0) saveListsByRule(0, true);
    } catch (const std::exception& e) {
        LogManager::Log(std::string("loadItemOverHandler error path:") + e.what());
    }
}

void UpdateResManager::joinWorker() {
    // Joining a std::thread that was never started or is already joined throws, hence the check.
    if (thread.joinable()) thread.join();
}

// The pointer goes into the m_errorDownDic vector and is valid only until an entry is added or
// removed. Null means the path has no failure in this pass.
int32_t* UpdateResManager::errorCount(const std::string& path) {
    for (auto& [p, n] : m_errorDownDic)
        if (p == path) return &n;
    return nullptr;
}

void UpdateResManager::removeErrorCount(const std::string& path) {
    std::erase_if(m_errorDownDic, [&](const auto& e) { return e.first == path; });
}

// ---- Queue and run ----------------------------------------------------------------------

void UpdateResManager::init(std::vector<std::shared_ptr<AutoUpdateVo>>& updateList, int64_t totalSize) {
    // Set even when the function returns early: an empty list means there is no run, and record
    // then saves the loader's files at once instead of on the run's cadence.
    isUpdatingBgOver = updateList.empty();
    LogManager::Log("UpdateResManager init", isUpdatingBgOver);
    if (isUpdatingBgOver || tishen()) return;
    currentUpdateList.clear();
    currentUpdateDic.clear();
    // The queue runs from the list's last entry to its first. A path queued twice (the main
    // list's entry, then the game server's own version appended later) is fetched once, as the
    // later entry, in the place of the earlier one.
    std::unordered_map<std::string, std::pair<size_t, size_t>> seen;  // path -> first and last index
    for (size_t i = 0; i < updateList.size(); ++i) {
        if (!updateList[i]) continue;
        auto [it, added] = seen.try_emplace(updateList[i]->path(), i, i);
        // Only the last index moves on; the first keeps the path's place. For the list A, B, A2,
        // where A and A2 share a path, `seen` holds (0, 2) for that path and (1, 1) for B.
        if (!added) it->second.second = i;
    }
    for (size_t i = updateList.size(); i-- > 0;) {
        if (!updateList[i]) continue;
        const auto& [first, last] = seen.at(updateList[i]->path());
        // In the example, index 2 is passed over, index 1 queues B, and index 0 queues the shared
        // path with the entry A2. The order is B, then A2, and the path is counted once in
        // totalIndexs.
        if (i != first) continue;
        currentUpdateList.push_back(updateList[i]->path());
        currentUpdateDic[updateList[i]->path()] = updateList[last];
    }
    updateList.clear();
    m_totalSize = totalSize;
    currentIndex = 0;
    totalIndexs = static_cast<int32_t>(currentUpdateList.size());
    m_isLoading = false;
    m_errorDownDic.clear();
}

// With nothing queued the run is closed at once as a finish that is not normal: the lists are
// saved, but no version is written and no end message is posted.
void UpdateResManager::initDefaultState() {
    if (tishen()) return;
    if (!isUpdatingBgOver) {
        startLoad();
        return;
    }
    m_isLoading = false;
    DownLoadFinish(false);
}

void UpdateResManager::reportStart() {
    const auto* m = AutoUpdateManager::getInstance();
    GameReported::uploadChannelResDownloadPost(1, m_totalSize, std::max(m->inlayResVersion, m->localResVersion),
                                               m->webResVersion, 0, 0, 1);
}

void UpdateResManager::reportEnd() {
    const auto* m = AutoUpdateManager::getInstance();
    // Rounded up to whole seconds, so 12.3 seconds are reported as 13.
    const auto seconds = static_cast<int64_t>(std::ceil(now() - startLoadTime));
    GameReported::uploadChannelResDownloadPost(2, m_totalSize, std::max(m->inlayResVersion, m->localResVersion),
                                               m->webResVersion, seconds, m_hasSize, 1);
}

void UpdateResManager::startLoad() {
    // A second call during a run must not report another start or reset the start time.
    if (m_isLoading) return;
    startLoadTime = now();
    reportStart();
    m_isLoading = true;
    // A transfer that went on while paused hands its outcome back through the timer.
    if (help) addTimer();
    // Returns at once when a transfer outlived the pause; its outcome then moves the queue on.
    beginUpdate();
}

// Pauses the queue without touching the worker. A transfer in progress runs to its end and its
// outcome waits in outcomes_ until startLoad adds the timer again.
void UpdateResManager::stopLoad() {
    m_isLoading = false;
    endCalc();
    removeTimer();
}

void UpdateResManager::SetUpdateOverState() {
    m_isLoading = false;
    isUpdatingBgOver = true;
}

void UpdateResManager::ClearAll() {
    try {
        removeTimer();
        endCalc();
        // Closed before the join so that the join waits for a broken transfer and not a whole one.
        // The outcome the worker may still hand back is dropped by drainOutcomes, as `help` is
        // empty or holds a later transfer.
        if (help) help->closeStream();
        joinWorker();
        help.reset();
    } catch (const std::exception& e) {
        LogManager::Log("UpdateResManager ClearAll ", e.what());
    }
}

std::shared_ptr<AutoUpdateVo> UpdateResManager::getCurrentUpdateVo(const std::string& path) {
    if (isUpdatingBgOver) return nullptr;
    auto it = currentUpdateDic.find(path);
    return it == currentUpdateDic.end() ? nullptr : it->second;
}

// ---- Bookkeeping ------------------------------------------------------------------------

void UpdateResManager::loadOver(const std::shared_ptr<AutoUpdateVo>& vo) {
    // The one place where a finished file moves the queue on. beginUpdate also comes here for
    // entries that need no transfer, so their size counts as progress too.
    ++currentIndex;
    m_hasSize = engine::safe::addSaturated<int64_t>(m_hasSize, vo->size());
    ++loadFinishSaveCount;
    vo->state = AutoUpdateVo::STATE_DONE;
}

void UpdateResManager::saveListsByRule(int64_t size, bool force) {
    // `size` is that of the file just finished, not a sum. The lists are saved at the 30th file
    // since the last save, or at once after a single file larger than 2621440.
    if (!force && loadFinishSaveCount <= 29 && static_cast<float>(size) <= M_SAVESIZE) return;
    auto* m = AutoUpdateManager::getInstance();
    m->saveFileToLocalSingleSerAfterBgLoaded();
    m->saveFileToLocalAfterBgLoaded();
    loadFinishSaveCount = 0;
}

bool UpdateResManager::SetVoLoadOver(const std::shared_ptr<AutoUpdateVo>& vo, const std::vector<uint8_t>& data,
                                     int32_t loadType, const std::string& bodyMd5) {
    if (!vo || vo->path().empty() || !UrlManager::isSafeResPath(vo->path())) {
        LogManager::LogError("SetVoLoadOver: refused path " + (vo ? vo->path() : std::string()), false);
        return false;
    }
    // 3 selects the common resource root and list, 4 the single-server ones; record relies on no
    // other value reaching it.
    if (loadType != 3 && loadType != 4) return false;
    return getInstance()->record(vo, data, loadType, bodyMd5);
}

bool UpdateResManager::fetchedBytesAreListed(const AutoUpdateVo& listed, const std::vector<uint8_t>& data,
                                             const std::string& bodyMd5) {
    // An empty result means the bytes are accepted; otherwise it holds the md5 they really have,
    // which goes into the log.
    const auto got = ContentMd5::mismatch(listed.md5(), data, bodyMd5);
    if (!got) return true;
    LogManager::LogError("loaded file " + listed.path() + " not stored: listed md5 " + listed.md5().value_or("") +
                             ", the bytes' md5 " + *got,
                         false);
    return false;
}

bool UpdateResManager::record(const std::shared_ptr<AutoUpdateVo>& vo, const std::vector<uint8_t>& data,
                              int32_t loadType, const std::string& bodyMd5) {
    auto* m = AutoUpdateManager::getInstance();
    const bool single = loadType == 4;
    const std::string path = single ? UrlManager::getSingleSerRootPath(vo->path())
                                    : UrlManager::ResourcesRootPath() + vo->path();
    // Only the listed file, written whole, is counted and listed (a body that is not the
    // listed file, or a failed write, is logged and leaves the old copy and the lists as they
    // are); the cycle, or a later load, fetches it again.
    if (isUpdatingBgOver) {
        auto held = single ? m->getLocalSingleSerFileVo(vo->path()) : m->getLocalFileVo(vo->path());
        // The local list already names this content, so nothing is written and the caller is told
        // it succeeded.
        if (held->hasMd5() && vo->md5() == held->md5()) return true;
        if (!fetchedBytesAreListed(*vo, data, bodyMd5)) return false;
        // Written before it is listed: a list entry for a failed write would make the file count
        // as present.
        if (!AutoUpdateManager::saveFileToLocale(path, &data)) return false;
        vo->state = AutoUpdateVo::STATE_DONE;
        if (single) {
            m->updateLocalSingleSerFileParam(vo);
            m->saveAllFilesToSingleLocal();
        } else {
            m->updateLocalFileParam(vo);
            m->saveAllFilesToLocale();
        }
        return true;
    }
    // Null when the path is not queued; the caller's own entry is then used and no queue figure
    // depends on it.
    auto queued = getCurrentUpdateVo(vo->path());
    auto entry = queued ? queued : vo;
    // Already fetched by the queue or by an earlier load, so it is neither written nor counted
    // again.
    if (entry->state == AutoUpdateVo::STATE_DONE) return true;
    // The entry listed is the queued one: its md5 is the one the bytes must have.
    if (!fetchedBytesAreListed(*entry, data, bodyMd5)) return false;
    if (!AutoUpdateManager::saveFileToLocale(path, &data)) return false;
    // The index has already moved past an abandoned entry, so its size is added here. A waiting
    // entry is left to beginUpdate, which finds it done and counts it through loadOver; adding it
    // here as well would count it twice. Removing the failure keeps the file out of the retry
    // pass.
    if (entry->state == AutoUpdateVo::STATE_GIVEN_UP) {
        m_hasSize = engine::safe::addSaturated<int64_t>(m_hasSize, vo->size());
        removeErrorCount(vo->path());
    }
    entry->errMsg.reset();
    entry->state = AutoUpdateVo::STATE_DONE;
    if (single) m->updateLocalSingleSerFileParam(entry);
    else m->updateLocalFileParam(entry);
    ++loadFinishSaveCount;
    // While the run is paused each recorded file forces a save, because no queue step may follow
    // soon to do it.
    saveListsByRule(vo->size(), loadFinishSaveCount >= 30 || !m_isLoading);
    return true;
}

void UpdateResManager::DownLoadFinish(bool isNormalFinish) {
    bool errorFinish = false;
    try {
        removeTimer();
        // Counts passes. With finishCheckMaxNum at 2, failures after pass 1 are queued again (1 <
        // 2); failures after pass 2 close the run with errorFinish set, which withholds the
        // versions and the end message.
        ++m_finisNum;
        if (!m_errorDownDic.empty()) {
            LogManager::Log("@back_down=== errorDow Handle. finisNum:", m_finisNum, " , not down count:",
                            static_cast<int64_t>(m_errorDownDic.size()), " , isNormalFinish:", isNormalFinish);
            errorFinish = true;
            if (m_finisNum < finishCheckMaxNum) {
                std::vector<std::shared_ptr<AutoUpdateVo>> retry;
                std::vector<std::string> paths;
                for (const auto& [p, n] : m_errorDownDic) {
                    auto it = currentUpdateDic.find(p);
                    if (it == currentUpdateDic.end()) continue;
                    if (std::find(paths.begin(), paths.end(), p) != paths.end()) continue;
                    // No longer given up: if the loader fetches the file meanwhile, record must
                    // leave its size for loadOver to add when the new pass reaches it.
                    it->second->state = AutoUpdateVo::STATE_WAIT;
                    retry.push_back(it->second);
                    paths.push_back(p);
                }
                // `retry` keeps the entries alive while the containers are emptied. Fresh failure
                // counts give each file its full number of attempts in the new pass.
                m_errorDownDic.clear();
                currentUpdateList.clear();
                currentUpdateDic.clear();
                if (!retry.empty()) {
                    GameReported::uploadChannelResDownloadFailedPost(retry, 1);
                    currentUpdateList = paths;
                    for (const auto& vo : retry) currentUpdateDic[vo->path()] = vo;
                    m_isLoading = true;
                    isUpdatingBgOver = false;
                    currentIndex = 0;
                    totalIndexs = static_cast<int32_t>(paths.size());
                    beginUpdate();
                    // The run goes on, so the end report and the final saves wait for the next
                    // call.
                    return;
                }
            } else {
                m_errorDownDic.clear();
            }
        }
    } catch (const std::exception& e) {
        LogManager::LogError(std::string("@back_down=== 0000 DownLoadFinish LogError. error:") + e.what(), false);
    }
    try {
        reportEnd();
        LogManager::Log("@back_down=== DownLoadFinish. finisNum:", m_finisNum, " , isNormalFinish:", isNormalFinish,
                        " ,isErrorFinish:", errorFinish);
        auto* m = AutoUpdateManager::getInstance();
        // Each version is written only over its saved list.
        const bool localSaved = m->saveFileToLocalAfterBgLoaded();
        const bool singleSaved = m->saveFileToLocalSingleSerAfterBgLoaded();
        loadFinishSaveCount = 0;
        // A version written after a failed file would claim content that is not there, so a run
        // with failures saves only its lists.
        if (isNormalFinish && !errorFinish) {
            if (singleSaved) m->saveLocalSingleSerResVersion();
            if (localSaved) m->saveLocalResVersion();
            MsgUtil::callFunc("BACKGROUND_DOWNLOAD_END");
        }
        endCalc();
        // The next run starts again with its first pass.
        m_finisNum = 0;
        currentUpdateList.clear();
        currentUpdateDic.clear();
        m_isLoading = false;
        isUpdatingBgOver = true;
    } catch (const std::exception& e) {
        LogManager::LogError(std::string("@back_down=== 1111 DownLoadFinish LogError. error:") + e.what(), false);
    }
}

// ---- Progress, speed and limits ---------------------------------------------------------

float UpdateResManager::currentProgress() const {
    // A total of 0 would divide by zero below, so it counts as complete.
    if (isUpdatingBgOver || m_totalSize == 0) return 100;
    const double r = (static_cast<double>(m_hasSize) + static_cast<double>(m_currFileDownSize.load())) / static_cast<double>(m_totalSize);
    // Sizes 400 done and 100 in transfer of 1000 give 50. A sum above the total is held at 100.
    return r >= 1 ? 100.0f : static_cast<float>(r * 100);
}

// m_downSpeed is in bytes per second; the division drops the fraction.
int32_t UpdateResManager::getSpeed() const { return m_isLoading ? m_downSpeed / 1024 : 0; }

void UpdateResManager::ShowCalcDownSchedule(bool isShow) {
    if (isUpdatingBgOver || isCalcDownSchedule == isShow) return;
    isCalcDownSchedule = isShow;
    // The wish is kept in isCalcDownSchedule even without a run; beginUpdate starts the
    // measurement with the next file it transfers.
    if (!m_isLoading) return;
    if (isShow) startCalc();
    else endCalc();
}

void UpdateResManager::startCalc() {
    // Gives the first tick a starting point, so that it already yields a speed.
    m_lastCalcSpeedTime = now();
    m_downSpeed = 0;
    {
        std::lock_guard<std::mutex> lock(progressMutex_);
        m_currFileDownSize = 0;
        m_calcDownSpeedSize = 0;
        isCalcDownTick = true;
    }
    FrameTimerManager::getInstance()->add("calcDownSpeed", calcDownIntervalTime,
                                          OnTick0::bind<&UpdateResManager::onCalcSpeed>(this), -1, nullptr, 10);
}

void UpdateResManager::endCalc() {
    FrameTimerManager::getInstance()->removeCallback(OnTick0::bind<&UpdateResManager::onCalcSpeed>(this));
    {
        // Without the lock, a block that had passed the check in onProgress could write after the
        // zeroing and leave its bytes in the progress figure.
        std::lock_guard<std::mutex> lock(progressMutex_);
        isCalcDownTick = false;
        m_currFileDownSize = 0;
        m_calcDownSpeedSize = 0;
    }
    m_downSpeed = 0;
    m_lastCalcSpeedTime = 0;
}

void UpdateResManager::onCalcSpeed(float) {
    const float t = now();
    // Read and cleared in one atomic step, so a block arriving in between is not lost. For
    // example, 950000 bytes in 0.95 seconds give 1000000 bytes per second, which getSpeed shows as
    // 976.
    const int64_t received = m_calcDownSpeedSize.exchange(0);
    // Keeps the previous speed when no time has passed, instead of dividing by zero.
    if (m_lastCalcSpeedTime > 0 && t > m_lastCalcSpeedTime)
        m_downSpeed = engine::safe::toIntClamped<int32_t>(static_cast<double>(received) /
                                                          static_cast<double>(t - m_lastCalcSpeedTime));
    m_lastCalcSpeedTime = t;
}

int32_t UpdateResManager::limitSpeed() {
    // Negative means not read yet. The setter turns negative values into 0, so a negative setting
    // is not read again on every call.
    if (m_limitSpeed < 0) setLimitSpeed(CommonConfig::backgroundDownloadSpeed());
    return m_limitSpeed;
}
float UpdateResManager::limitSleepTime() {
    if (m_limitSleepTime < 0) setLimitSleepTime(CommonConfig::backgroundDownloadSleepTime());
    return m_limitSleepTime;
}
void UpdateResManager::setLimitSpeed(int32_t value) { m_limitSpeed = value < 0 ? 0 : value; }
void UpdateResManager::setLimitSleepTime(float value) { m_limitSleepTime = value <= 0 ? 0 : value; }

// ---- Cycle ------------------------------------------------------------------------------

void UpdateResManager::addTimer() {
    // beginUpdate calls this for each transferred file; the flag keeps it to one registration.
    if (m_bAddTimer) return;
    m_bAddTimer = true;
    FrameTimerManager::getInstance()->add(TIMER_NAME, 0.1f, OnTick0::bind<&UpdateResManager::onUpdateResTimer>(this),
                                          -1, nullptr, 10);
}

void UpdateResManager::removeTimer() {
    m_bAddTimer = false;
    FrameTimerManager::getInstance()->removeCallback(OnTick0::bind<&UpdateResManager::onUpdateResTimer>(this));
}

void UpdateResManager::beginUpdate() {
    // Loops past entries that need no transfer, and leaves once one is started or the end is
    // reached. Extra calls from the delay callbacks do nothing while `help` is set.
    while (true) {
        if (GlobalVar::v().isAppQuit || !m_isLoading || help) return;
        // totalIndexs is -1 before the first init, which ends here like an empty queue. The finish
        // runs from a delayed call, not inside this one.
        if (totalIndexs < 1 || currentIndex >= totalIndexs) {
            FrameTimerManager::getInstance()->delayCall(0.01f, OnTick0::bind<&UpdateResManager::onFinishDelay>(this));
            return;
        }
        auto it = currentUpdateDic.find(currentUpdateList[static_cast<size_t>(currentIndex)]);
        if (it == currentUpdateDic.end()) {
            ++currentIndex;
            continue;
        }
        auto vo = it->second;
        isUpdatingBgOver = false;
        if (!vo->path().empty() && vo->state != AutoUpdateVo::STATE_DONE && UrlManager::isSafeResPath(vo->path())) {
            // 3 and 4 are the two answers that need a transfer; DownAsset reads 4 as the
            // single-server source. With another answer the entry is counted as done below.
            const int32_t where = UrlManager::isNewestFileInInlay(vo->path());
            if (where == 3 || where == 4) {
                vo->state = AutoUpdateVo::STATE_LOADING;
                DownAsset(vo);
                if (isCalcDownSchedule && !isCalcDownTick) startCalc();
                addTimer();
                return;
            }
        }
        loadOver(vo);
    }
}

void UpdateResManager::DownAsset(const std::shared_ptr<AutoUpdateVo>& vo) {
    const bool single = UrlManager::isNewestFileInInlay(vo->path()) == 4;
    const std::string url = single ? UrlManager::GetSingleServerFilePath(vo->path())
                                   : UrlManager::GetServerFilePath(vo->path());
    const std::string dir = single ? UrlManager::getSingleSerRootPath("") : UrlManager::ResourcesRootPath();
    // Raised before the worker starts and captured by value, so a late outcome still carries its
    // own number after the next transfer has begun.
    const uint64_t serial = ++transferSerial_;
    // Runs on the worker, so it only appends under the lock; the entry's state and the lists are
    // changed later on the main thread.
    auto handBack = [this, serial](const std::shared_ptr<AutoUpdateVo>& v, bool ok, const std::string& message) {
        std::lock_guard<std::mutex> lock(outcomeMutex_);
        outcomes_.push_back({serial, v, ok, message});
    };
    help = std::make_shared<HttpHelper>(
        vo, limitSpeed(), [handBack](const std::shared_ptr<AutoUpdateVo>& v) { handBack(v, true, std::string()); },
        [handBack](const std::shared_ptr<AutoUpdateVo>& v, const std::string& e) { handBack(v, false, e); },
        [this](const std::shared_ptr<AutoUpdateVo>& v, int64_t block, int64_t got, int64_t total) {
            onProgress(v, block, got, total);
        });
    // Assigning to a std::thread that is still joinable ends the program, so the previous worker
    // is joined first.
    joinWorker();
    // The worker gets its own reference and copied strings: `help` may be reset on the main thread
    // while the transfer still uses the helper.
    auto helper = help;
    const std::string path = vo->path();
    const std::string md5 = vo->md5().value_or(std::string());
    thread = std::thread([helper, path, url, dir, md5] {
        RangeDownload::lowestThreadPriority();
        helper->AsyDownLoad(path, url, dir, md5);
    });
}

void UpdateResManager::onProgress(const std::shared_ptr<AutoUpdateVo>&, int64_t currSize, int64_t hasSize,
                                  int64_t) {
    std::lock_guard<std::mutex> lock(progressMutex_);
    // While nothing is measured both figures stay at 0, so currentProgress then advances by whole
    // files only.
    if (!isCalcDownTick) return;
    // Adds the block for the next speed tick, while the line below replaces the file's running
    // total.
    m_calcDownSpeedSize += currSize;
    m_currFileDownSize = hasSize;
}

std::vector<UpdateResManager::Outcome> UpdateResManager::takeOutcomes() {
    std::vector<Outcome> ready;
    std::lock_guard<std::mutex> lock(outcomeMutex_);
    // Swapped out so that the handlers run without the lock; they may start a transfer whose
    // worker needs it.
    ready.swap(outcomes_);
    return ready;
}

void UpdateResManager::drainOutcomes() {
    for (const auto& o : takeOutcomes()) {
        // A transfer that ClearAll forgot has no say over the one in progress now.
        if (!help || o.transfer != transferSerial_) continue;
        // The outcome is the worker's last act: this join does not wait for a transfer.
        joinWorker();
        help->flushLog();
        // No file in transfer, none of its bytes in the progress.
        m_currFileDownSize = 0;
        // Either handler releases `help`, so a further outcome in this batch with the same number
        // is ignored.
        if (o.ok) loadItemOverHandler(o.vo);
        else loadItemErrorHandler(o.vo, o.message);
    }
}

void UpdateResManager::listFinished(const std::shared_ptr<AutoUpdateVo>& vo) {
    auto* m = AutoUpdateManager::getInstance();
    if (UrlManager::isNewestFileInInlay(vo->path()) == 4) m->updateLocalSingleSerFileParam(vo);
    else m->updateLocalFileParam(vo);
    // A file that failed earlier in the pass but has now arrived must not make DownLoadFinish see
    // an error.
    removeErrorCount(vo->path());
    loadOver(vo);
}

void UpdateResManager::loadItemOverHandler(const std::shared_ptr<AutoUpdateVo>& vo) {
    try {
        listFinished(vo);
        saveListsByRule(vo->size(), false);
    } catch (const std::exception& e) {
        LogManager::Log(std::string("loadItemOverHandler error path:") + e.what());
    }
    // Must precede beginUpdate, which returns at once while `help` is set.
    help.reset();
    // A pause above 0 is counted down by onUpdateResTimer; otherwise the next file starts right
    // here.
    m_sleepTime = limitSleepTime();
    if (m_sleepTime <= 0) beginUpdate();
}

void UpdateResManager::loadItemErrorHandler(const std::shared_ptr<AutoUpdateVo>& vo, const std::string& errorInfo) {
    try {
        // The loader recorded the same file during the transfer, so the failure does not count.
        // The index stays, and beginUpdate then finds the entry done and counts it.
        if (vo->state == AutoUpdateVo::STATE_DONE) {
            vo->errMsg.reset();
            ++loadFinishSaveCount;
        } else {
            int32_t* n = errorCount(vo->path());
            if (!n) {
                m_errorDownDic.emplace_back(vo->path(), 0);
                n = &m_errorDownDic.back().second;
            }
            ++*n;
            vo->errMsg = errorInfo;
            // With a limit of 3, failures 1 and 2 leave currentIndex alone and the same file is
            // tried again. The third gives the file up and moves on without adding its size.
            if (*n >= maxErrorDownNum) {
                vo->state = AutoUpdateVo::STATE_GIVEN_UP;
                ++currentIndex;
            }
        }
    } catch (const std::exception& e) {
        LogManager::LogError(std::string("loadItemErrorHandler error path:") + e.what(), false);
    }
    help.reset();
    FrameTimerManager::getInstance()->delayCall(0.001f, OnTick0::bind<&UpdateResManager::onRetryDelay>(this));
}

void UpdateResManager::onUpdateResTimer(float dt) {
    // Drained first, so a pause set by a file that just finished is already shortened by this
    // tick.
    drainOutcomes();
    if (m_sleepTime > 0) {
        m_sleepTime -= dt;
        if (m_sleepTime <= 0) beginUpdate();
    }
}

// The queue was run to its end, so the versions may be written if no failure is left.
void UpdateResManager::onFinishDelay(float) { DownLoadFinish(true); }
void UpdateResManager::onRetryDelay(float) { beginUpdate(); }
