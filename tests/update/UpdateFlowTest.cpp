// The main update phase against a loopback CDN: versions, lists, the decision of what to
// fetch, the pre-download (limits, order, resume, checks, dialogs) and the end of the phase.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "WebFixture.h"
#include "core/CommonUtil.h"
#include "core/MsgUtil.h"
#include "platform/GameReported.h"
#include "platform/SDKInfo.h"
#include "resources/LoadManager.h"
#include "ui/windows/TipsData.h"
#include "ui/windows/WinParam.h"
#include "update/AutoUpdateHotfix.h"
#include "update/AutoUpdateManager.h"
#include "update/AutoUpdateVo.h"
#include "update/SceneData.h"
#include "update/UpdateResManager.h"
#include "update/UrlManager.h"

namespace {

namespace fs = std::filesystem;

// Drives the update phases from checkUpdate to their end events against a loopback server that
// stands in for the CDN and, under "/s1", for a game server. A test writes version files and lists
// first, starts a phase, then steps frames with run() until a recorded event or window appears.
// Events and windows are gathered by listeners set up before the phase starts, so their order can
// be compared afterwards. The later fixtures build on the same set-up: one runs the game-server
// phase after the main one, the other plants copies in a game server's folder beforehand. Checks
// read three places: the manager's fields, the files on disk and the requests the server received.
std::string md5(const std::string& s) { return CommonUtil::getMD5(s); }
class UpdateFlowTest : public WebTest {
protected:
    // The base set-up comes first because the server's port is needed for the CDN address. The
    // listeners are in place before a test calls checkUpdate, so events posted early in the phase
    // are recorded too.
    void SetUp() override {
        WebTest::SetUp();
        SceneData::get().cdn_server = "127.0.0.1:" + std::to_string(server.port());
        UrlManager::FIX_HTTP() = "http://";
        UrlManager::setServerRootPath(std::string());
        AutoUpdateManager::init();
        useChannelReports();
        MsgUtil::addEventListener("FIEL_VERSION_LOADED", funcDelegate([this](const std::any&) { events.push_back("FIEL_VERSION_LOADED"); }));
        MsgUtil::addEventListener("UPDATE_END", funcDelegate([this](const std::any&) { events.push_back("UPDATE_END"); }));
        MsgUtil::addEventListener("WIN_SHOW_HIDE", funcDelegate([this](const std::any& a) {
            // The pointer form of any_cast gives null for another payload type, so such an event
            // is passed over instead of throwing. A window is stored as name and action, for
            // example "LoadTipsWindow:1". The dialog's data is held by shared pointer, which lets
            // a test press its button later through onSubClick.
            if (auto* p = std::any_cast<std::shared_ptr<WinParam>>(&a)) {
                windows.push_back((*p)->winName + ":" + std::to_string((*p)->action));
                if (auto* t = std::any_cast<std::shared_ptr<TipsData>>(&(*p)->data)) lastTips = *t;
            }
        }));
    }
    // The stream truncates, so a second call with the same name replaces the text. The temporary
    // closes at the end of the statement, before the phase reads the file.
    void app(const std::string& name, const std::string& text) { std::ofstream(root / "app" / name) << text; }
    void cdn(const std::string& path, const std::string& bytes) { server.setFile("/muResources" + path, bytes); }
    // Writes the three resource versions a phase compares: the package's, the local one and the
    // CDN's. With nullopt no local version file is written, which leaves it to the test. For
    // example versions(1, 1, 2) has a local 1 below the CDN's 2, so the lists are compared, while
    // versions(1, 5, 5) has nothing newer to take.
    void versions(int64_t package, std::optional<int64_t> local, int64_t web) {
        app("unPackageVersion.txt", R"({"res":)" + std::to_string(package) + R"(,"dll":1})");
        if (local) writeData("muResources/resVersion.txt", std::to_string(*local) + "\n");
        cdn("/version_android.txt", R"({"res":)" + std::to_string(web) + R"(,"dll":1})");
    }
    /// Frames with the loader's step until `done`, leaving transfers real time.
    bool run(const std::function<bool()>& done, int max = 3000) {
        // The condition is tested before a pass, so one that already holds runs no frame, and once
        // more on return, so it must be repeatable. A pass moves the clock by 0.02 s; 3000 passes
        // give a phase at most 60 s of clock time before run() reports false.
        for (int i = 0; i < max && !done(); ++i) {
            engine::WebRequests::waitForActivity(2);
            clock.advance(0.02);
            frame();
            LoadManager::getInstance()->OnFrame(0);
        }
        return done();
    }
    // Stays true from the first UPDATE_END on, since the recorded events are not cleared between
    // phases. A later phase needs its own event to wait for.
    bool ended() const { return std::find(events.begin(), events.end(), "UPDATE_END") != events.end(); }
    // Tells whether a request for the path reached the server, whatever the answer was. The path
    // is the one in the list, with its leading slash.
    bool fetched(const std::string& path) const {
        for (const auto& r : server.requests())
            if (r.path == "/muResources" + path) return true;
        return false;
    }
    bool opened(const std::string& w) const { return std::find(windows.begin(), windows.end(), w) != windows.end(); }

