#pragma once
// The app package update: when the web server announces a newer app version than the
// installed one, the player is asked, the package is downloaded into the local resource
// folder (resumable, on a worker thread) with the progress on the loading screen, the
// downloaded version is recorded and the package is handed to the system for installation.
// The worker only sets the state; the timer "APK_LOAD" acts on it on the main thread. One
// download runs at a time: a confirm while it runs is ignored, so the main thread never
// waits for a transfer and one transfer's outcome never stands for another's.
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "engine/Delegate.h"

class HttpHelper3;
class AutoUpdateManager;

class UpdateAppManager : public engine::LifetimeOwner {
public:
    static constexpr const char* TIMER_NAME = "APK_LOAD";
    enum State : int { IDLE = -1, DOWNLOADING = 0, COMPLETE = 1, FAILED = 2, FINISHED = 3 };

    static UpdateAppManager* getInstance();
    ~UpdateAppManager();

    void BeginUpdateApp(std::function<void()> backFn);
    /// Starts the download; nothing while one is running.
    void onConfirm();
    void anzhuangApk();
    void onCancel();
    void refreshProgress(float deltaTime);
    void saveLocalAppVersionToFile();
    void loadApkComplete();
    /// No update is needed: runs the finish callback given to BeginUpdateApp, then clears
    /// (ClearAll), which forgets it.
    void updateAppFinish();
    void ClearAll();
    /// Ends a running download and joins its worker (within about a second). Called before
    /// the singletons are destroyed.
    void endWorkers();

    std::atomic<int> httpHelperState{IDLE};
    std::string showTex;
    std::shared_ptr<HttpHelper3> httpHelper;

private:
    void joinWorker();
    void dialog(int32_t textId, int32_t type, std::function<void()> onConfirm, bool cancelQuits);

    std::function<void()> m_finishBackFn;
    AutoUpdateManager* aumgr = nullptr;
    std::thread worker_;
    std::string error_;
};
