// The app package update: no newer version calls back at once; a download streams the
// package into the local folder with the progress shown, records the version and asks the
// system to install it; a failed download shows the quitting dialog.
#include <chrono>
#include <thread>

#include "WebFixture.h"
#include "android/PackageInstaller.h"
#include "core/MsgUtil.h"
#include "engine/Application.h"
#include "engine/Singletons.h"
#include "support/Watchdog.h"
#include "platform/SDKInfo.h"
#include "ui/windows/TipsData.h"
#include "ui/windows/WinParam.h"
#include "update/AutoUpdateDefine.h"
#include "update/HttpHelper3.h"
#include "update/LoadingScreenData.h"
#include "update/SceneData.h"
#include "update/UpdateAppManager.h"
#include "update/UrlManager.h"

namespace {

// The package download runs against the local test server, while a listener on "WIN_SHOW_HIDE"
// records which windows, progress labels and dialogs are shown. onConfirm starts the download, a
// worker fetches the data, and the frames driven by the tests notice progress and the end. Success
// leads to the version file, one install request and a quit request; failure leads to a dialog
// that quits on its click. The tests follow httpHelperState, which returns to IDLE in both cases.
// Held downloads show what happens when a second confirm or the destruction of the singletons
// comes in the middle.
class UpdateAppTest : public WebTest {
protected:
    void SetUp() override {
        WebTest::SetUp();
        SceneData::get().cdn_server = "127.0.0.1:" + std::to_string(server.port());
        UrlManager::FIX_HTTP() = "http://";
        // The quit request is static and outlasts a test, so one left by an earlier test would
        // spoil the checks here.
        engine::Application::clearQuitRequest();
        MsgUtil::addEventListener("WIN_SHOW_HIDE", funcDelegate([this](const std::any& a) {
            // any_cast on a pointer gives null for another type instead of throwing, so events and
            // window data of other kinds are passed over.
            if (auto* p = std::any_cast<std::shared_ptr<WinParam>>(&a)) {
                windows.push_back((*p)->winName);
                if (auto* t = std::any_cast<std::shared_ptr<TipsData>>(&(*p)->data)) tips = *t;
                if (auto* d = std::any_cast<std::shared_ptr<LoadingScreenData>>(&(*p)->data))
                    labels.push_back((*d)->str);
            }
        }));
    }
    // The sleep gives the worker real time, and the clock step drives the timers. The 2000 turns
    // allow at least 4 s of real time. A manager that is already idle returns at once, so the
    // download has to be started first.
    bool untilIdle(UpdateAppManager* m) {
        for (int i = 0; i < 2000 && m->httpHelperState != UpdateAppManager::IDLE; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            clock.advance(0.02);
            frame();
        }
        return m->httpHelperState == UpdateAppManager::IDLE;
    }
    /// Frames, with real time for the worker, until the download has written a block.
    bool untilReceiving(UpdateAppManager* m) {
        // httpHelper is tested on each turn because it is null whenever no download exists.
        for (int i = 0; i < 2000 && !(m->httpHelper && m->httpHelper->length() > 0); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            clock.advance(0.02);
            frame();
        }
        return m->httpHelper && m->httpHelper->length() > 0;
    }
    static std::string packagePath() { return "/muResources/app/murel_" + SDKInfo::GetPackageName() + ".apk"; }
    std::vector<std::string> windows;
    std::shared_ptr<TipsData> tips;
    std::vector<std::string> labels;
};

TEST_F(UpdateAppTest, NoNewerVersionCallsBackAtOnce) {
    int backs = 0;
    // No frame runs between this call and the check, so the callback has to come before
    // BeginUpdateApp returns.
    UpdateAppManager::getInstance()->BeginUpdateApp([&] { ++backs; });
    EXPECT_EQ(backs, 1);
    EXPECT_TRUE(windows.empty());
    EXPECT_EQ(UpdateAppManager::getInstance()->httpHelperState, UpdateAppManager::IDLE);
}

TEST_F(UpdateAppTest, FinishingEndsARunningDownloadAndItsProgressTimer) {
    server.setFile("/muResources/app/murel_" + SDKInfo::GetPackageName() + ".apk", std::string(70000, 'p'));
    auto* m = UpdateAppManager::getInstance();
    m->onConfirm();
    // The download is ended directly after its start. State and helper are checked with no frame
    // between, so the cleanup has to be complete when this call returns.
    m->updateAppFinish();
    EXPECT_EQ(m->httpHelperState, UpdateAppManager::IDLE);
    EXPECT_FALSE(m->httpHelper);
    // Windows shown by the start are forgotten. Any recorded in the next 20 frames, 0.4 s on the
    // test clock, could come only from a timer that was left running.
    windows.clear();
    for (int i = 0; i < 20; ++i) {
        clock.advance(0.02);
        frame();
    }
    EXPECT_TRUE(windows.empty()) << "the progress timer still runs";
    EXPECT_TRUE(android::PackageInstaller::requests().empty());
}

TEST_F(UpdateAppTest, DownloadRecordsTheVersionAndAsksForTheInstall) {
    const std::string apk(70000, 'p');
    server.setFile("/muResources/app/murel_" + SDKInfo::GetPackageName() + ".apk", apk);
    auto* m = UpdateAppManager::getInstance();
    m->onConfirm();
    EXPECT_EQ(m->httpHelperState, UpdateAppManager::DOWNLOADING);
    ASSERT_TRUE(untilIdle(m));
    EXPECT_EQ(readFile(AutoUpdateDefine::localAppFile()), apk);
    // The version file holds the version as a line of text, here 0.
    EXPECT_EQ(readFile(AutoUpdateDefine::localAppVersionFile()), "0\n");
    ASSERT_EQ(android::PackageInstaller::requests().size(), 1u);
    EXPECT_EQ(android::PackageInstaller::requests()[0], AutoUpdateDefine::localAppFile());
    EXPECT_TRUE(engine::Application::quitRequested());
    EXPECT_NE(std::find(windows.begin(), windows.end(), "LoadingScreenWindow"), windows.end());
    EXPECT_TRUE(logged("UpdateApp. complete "));
}

TEST_F(UpdateAppTest, FailedDownloadShowsTheQuittingDialog) {
    auto* m = UpdateAppManager::getInstance();
    // No file was given to the server, so the request is answered with 404.
    m->onConfirm();
    ASSERT_TRUE(untilIdle(m));
    ASSERT_TRUE(tips);
    EXPECT_EQ(tips->type, 2);
    EXPECT_TRUE(logged("HttpStatusCode Error 404"));
    EXPECT_TRUE(android::PackageInstaller::requests().empty());
    // The failure alone does not quit; the request comes only with the click below.
    EXPECT_FALSE(engine::Application::quitRequested());
    tips->onSubClick(tips);
    EXPECT_TRUE(engine::Application::quitRequested());
}

TEST_F(UpdateAppTest, ADialogOfAManagerThatIsGoneDoesNothing) {
    auto* m = UpdateAppManager::getInstance();
    m->onConfirm();
    ASSERT_TRUE(untilIdle(m));
    // The callback is checked too, as calling an empty function would throw before the real check
    // is reached.
    ASSERT_TRUE(tips && tips->onSubClick);
    // The test still holds the dialog, so its button can be pressed after the manager is
    // destroyed. The callback must notice that and not request the quit it makes in the test
    // above.
    engine::Singletons::destroyAll();
    tips->onSubClick(tips);
    EXPECT_FALSE(engine::Application::quitRequested());
}

TEST_F(UpdateAppTest, ProgressShowsTheReceivedAndTheTotalMegabytes) {
    // The size is 52428800 bytes. Divided by 1024 twice it shows as 50.00, where a divisor of 1000
    // would give 52.43 and match no label.
    const std::string apk(50u * 1024u * 1024u, 'p');
    server.setFile("/muResources/app/murel_" + SDKInfo::GetPackageName() + ".apk", apk);
    auto* m = UpdateAppManager::getInstance();
    m->onConfirm();
    ASSERT_TRUE(untilIdle(m));
    std::vector<std::string> sized;
    for (const auto& l : labels)
        if (l.find("MB/50.00MB") != std::string::npos) sized.push_back(l);
    ASSERT_FALSE(sized.empty()) << "a 50 MB package shows 50.00MB as its size";
    EXPECT_EQ(android::PackageInstaller::requests().size(), 1u);
}

using SteadyClock = std::chrono::steady_clock;

double secondsSince(SteadyClock::time_point t) {
    return std::chrono::duration<double>(SteadyClock::now() - t).count();
}

TEST_F(UpdateAppTest, ASecondConfirmDuringTheDownloadReturnsAtOnceAndOneInstallFollows) {
    const std::string apk(70000, 'p');
    server.setFile(packagePath(), apk);
    server.setFault(packagePath(), CdnServer::Fault::Hold);
    auto* m = UpdateAppManager::getInstance();
    m->onConfirm();
    // The second confirm has to meet a running transfer, so the test waits until the first block
    // is written. The server then holds the rest.
    ASSERT_TRUE(untilReceiving(m));
    const auto t = SteadyClock::now();
    {
        // The watchdog covers a call that never returns, which the time check below could not
        // report.
        Watchdog dog("a second confirm during a held download", std::chrono::seconds(5));
        m->onConfirm();
    }
    EXPECT_LT(secondsSince(t), 0.5);
    server.release(packagePath());
    ASSERT_TRUE(untilIdle(m));
    // One request reached the server, so the second confirm neither restarted the download nor
    // queued another.
    EXPECT_EQ(server.gets(packagePath()), 1);
    EXPECT_EQ(readFile(AutoUpdateDefine::localAppFile()), apk);
    EXPECT_EQ(android::PackageInstaller::requests().size(), 1u);
}

TEST_F(UpdateAppTest, DestroyingTheSingletonsDuringTheDownloadEndsItFirst) {
    server.setFile(packagePath(), std::string(70000, 'p'));
    server.setFault(packagePath(), CdnServer::Fault::Hold);
    UpdateAppManager::getInstance()->onConfirm();
    ASSERT_TRUE(untilReceiving(UpdateAppManager::getInstance()));
    const auto t = SteadyClock::now();
    {
        Watchdog dog("destroyAll during a held download", std::chrono::seconds(10));
        engine::Singletons::destroyAll();
    }
    // The server is still holding the body, so a destruction that waited for the transfer to
    // finish by itself would not meet this limit.
    EXPECT_LT(secondsSince(t), 3.0);
    // A count of zero also shows that ending the download did not bring a singleton back to life.
    EXPECT_EQ(engine::Singletons::count(), 0u);
    EXPECT_TRUE(android::PackageInstaller::requests().empty());
    // The hold is lifted only after the checks; released earlier, the download could have ended
    // normally and proved nothing.
    server.release(packagePath());
}

}  // namespace