    std::vector<std::string> events, windows;
    std::shared_ptr<TipsData> lastTips;
};

TEST_F(UpdateFlowTest, EqualVersionsPostBothEventsAndFetchNothing) {
    versions(1, 5, 5);
    // A list line holds path, md5, size and model, then one more number. The file is in no local
    // list, so it would be fetched if the lists were compared; the equal versions 5 and 5 are what
    // prevents that.
    cdn("/all_android.data", "/a.ab," + md5("A") + ",1,2,0\n");
    cdn("/a.ab", "A");
    AutoUpdateManager::getInstance()->checkUpdate();
    ASSERT_TRUE(run([&] { return ended(); }));
    // Comparing the whole vector checks the order and that either event came once.
    EXPECT_EQ(events, (std::vector<std::string>{"FIEL_VERSION_LOADED", "UPDATE_END"}));
    EXPECT_FALSE(fetched("/a.ab"));
    EXPECT_TRUE(AutoUpdateManager::getInstance()->backGroundDownList.empty());
    EXPECT_EQ(AutoUpdateManager::getInstance()->isUpdateEnd, 1);
}

TEST_F(UpdateFlowTest, DecisionFetchesWhatNeitherListHoldsAndPreDownloadsModelTwo) {
    versions(1, 1, 2);
    const std::string same = "S", pkgOld = "P2", localOk = "L", fresh = "N", bg = "B";
    // The package holds /same.ab with the CDN's md5, but /pkg.ab with the md5 of "P1" while the
    // CDN lists that of "P2".
    app("update.data", "/same.ab," + md5(same) + ",1,0,0\n/pkg.ab," + md5("P1") + ",2,0,0\n");
    // A local entry of path and md5 alone is enough for the comparison.
    writeData("muResources/update.data", "/local.ab," + md5(localOk) + "\n");
    // Four entries have model 2 and are candidates for the pre-download; /bg.ab has model 0 and
    // belongs to the background list. Of the four, /pkg.ab and /new.ab are left to fetch after the
    // comparison with the package and local lists.
    cdn("/all_android.data", "/same.ab," + md5(same) + ",1,2,0\n/pkg.ab," + md5(pkgOld) + ",2,2,0\n/local.ab," +
                                 md5(localOk) + ",1,2,0\n/new.ab," + md5(fresh) + ",1,2,0\n/bg.ab," + md5(bg) +
                                 ",1,0,0\n");
    cdn("/pkg.ab", pkgOld);
    cdn("/new.ab", fresh);
    // The two files that should not be fetched are served as well. A wrong fetch would then
    // succeed and let the phase end, so the checks below name the file instead of the test
    // stopping at a retry dialog.
    cdn("/same.ab", same);
    cdn("/local.ab", localOk);
    auto* m = AutoUpdateManager::getInstance();
    m->checkUpdate();
    ASSERT_TRUE(run([&] { return ended(); }));
    EXPECT_FALSE(fetched("/same.ab")) << "in the package with the CDN md5";
    EXPECT_FALSE(fetched("/local.ab")) << "a local entry with the CDN md5";
    EXPECT_TRUE(fetched("/new.ab")) << "in neither list";
    EXPECT_TRUE(fetched("/pkg.ab")) << "package md5 differs and its version is lower";
    EXPECT_EQ(readFile(root / "data" / "muResources" / "new.ab"), fresh);
    EXPECT_EQ(readFile(root / "data" / "muResources" / "pkg.ab"), pkgOld);
    // The background file is queued and not fetched, so the phase ends without it; /bg.ab is not
    // even served here.
    ASSERT_EQ(m->backGroundDownList.size(), 1u);
    EXPECT_EQ(m->backGroundDownList[0]->path(), "/bg.ab");
    EXPECT_EQ(m->localResVersion, 2);
    // The saved list must record the fetched file under its new md5, or the next start would find
    // it in neither list and fetch it again.
    auto saved = readFile(root / "data" / "muResources" / "update.data");
    EXPECT_NE(saved.find("/new.ab," + md5(fresh)), std::string::npos);
    EXPECT_TRUE(opened("LoadingScreenWindow:1"));
    EXPECT_TRUE(opened("Lua_StartWindow:2"));
    // The download is reported at its start and at its end; the last report carries start_or_end
    // 2.
    auto reports = channelReports("ResDownload", 2);
    ASSERT_GE(reports.size(), 2u);
    EXPECT_EQ(reports.back()["data"][0]["start_or_end"], 2);
}

TEST_F(UpdateFlowTest, SizeTotalsPastSixtyFourBitsHoldAtTheLargest) {
    versions(1, 1, 2);
    // The sum is 18000000000000000000, above the 64-bit maximum of 9223372036854775807. The total
    // stops at that maximum instead of wrapping to a negative size. Model 0 puts both files in the
    // background list, so neither has to be served.
    cdn("/all_android.data", "/a.ab," + md5("A") + ",9000000000000000000,0,0\n/b.ab," + md5("B") +
                                 ",9000000000000000000,0,0\n");
    auto* m = AutoUpdateManager::getInstance();
    m->checkUpdate();
    ASSERT_TRUE(run([&] { return ended(); }));
    ASSERT_EQ(m->backGroundDownList.size(), 2u);
    EXPECT_EQ(m->backgroundTotalSize, INT64_MAX);
}

TEST_F(UpdateFlowTest, DamagedCdnVersionOpensTheRetryDialog) {
    versions(1, 1, 2);
    // Replaces the good version file that versions() has just set. The JSON does not parse, so
    // there is no CDN version to compare with.
    cdn("/version_android.txt", "{damaged");
    auto* m = AutoUpdateManager::getInstance();
    m->checkUpdate();
    ASSERT_TRUE(run([&] { return opened("LoadTipsWindow:1"); }));
    ASSERT_TRUE(lastTips);
    EXPECT_EQ(lastTips->type, 2);
    // The phase waits at the dialog; UPDATE_END must not be posted while the CDN version is
    // unknown.
    EXPECT_FALSE(ended());
    // The user retries once the CDN has mended the file.
    cdn("/version_android.txt", R"({"res":1})");
    cdn("/all_android.data", "");
    // Calls the button's handler by hand with the dialog's own data. The retry reads the version
    // file again and finds 1, which is not above the local 1.
    lastTips->onSubClick(lastTips);
    ASSERT_TRUE(run([&] { return ended(); }));
    EXPECT_EQ(m->webResVersion, 1);
    EXPECT_EQ(m->inlayResVersion, 1);
}

TEST_F(UpdateFlowTest, DamagedLocalVersionCountsAsZero) {
    // nullopt keeps the helper from writing a local version, so the damaged text of the next line
    // is what the phase reads. Package and CDN both stand at 3.
    versions(3, std::nullopt, 3);
    writeData("muResources/resVersion.txt", "garbage");
    cdn("/all_android.data", "");
    auto* m = AutoUpdateManager::getInstance();
    m->checkUpdate();
    ASSERT_TRUE(run([&] { return ended(); }));
    EXPECT_EQ(m->localResVersion, 3) << "0 was below the CDN's 3; the phase end takes the CDN version";
}

TEST_F(UpdateFlowTest, SizeDialogOnMobileDataFromTenMebibytes) {
    struct Case {
        int64_t size;
        bool wifi;
        bool asks;
    };
    // The limit is 10 * 1048576 = 10485760 bytes and counts as reached at exactly that size. One
    // byte less goes ahead without asking, and on Wi-Fi the full size does too.
    for (const Case& c : {Case{10485760, false, true}, Case{10485759, false, false}, Case{10485760, true, false}}) {
        // opened() searches all recorded windows, so without this the dialog of the first case
        // would be found again in the two that must not ask.
        windows.clear();
        SDKInfo::setNetState(c.wifi ? SDKInfo::NET_WIFT : SDKInfo::NET_4G);
        auto hotfix = std::make_shared<AutoUpdateHotfix>(nullptr);
        auto vo = std::make_shared<AutoUpdateVo>();
        // A file with an empty path counts as loaded and starts no transfer, so the cases that go
        // ahead without asking need nothing from the server.
        vo->setPath("");
        vo->setSize(c.size);
        hotfix->StartHotfix({vo}, c.size);
        EXPECT_EQ(opened("TipsWindow:1"), c.asks) << c.size << " wifi " << c.wifi;
    }
}

TEST_F(UpdateFlowTest, EmptyPreDownloadEndsAtOnce) {
    auto* m = AutoUpdateManager::getInstance();
    // checkUpdate has not run, so the CDN version that the phase end takes over is given by hand.
    m->webResVersion = 4;
    m->autoHotfix->StartHotfix({}, 0);
    // With nothing to load there is neither a loading window nor a dialog, and no download report,
    // yet the end event must still come or the caller would wait for good.
    EXPECT_TRUE(windows.empty());
    EXPECT_TRUE(channelReports("ResDownload", 1, 20).empty());
    EXPECT_TRUE(ended());
}

TEST_F(UpdateFlowTest, DisplaySizes) {
    // Sizes are shown in units of 1048576 bytes with two decimals, cut and not rounded: 1048575 is
    // just under 1 and shows as 0.99. Zero is raised to 0.01. Thousands are grouped, so 1234 and a
    // half units read 1,234.50.
    const std::pair<int64_t, const char*> cases[] = {
        {0, "0.01"}, {1048575, "0.99"}, {10485760, "10.00"}, {1572864, "1.50"}, {1048576LL * 1234 + 524288, "1,234.50"}};
    for (const auto& [size, text] : cases) EXPECT_EQ(AutoUpdateHotfix::toSizeM(size), text) << size;
}

TEST_F(UpdateFlowTest, LastFiftyOfSixtyStartFirstAndEmptyPathsCountAsLoaded) {
    auto hotfix = std::make_shared<AutoUpdateHotfix>(AutoUpdateManager::getInstance());
    auto empty = std::make_shared<AutoUpdateVo>();
    empty->setSize(7);
    // The entry without a path goes first because files are taken from the back of the list; it is
    // thus the last to be reached.
    std::vector<std::shared_ptr<AutoUpdateVo>> list{empty};
    for (int i = 0; i < 60; ++i) {
        auto vo = std::make_shared<AutoUpdateVo>();
        vo->setPath("/f" + std::to_string(i));
        vo->setSize(1);
        list.push_back(vo);
    }
    // 60 files of size 1 and the one of size 7 make 67, far below the size that asks the user, so
    // the downloads start within this call.
    hotfix->StartHotfix(list, 67);
    ASSERT_EQ(hotfix->currDownList.size(), 50u);
    // Taken from the back, the 50 running files are /f59 down to /f10. The 11 still waiting are
    // /f0 to /f9 and the entry without a path, which is why its 7 bytes are not yet counted.
    for (size_t i = 0; i < 50; ++i) EXPECT_EQ(hotfix->currDownList[i]->Vo()->path(), "/f" + std::to_string(59 - i));
    EXPECT_EQ(hotfix->preDownList.size(), 11u);
    EXPECT_EQ(hotfix->curLoadedSize, 0);
    // The empty path, reached last, counts as loaded and starts nothing.
    hotfix->ClearAllDownload();
    // Clearing first frees the running slots; with 50 downloads in place BeginNewDownload would
    // have no room to reach this entry.
    hotfix->preDownList = {empty};
    hotfix->BeginNewDownload();
    EXPECT_EQ(hotfix->curLoadedSize, 7);
    EXPECT_TRUE(hotfix->currDownList.empty());
    hotfix->ClearAllDownload();
    AutoUpdateHotfix::MAX_DOWNLOAD_NUM() = 0;
    hotfix->StartHotfix(list, 67);
    EXPECT_EQ(hotfix->currDownList.size(), 50u) << "a limit below 1 acts as 50";
    hotfix->ClearAllDownload();
    // Sizes past 64 bits in sum hold the loaded count at the largest.
    empty->setSize(INT64_MAX - 1);
    // The same entry twice adds INT64_MAX - 1 two times. The second addition would overflow, so
    // the count must stop at INT64_MAX, whatever it held before.
    hotfix->preDownList = {empty, empty};
    hotfix->BeginNewDownload();
    EXPECT_EQ(hotfix->curLoadedSize, INT64_MAX);
    hotfix->ClearAllDownload();
}

TEST_F(UpdateFlowTest, PreDownloadResumesChecksAndRetriesFromTheDialog) {
    versions(1, 1, 2);
    // "tampered" and "original" are both 8 bytes long, so the size in the list fits the wrong file
    // and the md5 check alone can reject it.
    const std::string good = std::string(1000, 'g'), tampered = "tampered";
    cdn("/all_android.data", "/r.ab," + md5(good) + ",1000,2,0\n/t.ab," + md5("original") + ",8,2,0\n");
    cdn("/r.ab", good);
    cdn("/t.ab", tampered);
    // The temporary name is the path followed by "_temp" and the listed md5, which ties a partial
    // file to one content. The 300 bytes on disk make the download ask for the rest from byte 300.
    writeData("muResources/r.ab_temp" + md5(good), good.substr(0, 300));
    auto* m = AutoUpdateManager::getInstance();
    m->checkUpdate();
    ASSERT_TRUE(run([&] { return opened("LoadTipsWindow:1"); }));
    EXPECT_EQ(server.lastRequest("/muResources/r.ab").header("Range"), "bytes=300-");
    // The 300 bytes kept and the 700 received must join to the listed content, since the file is
    // moved into place after its md5 has been checked.
    EXPECT_EQ(readFile(root / "data" / "muResources" / "r.ab"), good);
    EXPECT_FALSE(fs::exists(root / "data" / "muResources" / "t.ab")) << "an md5 mismatch never takes the place";
    auto failed = channelReports("ResDownloadFailed", 1);
    // The good file finished beside the failed one, so a single failure is reported.
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(failed[0]["data"][0]["error_file"], "/t.ab");
    EXPECT_EQ(failed[0]["data"][0]["error_code"], "md5 check failed");
    EXPECT_FALSE(ended());
    cdn("/t.ab", "original");
    // The server now holds the right bytes. The retry has to fetch /t.ab again and can then end
    // the phase.
    lastTips->onSubClick(lastTips);
    ASSERT_TRUE(run([&] { return ended(); }));
    EXPECT_EQ(readFile(root / "data" / "muResources" / "t.ab"), "original");
}

// A temporary file that already holds the whole listed file (a download that ended before its
// move) is used without a request; one of that size with other bytes is fetched again whole.
TEST_F(UpdateFlowTest, PreDownloadUsesAWholeTemporaryFileThatIsTheListedOne) {
    versions(1, 1, 2);
    const std::string whole(700, 'w'), other(700, 'o');
    cdn("/all_android.data", "/w.ab," + md5(whole) + ",700,2,0\n/o.ab," + md5(other) + ",700,2,0\n");
    cdn("/w.ab", whole);
    cdn("/o.ab", other);
    writeData("muResources/w.ab_temp" + md5(whole), whole);
    // Same length as the listed file but other bytes: the size says the download is complete and
    // the md5 says it is not the file. Continuing from byte 700 could not repair it, so it has to
    // start over.
    writeData("muResources/o.ab_temp" + md5(other), std::string(700, 'x'));
    AutoUpdateManager::getInstance()->checkUpdate();
    ASSERT_TRUE(run([&] { return ended(); }));
    EXPECT_EQ(server.gets("/muResources/w.ab"), 0);
    EXPECT_EQ(server.gets("/muResources/o.ab"), 1);
    EXPECT_EQ(server.lastRequest("/muResources/o.ab").header("Range"), "") << "fetched from byte 0";
    for (const auto& [name, bytes] : {std::pair{"w.ab", whole}, std::pair{"o.ab", other}}) {
        EXPECT_EQ(readFile(root / "data" / "muResources" / name), bytes) << name;
        // The temporary file must be gone in both cases, whether it was moved into place as it was
        // or replaced by a new download.
        EXPECT_FALSE(fs::exists(root / "data" / "muResources" / (name + ("_temp" + md5(bytes))))) << name;
    }
    // Both files are recorded, also the one that needed no request; otherwise it would be missing
    // from the local list at the next start.
    const std::string saved = readFile(root / "data" / "muResources" / "update.data");
    EXPECT_NE(saved.find("/w.ab," + md5(whole)), std::string::npos) << saved;
    EXPECT_NE(saved.find("/o.ab," + md5(other)), std::string::npos) << saved;
}

}  // namespace

