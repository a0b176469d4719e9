#pragma once
// The keeper of the background download: the queue the update controller leaves for after
// the start of play, fetched one file at a time on a worker thread of the lowest priority
// (HttpHelper), three attempts per file in a pass and one retry pass over failed files. It
// counts what arrived, saves the local lists at a fixed cadence, reports the run, and posts
// "BACKGROUND_DOWNLOAD_END" when everything arrived. Files the resource loader fetched on
// its own are recorded here too, so each file is written and counted once.
//
// Threads: the worker only transfers, with what the main thread handed it when it started;
// its outcome goes through a locked hand-off that the 0.1 s timer "onUpdateResTimer" drains
// on the main thread before any bookkeeping runs. Each outcome carries the number of its
// transfer: one that ClearAll has forgotten is dropped, never taken for the next. The two
// progress figures are atomics written by the worker, and only while the speed is measured.
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/Delegate.h"

class AutoUpdateVo;
class HttpHelper;

class UpdateResManager : public engine::LifetimeOwner {
public:
    static constexpr float M_SAVESIZE = 2621440.0f;
    static constexpr const char* TIMER_NAME = "onUpdateResTimer";

    static UpdateResManager* getInstance();
    UpdateResManager();
    ~UpdateResManager();

    /// Takes over the queue (moved out of `updateList`, last to first).
    void init(std::vector<std::shared_ptr<AutoUpdateVo>>& updateList, int64_t totalSize);
    void initDefaultState();
    void startLoad();
    void stopLoad();
    void SetUpdateOverState();
    /// Stops the timers and the transfer in progress, which fails (its partial files are
    /// deleted) and whose outcome is forgotten.
    void ClearAll();
    /// Ends the transfer in progress as cut off by the end of the process (its partial file
    /// and marker stay for the next start, nothing is reported) and joins its worker; then
    /// lists a file the worker had finished and saves the lists when files finished since
    /// their last save. Called before the singletons are destroyed; the destructor only ends
    /// the worker.
    void endWorkers();
    /// The queued entry of the path; null when no run is under way or it is not queued.
    std::shared_ptr<AutoUpdateVo> getCurrentUpdateVo(const std::string& path);
    /// Records a file the loader fetched from the CDN (loadType 3) or the single-server CDN
    /// (4); false (logged) when the path is unsafe, the bytes are not the listed file, or the
    /// write fails. `bodyMd5` is the bytes' md5 when the loader took it as they arrived
    /// (empty: taken here).
    static bool SetVoLoadOver(const std::shared_ptr<AutoUpdateVo>& vo, const std::vector<uint8_t>& data,
                              int32_t loadType, const std::string& bodyMd5 = std::string());
    /// Whether the loader's bytes may become the local copy listed as `listed`: their md5 is
    /// the listed one, or the listed md5 asks for no check. When not, the path and both md5s
    /// are logged. `bodyMd5` as for SetVoLoadOver.
    static bool fetchedBytesAreListed(const AutoUpdateVo& listed, const std::vector<uint8_t>& data,
                                      const std::string& bodyMd5);
    void loadOver(const std::shared_ptr<AutoUpdateVo>& vo);
    void DownLoadFinish(bool isNormalFinish);

    bool isLoading() const { return m_isLoading; }
    float currentProgress() const;
    /// KB/s while the run is active, else 0.
    int32_t getSpeed() const;
    void ShowCalcDownSchedule(bool isShow);
    /// KB/s, read from the common configuration on first use; negative counts as 0.
    int32_t limitSpeed();
    /// Seconds between files, read on first use; 0 or less counts as 0.
    float limitSleepTime();
    void setLimitSpeed(int32_t value);
    void setLimitSleepTime(float value);

    // The cycle.
    void beginUpdate();
    void DownAsset(const std::shared_ptr<AutoUpdateVo>& vo);
    void loadItemOverHandler(const std::shared_ptr<AutoUpdateVo>& vo);
    void loadItemErrorHandler(const std::shared_ptr<AutoUpdateVo>& vo, const std::string& errorInfo);
    void onProgress(const std::shared_ptr<AutoUpdateVo>& vo, int64_t currSize, int64_t hasSize, int64_t totleSize);
    void onUpdateResTimer(float dt);

    int64_t m_totalSize = 0;
    int64_t m_hasSize = 0;
    std::atomic<int64_t> m_currFileDownSize{0};
    float calcDownIntervalTime = 0.95f;
    int32_t maxErrorDownNum = 3;
    int32_t finishCheckMaxNum = 2;
    bool isUpdatingBgOver = false;
    float startLoadTime = 0;
    bool m_bAddTimer = false;
    float m_sleepTime = 0;
    int32_t m_limitSpeed = -1;
    float m_limitSleepTime = -1;
    std::atomic<int64_t> m_calcDownSpeedSize{0};
    int32_t m_downSpeed = 0;
    bool isCalcDownSchedule = false;
    std::atomic<bool> isCalcDownTick{false};
    float m_lastCalcSpeedTime = 0;
    int32_t m_finisNum = 0;
    bool m_isLoading = false;
    int32_t currentIndex = 0;
    int32_t totalIndexs = -1;
    int32_t loadFinishSaveCount = 0;
    std::vector<std::string> currentUpdateList;
    std::map<std::string, std::shared_ptr<AutoUpdateVo>> currentUpdateDic;
    /// Failures per path in the current pass, in order of first failure.
    std::vector<std::pair<std::string, int32_t>> m_errorDownDic;
    std::thread thread;
    std::shared_ptr<HttpHelper> help;

private:
    struct Outcome {
        uint64_t transfer = 0;
        std::shared_ptr<AutoUpdateVo> vo;
        bool ok;
        std::string message;
    };
    bool record(const std::shared_ptr<AutoUpdateVo>& vo, const std::vector<uint8_t>& data, int32_t loadType,
                const std::string& bodyMd5);
    void saveListsByRule(int64_t size, bool force);
    void addTimer();
    void removeTimer();
    void startCalc();
    void endCalc();
    void onCalcSpeed(float dt);
    void onFinishDelay(float dt);
    void onRetryDelay(float dt);
    std::vector<Outcome> takeOutcomes();
    void drainOutcomes();
    /// Puts a transferred file into its list and counts it.
    void listFinished(const std::shared_ptr<AutoUpdateVo>& vo);
    void joinWorker();
    int32_t* errorCount(const std::string& path);
    void removeErrorCount(const std::string& path);
    void reportStart();
    void reportEnd();

    std::mutex outcomeMutex_;
    std::vector<Outcome> outcomes_;
    /// The number of the transfer in `help`; outcomes of any other are stale.
    uint64_t transferSerial_ = 0;
    /// Makes a block's check of the measurement and its two writes one step against the
    /// measurement's start and end.
    std::mutex progressMutex_;
};
