#pragma once
// Pre-download of the files that must be present before the game is entered: up to
// MAX_DOWNLOAD_NUM files at a time, each by a HotfixDownload worker that streams into a
// temporary file beside the target (resumed when an earlier run left one under the same
// md5), tries each file 3 times, checks its size and md5 and moves it into place. The list
// that receives the files is saved every SAVE_INTERVAL finished files. On mobile data a
// pre-download of AUTOLOAD_MAX_SIZE bytes or more first asks the user.
#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Delegate.h"

class AutoUpdateManager;
class AutoUpdateVo;
class WebRequestStream;
class AutoUpdateHotfix;

class HotfixDownload {
public:
    static constexpr int32_t errorDownCountMax = 3;
    enum State : int32_t { IDLE = 0, DOWNLOADING = 1, DONE = 2, FAILED = 3 };

    void Start(AutoUpdateHotfix* hotfix, const std::shared_ptr<AutoUpdateVo>& vo);
    /// Starts the download; a temporary file that is already the whole listed file is moved
    /// into place without one.
    void Reload();
    void CheckDownload();
    void onLoadComplete();
    void onLoadError(const std::string& errMsg);
    int64_t GetDownloadSize() const;
    void Clear();
    int32_t state() const { return _state; }
    const std::shared_ptr<AutoUpdateVo>& Vo() const { return currVo; }
    const std::string& tempPath() const { return tempSavePath; }

private:
    /// The temporary file already holds the listed size with the listed md5.
    bool holdsWholeFile() const;
    /// Moves the checked temporary file into place and lists it.
    void takePlace();

    AutoUpdateManager* autoUpdateMgr = nullptr;
    AutoUpdateHotfix* autoUpdateHotfix = nullptr;
    std::shared_ptr<AutoUpdateVo> currVo;
    int32_t errorDownCount = 0;
    int32_t _state = IDLE;
    std::shared_ptr<WebRequestStream> webRequest;
    std::string webUrl;
    std::string localFilePath;
    std::string tempSavePath;
};

class AutoUpdateHotfix : public engine::LifetimeOwner {
public:
    /// The pre-download size in bytes from which the user is asked on mobile data.
    static constexpr int32_t AUTOLOAD_MAX_SIZE = 10485760;
    static constexpr const char* TIMER_NAME = "AUTOUPDATE_PRELOAD";
    /// Finished files between two saves of the receiving list (20; below 1 acts as 20).
    static int32_t& SAVE_INTERVAL();
    /// Downloads running at the same time (50; below 1 acts as 50).
    static int32_t& MAX_DOWNLOAD_NUM();

    explicit AutoUpdateHotfix(AutoUpdateManager* mgr = nullptr) : autoUpdateMgr(mgr) {}

    void StartHotfix(std::vector<std::shared_ptr<AutoUpdateVo>> preDownList, int64_t preSize);
    void checkPreLoad();
    void onContinueDown(const std::any& o);
    void refreshProgress(float deltaTime);
    void beginPreLoadFile(const std::any& o);
    void BeginNewDownload();
    void UpdateHotfixEnd(bool bShowProgress);
    void ClearAllDownload();
    /// Megabytes for display: two decimals with group separators, at least "0.01".
    static std::string toSizeM(int64_t size);
    void Init() { isUpdateLoginBGM = false; }

    AutoUpdateManager* autoUpdateMgr;
    std::vector<std::shared_ptr<AutoUpdateVo>> preDownList;
    std::vector<std::shared_ptr<AutoUpdateVo>> errorList;
    int64_t preSize = 0;
    int64_t curLoadedSize = 0;
    int64_t preProgressSize = 0;
    std::vector<std::shared_ptr<HotfixDownload>> currDownList;
    std::vector<std::shared_ptr<HotfixDownload>> idleDownList;
    int32_t downCount = 0;
    bool isRefreshTick = false;
    bool isUpdateLoginBGM = false;
    float startUpdateTime = 0;

private:
    void showProgress(int64_t max, int64_t cur);
    void addRefreshTimer();
    void removeRefreshTimer();
    void recycle(size_t index);
};