#include "scene/ModelCameraManager.h"
#include "update/ServerConfig.h"

namespace {

// The game server's phase follows the main one and takes over its background list, so the tests
// begin with mainPhase() or run checkUpdate themselves.
class ServerPhaseTest : public UpdateFlowTest {
protected:
    // A count and not a flag, so that a test can demand exactly one end of this phase.
    int singleEnds() const { return static_cast<int>(std::count(events.begin(), events.end(), "SINGLESER_UPDATE_END")); }
    void SetUp() override {
        UpdateFlowTest::SetUp();
        MsgUtil::addEventListener("SINGLESER_UPDATE_END",
                                  funcDelegate([this](const std::any&) { events.push_back("SINGLESER_UPDATE_END"); }));
    }
    /// The main phase with one background file "/bg.ab" (size 5) and CDN version 2.
    void mainPhase() {
        versions(1, 1, 2);
        cdn("/all_android.data", "/bg.ab," + md5("B") + ",5,0,0\n");
        AutoUpdateManager::getInstance()->checkUpdate();
        // ASSERT leaves this helper alone and not the calling test, which goes on with its next
        // line after a failure here.
        ASSERT_TRUE(run([&] { return ended(); }));
    }
    // "s1" must match the root that the tests set in ServerConfig, as the phase builds its
    // addresses from it.
    void single(const std::string& path, const std::string& bytes) { server.setFile("/s1/muResources" + path, bytes); }
};

TEST_F(ServerPhaseTest, WithoutOwnRootTheBackgroundListGoesToTheDownloader) {
    mainPhase();
    auto* m = AutoUpdateManager::getInstance();
    // True means the phase is finished within the call; the tests with a game server's own root
    // get false and wait in run().
    EXPECT_TRUE(m->checkServerUpdate());
    EXPECT_EQ(UpdateResManager::getInstance()->totalIndexs, 1);
    EXPECT_EQ(UpdateResManager::getInstance()->m_totalSize, 5);
    EXPECT_TRUE(m->backGroundDownList.empty()) << "moved into the queue";
}

TEST_F(ServerPhaseTest, GameServerVersionNotAboveTheCdnEndsWithoutLoadingItsLists) {
    mainPhase();
    ServerConfig::serverResRoot() = "s1";
    // Version 2 equals the CDN's 2. It has to be higher for the lists to be loaded, so this is the
    // edge case that ends the phase early.
    single("/version_android.txt", R"({"res":2})");
    auto* m = AutoUpdateManager::getInstance();
    EXPECT_FALSE(m->checkServerUpdate());
    ASSERT_TRUE(run([&] { return singleEnds() == 1; }));
    for (const auto& r : server.requests()) EXPECT_NE(r.path, "/s1/muResources/all_android.data");
    // The background file of the main phase still reaches the downloader although the game server
    // added nothing.
    EXPECT_EQ(UpdateResManager::getInstance()->totalIndexs, 1);
}

TEST_F(ServerPhaseTest, GameServerListReplacesTheBackgroundEntryOfAPathAndReloadsTheConfiguration) {
    mainPhase();
    ServerConfig::serverResRoot() = "s1";
    single("/version_android.txt", R"({"res":3})");
    // The list names /bg.ab again with another md5 and size 9, and adds /only.ab with size 4. The
    // old entry's 5 bytes leave the total before the 9 are added, giving 13 for two files.
    single("/all_android.data", "/bg.ab," + md5("B2") + ",9,0,0\n/only.ab," + md5("O") + ",4,0,0\n");
    auto* m = AutoUpdateManager::getInstance();
    EXPECT_FALSE(m->checkServerUpdate());
    // The configuration is reloaded at the end of the phase, so this state is the last sign to
    // wait for.
    ASSERT_TRUE(run([&] { return ModelCameraManager::getInstance()->initState() >= 1; }));
    EXPECT_EQ(m->webSingleSerResVersion, 3);
    EXPECT_EQ(m->localSingleSerResVersion, 3) << "the phase end takes the game server's version";
    EXPECT_EQ(UpdateResManager::getInstance()->m_totalSize, 5 - 5 + 9 + 4);
    EXPECT_EQ(UpdateResManager::getInstance()->totalIndexs, 2) << "/bg.ab once, /only.ab added";
}

TEST_F(ServerPhaseTest, PreDownloadedModelCameraDisposesTheRig) {
    versions(1, 5, 6);
    writeData("singleServer/resVersion.txt", "0\n");
    cdn("/all_android.data", "/bg.ab," + md5("B") + ",5,0,0\n");
    auto* m = AutoUpdateManager::getInstance();
    m->checkUpdate();
    ASSERT_TRUE(run([&] { return ended(); }));
    ServerConfig::serverResRoot() = "s1";
    single("/version_android.txt", R"({"res":9})");
    // Model 2 puts the camera file in the pre-download. Neither file is served, so the test waits
    // for the list to be held and not for the end of the phase.
    single("/all_android.data", "/shader/modelcamera,MC,300,2,0\n/z,Z,5,2,0\n");
    ModelCameraManager::getInstance()->_initState = 3;  // a rig in use
    EXPECT_FALSE(m->checkServerUpdate());
    ASSERT_TRUE(run([&] { return m->webSingleSerFileParam != nullptr; }));
    // The state falls from 3 to 0 once the file is chosen, before its download could finish, so
    // that the old rig is not used while its file is replaced.
    EXPECT_EQ(ModelCameraManager::getInstance()->initState(), 0);
}

}  // namespace

namespace {

class SingleCopyTest : public UpdateFlowTest {
protected:
    fs::path S() const { return root / "data" / "singleServer"; }
    // The key under which the loader holds the list; it must match the address the phase loaded it
    // by.
    std::string singleFileUrl() const { return "file://" + (root / "data").string() + "/singleServer/update.data"; }
};

// Copies a game server's folder already holds, judged while the main phase decides: moved when
// the md5 matches and the file is there, dropped when either shows it stale, kept otherwise.
TEST_F(SingleCopyTest, EachCopyIsMovedDroppedOrKeptByItsMd5AndFile) {
    // The local 5 is below the CDN's 6, so the lists are compared and the copies are judged.
    versions(1, 5, 6);
    writeData("singleServer/resVersion.txt", "4\n");
    struct Case {
        std::string path;
        bool sameMd5, fileThere, fetched, listed;
    };
    // The four rows cover both answers to both questions. A copy with the right md5 and its file
    // is moved and needs no download. With the file missing, or the file there under an old md5,
    // the entry goes and the file is fetched. With an old md5 and no file the entry stays, and the
    // file is fetched as well.
    const std::vector<Case> cases = {
        {"/moved.ab", true, true, false, false},
        {"/gone.ab", true, false, true, false},
        {"/stale.ab", false, true, true, false},
        {"/kept.ab", false, false, true, true},
    };
    std::string singleList, cdnList;
    for (const auto& c : cases) {
        singleList += c.path + "," + md5(c.sameMd5 ? c.path : "old") + ",1,0,0\n";
        // A file's content is its own path, so md5(path) is its true md5. Model 0 sends what is
        // missing to the background list, and the phase can end although none of these files is
        // served.
        cdnList += c.path + "," + md5(c.path) + ",1,0,0\n";
        if (c.fileThere) writeData("singleServer" + c.path, c.path);
    }
    writeData("singleServer/update.data", singleList);
    cdn("/all_android.data", cdnList);
    auto* m = AutoUpdateManager::getInstance();
    m->checkUpdate();
    ASSERT_TRUE(run([&] { return ended(); }));
    const std::string saved = readFile(S() / "update.data");
    for (const auto& c : cases) {
        bool queued = false;
        for (const auto& e : m->backGroundDownList) queued = queued || e->path() == c.path;
        EXPECT_EQ(queued, c.fetched) << c.path;
        EXPECT_EQ(saved.find(c.path + ",") != std::string::npos, c.listed) << c.path;
        // substr(1) drops the leading slash; joining an absolute path would discard the folder and
        // test a path at the file system's root. No row leaves a file behind: it was moved,
        // deleted or not there to begin with.
        EXPECT_FALSE(fs::exists(S() / c.path.substr(1))) << c.path;
    }
    EXPECT_EQ(readFile(root / "data" / "muResources" / "moved.ab"), "/moved.ab");
    EXPECT_EQ(m->localSingleSerResVersion, 4) << "the list is not empty: the folder stays";
}

TEST_F(SingleCopyTest, AnEmptiedListIsGivenBackAndTheFolderStartsAgain) {
    versions(1, 5, 6);
    writeData("singleServer/resVersion.txt", "4\n");
    // The md5 matches but the file is missing, so the one entry is dropped and the list becomes
    // empty.
    writeData("singleServer/update.data", "/gone.ab," + md5("G") + ",1,0,0\n");
    cdn("/all_android.data", "/gone.ab," + md5("G") + ",1,0,0\n");
    auto* m = AutoUpdateManager::getInstance();
    m->checkUpdate();
    ASSERT_TRUE(run([&] { return ended(); }));
    EXPECT_EQ(m->localSingleSerFileParam, nullptr);
    EXPECT_FALSE(LoadManager::getInstance()->hasResource(singleFileUrl())) << "the loader no longer holds it";
    // With no entry left the folder's version 4 no longer describes anything. It goes back to 0 in
    // memory and on disk, so a game server's version above 0 counts as newer.
    EXPECT_EQ(m->localSingleSerResVersion, 0);
    EXPECT_EQ(readFile(S() / "resVersion.txt"), "0\n");
    EXPECT_FALSE(fs::exists(S() / "update.data"));
}

}  // namespace

#include "actors/PlayerData.h"
#include "engine/Application.h"

namespace {
TEST_F(UpdateFlowTest, NewerAppVersionAsksAndOpensOnlyWebAddresses) {
    // The resource versions are all 1, so the dialog can come from the app version alone. That
    // version has eleven digits and does not fit in 32 bits.
    versions(1, 1, 1);
    PlayerData::phpData()->updatePhpConfigInfo(
        "phpClientInfo", std::string(R"({"data":{"AppVersion":"99999999999","AppUrl":"https://apps.example/get"}})"));
    auto* m = AutoUpdateManager::getInstance();
    m->checkUpdate();
    ASSERT_TRUE(run([&] { return opened("TipsWindow:1"); }));
    EXPECT_FALSE(ended()) << "the phase stops at the dialog";
    // Confirming opens the store address and asks the application to quit.
    lastTips->onSubClick(lastTips);
    EXPECT_TRUE(engine::Application::quitRequested());
    ASSERT_EQ(engine::Application::openedURLs().size(), 1u);
    EXPECT_EQ(engine::Application::openedURLs()[0], "https://apps.example/get");

    PlayerData::phpData()->updatePhpConfigInfo(
        "phpClientInfo", std::string(R"({"data":{"AppVersion":"99999999999","AppUrl":"file:///etc/passwd"}})"));
    // Calls the handler directly with the new configuration in place. The count of opened
    // addresses stays at 1, and the refusal is written to the log.
    m->onUpdateApp(std::any());
    EXPECT_EQ(engine::Application::openedURLs().size(), 1u) << "no other scheme is opened";
    EXPECT_TRUE(logged("no http(s) address"));
}
}  // namespace
