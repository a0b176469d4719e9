// The background download: the queue's bookkeeping (order, counting, list-saving cadence,
// passes, reports), the resumable transfer (ranges, partial-file markers, status and length
// failures, the content check, the throttle) and the whole cycle against a loopback CDN.
#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <thread>

#include "WebFixture.h"
#include "core/CommonUtil.h"
#include "core/MsgUtil.h"
#include "engine/Application.h"
#include <nlohmann/json.hpp>

#include "platform/GameReported.h"
#include "platform/SDKInfo.h"
#include "resources/LoadManager.h"
#include "support/BoundLua.h"
#include "support/DiskModel.h"
#include "support/Watchdog.h"
#include "update/AutoUpdateManager.h"
#include "update/AutoUpdateVo.h"
#include "update/FileListLoadParam.h"
#include "update/HttpHelper.h"
#include "update/SceneData.h"
#include "update/ServerConfig.h"
#include "update/UpdateBindings.h"
#include "update/UpdateResManager.h"
#include "update/UpdateResourceBackground.h"
#include "update/UrlManager.h"
#include "update/WebReqState.h"

namespace {

namespace fs = std::filesystem;

std::shared_ptr<AutoUpdateVo> entry(const std::string& path, const std::string& bytes) {
    auto vo = std::make_shared<AutoUpdateVo>();
    vo->setPath(path);
    vo->setMd5(CommonUtil::getMD5(bytes));
    vo->setSize(static_cast<int64_t>(bytes.size()));
    return vo;
}

std::string body(size_t n, char seed) {
    std::string s(n, ' ');
    for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>(seed + static_cast<char>(i % 23));
    return s;
}

using SteadyClock = std::chrono::steady_clock;

double secondsSince(SteadyClock::time_point t) {
    return std::chrono::duration<double>(SteadyClock::now() - t).count();
}

class BackgroundTest : public WebTest {
protected:
    void SetUp() override {
        WebTest::SetUp();
        prepare();
    }
    /// The state a run needs; again after the singletons were destroyed.
    void prepare() {
        captureLog();
        engine::Application::setStreamingAssetsPath((root / "app").string());
        engine::Application::setPersistentDataPath((root / "data").string());
        mgr = UpdateResManager::getInstance();
        auto* m = AutoUpdateManager::getInstance();
        m->localFileParam = std::make_shared<FileListLoadParam>(FileList::LOCAL);
        m->localFileParam->setFileListStr(std::string());
        m->fileVersionLoaded = true;
        SceneData::get().cdn_server = "127.0.0.1:" + std::to_string(server.port());
        UrlManager::FIX_HTTP() = "http://";
        UrlManager::setServerRootPath(std::string());
        mgr->setLimitSpeed(0);
        mgr->setLimitSleepTime(0);
        useChannelReports();
    }
    void TearDown() override {
        HttpHelper::resetPace();
        WebTest::TearDown();
    }
    /// Serves the bytes at the CDN path of `path`.
    void serve(const std::string& path, const std::string& bytes) { server.setFile("/muResources" + path, bytes); }
    std::string localFile(const std::string& path) { return (root / "data" / ("muResources" + path)).string(); }

    struct Result {
        bool ok = false;
        std::string error;
    };
    /// One blocking transfer of `path` on this thread.
    Result transfer(const std::shared_ptr<AutoUpdateVo>& vo, int32_t limit = 0) {
        Result r;
        HttpHelper h(
            vo, limit, [&](const std::shared_ptr<AutoUpdateVo>&) { r.ok = true; },
            [&](const std::shared_ptr<AutoUpdateVo>&, const std::string& e) { r.error = e; }, nullptr);
        h.AsyDownLoad(vo->path(), UrlManager::GetServerFilePath(vo->path()), UrlManager::ResourcesRootPath(),
                      vo->md5().value_or(""));
        return r;
    }
    /// Frames until `done`, leaving the worker's transfer real time; false after 10 s.
    bool until(const std::function<bool()>& done) {
        for (int i = 0; i < 5000 && !done(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            clock.advance(0.05);
            frame();
        }
        return done();
    }
    bool untilRunEnds() {
        return until([&] { return mgr->isUpdatingBgOver && !mgr->m_isLoading; });
    }
    /// The worker's transfer has written a block.
    bool untilReceiving() {
        return until([&] { return mgr->help && mgr->help->received.load() > 0; });
    }
    bool fetchedPath(const std::string& path) const { return server.gets(path) > 0; }
    /// Frames with the loader's step while the loader queue runs (at most 1000).
    void runLoaderQueue(UpdateResourceBackground* q) {
        for (int i = 0; i < 1000 && q->isLoading(); ++i) {
            engine::WebRequests::waitForActivity(2);
            clock.advance(0.02);
            frame();
            LoadManager::getInstance()->OnFrame(0);
        }
    }
    /// `hops` redirects on the CDN from `from` (a path) to `to`, through "/hop<n>" paths.
    void redirectChain(const std::string& from, int hops, const std::string& to) {
        std::string at = from;
        for (int i = 1; i <= hops; ++i) {
            const std::string next = i == hops ? to : from + "-hop" + std::to_string(i);
            server.setRedirect(at, next);
            at = next;
        }
    }
    /// The saved local list.
    std::string savedList() const { return readFile(root / "data" / "muResources" / "update.data"); }
    static bool lists(const std::string& saved, const std::string& path, const std::string& bytes) {
        return saved.find(path + "," + CommonUtil::getMD5(bytes)) != std::string::npos;
    }
    /// Starts a run over `path`, its transfer held half-way by the CDN, and ends the
    /// singletons once a block arrived; the seconds that took, negative when none arrived.
    double quitDuringAHeldTransfer(const std::string& path, const std::string& bytes) {
        server.setFault("/muResources" + path, CdnServer::Fault::Hold);
        std::vector<std::shared_ptr<AutoUpdateVo>> list{entry(path, bytes)};
        mgr->init(list, static_cast<int64_t>(bytes.size()));
        mgr->startLoad();
        if (!untilReceiving()) return -1;
        const auto t = SteadyClock::now();
        {
            Watchdog dog("destroyAll during a held transfer", std::chrono::seconds(10));
            engine::Singletons::destroyAll();
        }
        return secondsSince(t);
    }
    UpdateResManager* mgr = nullptr;
};

TEST_F(BackgroundTest, ASpeedBeyondTheIntegerRangeReadsAsTheLargest) {
    mgr->calcDownIntervalTime = 0;
    mgr->isUpdatingBgOver = false;
    mgr->m_isLoading = true;  // a run in progress
    clock.advance(1);
    mgr->ShowCalcDownSchedule(true);
    mgr->m_calcDownSpeedSize = int64_t{1} << 50;  // a petabyte in one sample
    for (int i = 0; i < 3 && mgr->m_calcDownSpeedSize != 0; ++i) {
        clock.advance(0.05);
        frame();
    }
    EXPECT_EQ(mgr->getSpeed(), INT32_MAX / 1024);
    mgr->ShowCalcDownSchedule(false);
    mgr->m_isLoading = false;
}

TEST_F(BackgroundTest, InitQueuesInReverseAndEmptiesTheGivenList) {
    std::vector<std::shared_ptr<AutoUpdateVo>> list{entry("/a", "1"), entry("/b", "2"), entry("/c", "3")};
    mgr->init(list, 3);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(mgr->currentUpdateList, (std::vector<std::string>{"/c", "/b", "/a"}));
    EXPECT_EQ(mgr->totalIndexs, 3);
    EXPECT_FALSE(mgr->isUpdatingBgOver);
    EXPECT_EQ(mgr->getCurrentUpdateVo("/b")->path(), "/b");
    EXPECT_EQ(mgr->getCurrentUpdateVo("/zzz"), nullptr);

    // A path queued twice (the main list's entry, then the game server's own version) is one
    // entry, the later one, in the earlier one's place.
    const auto mainEntry = entry("/x", "main"), gameServers = entry("/x", "game server");
    list = {entry("/a", "1"), mainEntry, entry("/b", "2"), gameServers, entry("/c", "3")};
    mgr->init(list, 5);
    EXPECT_EQ(mgr->currentUpdateList, (std::vector<std::string>{"/c", "/b", "/x", "/a"}));
    EXPECT_EQ(mgr->totalIndexs, 4);
    EXPECT_EQ(mgr->getCurrentUpdateVo("/x"), gameServers);

    // Against the plain reading, on random lists of 1..300 entries over a few paths: walking
    // from the last entry, a path takes its place at its earliest entry and holds its latest.
    std::mt19937 rng(71);
    for (int round = 0; round < 200; ++round) {
        const size_t n = 1 + rng() % 300, paths = 1 + rng() % (n + 1);
        std::vector<std::shared_ptr<AutoUpdateVo>> given;
        for (size_t i = 0; i < n; ++i) given.push_back(entry("/p" + std::to_string(rng() % paths), std::to_string(i)));
        std::vector<std::string> order;
        std::map<std::string, std::shared_ptr<AutoUpdateVo>> held;
        for (size_t i = n; i-- > 0;) {
            bool earlier = false;
            for (size_t j = 0; j < i; ++j) earlier = earlier || given[j]->path() == given[i]->path();
            if (!earlier) order.push_back(given[i]->path());
        }
        for (const auto& vo : given) held[vo->path()] = vo;
        list = given;
        mgr->init(list, 0);
        ASSERT_EQ(mgr->currentUpdateList, order) << "round " << round;
        for (const auto& [path, vo] : held) EXPECT_EQ(mgr->getCurrentUpdateVo(path), vo) << path;
    }
}

TEST_F(BackgroundTest, EmptyQueueEndsAPassAtOnceWithBothReportsAndNoEvent) {
    int ends = 0;
    MsgUtil::addEventListener("BACKGROUND_DOWNLOAD_END", funcDelegate([&](const std::any&) { ++ends; }));
    std::vector<std::shared_ptr<AutoUpdateVo>> none;
    mgr->init(none, 0);
    EXPECT_TRUE(mgr->isUpdatingBgOver);
    mgr->initDefaultState();
    EXPECT_EQ(ends, 0);
    auto reports = channelReports("ResDownload", 1);
    ASSERT_EQ(reports.size(), 1u) << "the end report";
    EXPECT_EQ(reports[0]["data"][0]["start_or_end"], 2);
    EXPECT_EQ(mgr->currentProgress(), 100.0f);
    EXPECT_EQ(mgr->getSpeed(), 0);
}

TEST_F(BackgroundTest, ListsAreSavedEveryThirtyFilesOrAfterOneLargeFile) {
    std::vector<std::shared_ptr<AutoUpdateVo>> list;
    for (int i = 0; i < 31; ++i) list.push_back(entry("/f" + std::to_string(i), "x"));
    mgr->init(list, 31);
    mgr->m_isLoading = true;
    const fs::path saved = root / "data" / "muResources" / "update.data";
    auto finish = [&](int i) { mgr->loadItemOverHandler(mgr->getCurrentUpdateVo("/f" + std::to_string(i))); };
    mgr->m_isLoading = false;  // keep the cycle from starting transfers
    for (int i = 0; i < 29; ++i) finish(i);
    EXPECT_FALSE(fs::exists(saved)) << "29 files";
    finish(29);
    EXPECT_TRUE(fs::exists(saved)) << "the 30th";
    EXPECT_EQ(mgr->loadFinishSaveCount, 0);
    fs::remove(saved);
    auto big = mgr->getCurrentUpdateVo("/f30");
    big->setSize(2621441);
    mgr->loadItemOverHandler(big);
    EXPECT_TRUE(fs::exists(saved)) << "one file above 2.5 MiB";
    EXPECT_EQ(mgr->m_hasSize, 30 + 2621441);
}

TEST_F(BackgroundTest, LoaderFetchedFileIsWrittenOnceAndCountedOnce) {
    std::vector<std::shared_ptr<AutoUpdateVo>> list{entry("/a", "AAAA")};
    mgr->init(list, 4);
    mgr->m_isLoading = true;
    auto cdn = entry("/a", "AAAA");
    const std::vector<uint8_t> bytes{'A', 'A', 'A', 'A'};
    EXPECT_TRUE(UpdateResManager::SetVoLoadOver(cdn, bytes, 3));
    EXPECT_EQ(readFile(localFile("/a")), "AAAA");
    EXPECT_EQ(mgr->getCurrentUpdateVo("/a")->state, AutoUpdateVo::STATE_DONE);
    fs::remove(localFile("/a"));
    EXPECT_TRUE(UpdateResManager::SetVoLoadOver(cdn, bytes, 3));
    EXPECT_FALSE(fs::exists(localFile("/a"))) << "counted already: not written again";
    // The cycle reaches it and counts it without a transfer.
    mgr->beginUpdate();
    EXPECT_EQ(mgr->currentIndex, 1);
    EXPECT_EQ(mgr->m_hasSize, 4);
    EXPECT_TRUE(server.requests().empty());
    EXPECT_FALSE(UpdateResManager::SetVoLoadOver(entry("/../x", "1"), bytes, 3)) << "unsafe path";
}

TEST_F(BackgroundTest, OutsideARunAFileWithTheLocalMd5IsNeitherWrittenNorRecorded) {
    mgr->isUpdatingBgOver = true;
    auto held = entry("/h", "HH");
    AutoUpdateManager::getInstance()->localFileParam->setAutoUpdateVo(held);
    AutoUpdateManager::getInstance()->localFileParam->resetChange();
    EXPECT_TRUE(UpdateResManager::SetVoLoadOver(entry("/h", "HH"), {'H', 'H'}, 3));
    EXPECT_FALSE(fs::exists(localFile("/h")));
    EXPECT_TRUE(UpdateResManager::SetVoLoadOver(entry("/n", "NN"), {'N', 'N'}, 3));
    EXPECT_EQ(readFile(localFile("/n")), "NN");
    EXPECT_TRUE(fs::exists(root / "data" / "muResources" / "update.data")) << "saved at once";
}

// The loader's bytes become the local copy only when they have the listed md5 (in either case)
// or the listed md5 asks for no check (none, "T0"); otherwise nothing is written, the older
// copy and its entry stand, a queued entry stays to be fetched by the cycle, and the log names
// the file and both md5s. Outside a run and during one, for the main list and the game
// server's.
TEST_F(BackgroundTest, LoaderBytesAreStoredOnlyWhenTheyAreTheListedFile) {
    auto* m = AutoUpdateManager::getInstance();
    m->localSingleSerFileParam = std::make_shared<FileListLoadParam>(FileList::LOCAL);
    m->localSingleSerFileParam->setFileListStr(std::string());
    ServerConfig::serverResRoot() = "/s1";
    const std::string bytes = "NEW", older = "OLD";
    std::string capitals = CommonUtil::getMD5(bytes);
    for (auto& ch : capitals) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    struct Case {
        const char* what;
        std::optional<std::string> listed;
        bool stored;
    };
    const Case cases[] = {
        {"the bytes' md5", CommonUtil::getMD5(bytes), true},
        {"the bytes' md5 in capitals", capitals, true},
        {"another md5", CommonUtil::getMD5("OTHER"), false},
        {"T0", std::string("T0"), true},
        {"an empty md5", std::string(), true},
        {"none", std::nullopt, true},
    };
    const std::vector<uint8_t> data(bytes.begin(), bytes.end());
    int n = 0;
    for (const bool duringRun : {false, true}) {
        for (const int32_t type : {3, 4}) {
            for (const Case& c : cases) {
                SCOPED_TRACE(std::string(c.what) + (duringRun ? ", during a run" : ", outside a run") + ", type " +
                             std::to_string(type));
                const std::string path = "/f" + std::to_string(++n) + ".bin";
                const std::string folder = type == 4 ? "singleServer" : "muResources";
                const fs::path file = root / "data" / (folder + path);
                auto& list = type == 4 ? m->localSingleSerFileParam : m->localFileParam;
                writeData(folder + path, older);
                list->setAutoUpdateVo(entry(path, older));
                auto vo = std::make_shared<AutoUpdateVo>();
                vo->setPath(path);
                vo->setMd5(c.listed);
                vo->setSize(static_cast<int64_t>(bytes.size()));
                if (duringRun) {
                    auto queued = std::make_shared<AutoUpdateVo>(*vo);
                    std::vector<std::shared_ptr<AutoUpdateVo>> queue{queued};
                    mgr->init(queue, 3);
                    mgr->m_isLoading = true;
                } else {
                    mgr->SetUpdateOverState();
                }
                lines.clear();
                EXPECT_EQ(UpdateResManager::SetVoLoadOver(vo, data, type), c.stored);
                EXPECT_EQ(readFile(file), c.stored ? bytes : older);
                ASSERT_TRUE(list->find(path));
                EXPECT_EQ(list->find(path)->md5(), c.stored ? c.listed : CommonUtil::getMD5(older));
                if (duringRun) {
                    EXPECT_EQ(mgr->getCurrentUpdateVo(path)->state == AutoUpdateVo::STATE_DONE, c.stored);
                }
                EXPECT_EQ(logged("loaded file " + path + " not stored: listed md5 " + c.listed.value_or("") +
                                 ", the bytes' md5 " + CommonUtil::getMD5(bytes)),
                          !c.stored);
            }
        }
    }
    mgr->SetUpdateOverState();
}

TEST_F(BackgroundTest, ResumeSendsTheRangeAndAWholeLeftoverIsUsedWithoutARequest) {
    const std::string bytes = body(1000, 'a');
    serve("/r.bin", bytes);
    auto vo = entry("/r.bin", bytes);
    writeData("muResources/r.bin_", bytes.substr(0, 300));
    writeData("muResources/r.bin_m", *vo->md5());
    Result r = transfer(vo);
    EXPECT_TRUE(r.ok) << r.error;
    EXPECT_EQ(server.lastRequest("/muResources/r.bin").header("Range"), "bytes=300-");
    EXPECT_EQ(readFile(localFile("/r.bin")), bytes);
    EXPECT_FALSE(fs::exists(localFile("/r.bin") + "_m"));

    // A leftover of the listed size (cut off before its rename) is checked: the listed file
    // takes its place without a request; any other is emptied and fetched from byte 0 in the
    // same attempt.
    std::string otherBytes = bytes;
    otherBytes[500] ^= 1;
    struct Case {
        const char* what;
        std::string leftover;
        bool asks;
    };
    const Case cases[] = {
        {"the whole file", bytes, false},
        {"the listed size, other bytes", otherBytes, true},
        {"longer than listed", bytes + "more", true},
    };
    for (const auto& c : cases) {
        fs::remove(localFile("/r.bin"));
        writeData("muResources/r.bin_", c.leftover);
        writeData("muResources/r.bin_m", *vo->md5());
        const int before = server.gets("/muResources/r.bin");
        r = transfer(vo);
        EXPECT_TRUE(r.ok) << c.what << ": " << r.error;
        EXPECT_EQ(server.gets("/muResources/r.bin") - before, c.asks ? 1 : 0) << c.what;
        if (c.asks) {
            EXPECT_EQ(server.lastRequest("/muResources/r.bin").header("Range"), "bytes=0-") << c.what;
        }
        EXPECT_EQ(readFile(localFile("/r.bin")), bytes) << c.what;
        EXPECT_FALSE(fs::exists(localFile("/r.bin") + "_")) << c.what;
        EXPECT_FALSE(fs::exists(localFile("/r.bin") + "_m")) << c.what;
    }

    // A marker of another md5 discards the leftover.
    fs::remove(localFile("/r.bin"));
    writeData("muResources/r.bin_", "garbage");
    writeData("muResources/r.bin_m", "othermd5");
    r = transfer(vo);
    EXPECT_TRUE(r.ok) << r.error;
    EXPECT_EQ(server.lastRequest("/muResources/r.bin").header("Range"), "bytes=0-");
    EXPECT_EQ(readFile(localFile("/r.bin")), bytes);
}

TEST_F(BackgroundTest, TransferFailuresAndTheirTexts) {
    const std::string bytes = body(5000, 'k');
    serve("/short.bin", bytes);
    server.setFault("/muResources/short.bin", CdnServer::Fault::ShortBody);
    serve("/ignore.bin", bytes);
    server.setFault("/muResources/ignore.bin", CdnServer::Fault::IgnoreRange);
    serve("/lying.bin", "not the listed bytes");
    // An answer in a coding, to a request resuming a partial file.
    serve("/gzip.bin", bytes);
    server.setEncoding("/muResources/gzip.bin", "gzip");
    writeData("muResources/gzip.bin_", bytes.substr(0, 100));
    writeData("muResources/gzip.bin_m", CommonUtil::getMD5(bytes));
    // A resume answered with a 206 of the whole body.
    serve("/whole206.bin", bytes);
    server.setFault("/muResources/whole206.bin", CdnServer::Fault::RangeFromStart);
    writeData("muResources/whole206.bin_", bytes.substr(0, 100));
    writeData("muResources/whole206.bin_m", CommonUtil::getMD5(bytes));
    // A loop, and a chain of one redirect more than is followed.
    server.setRedirect("/muResources/loop.bin", "/muResources/loop.bin");
    serve("/far.bin", bytes);
    redirectChain("/muResources/far-away.bin", 11, "/muResources/far.bin");
    struct Case {
        std::string path;
        std::string listed;
        std::string error;
    };
    const Case cases[] = {
        {"/missing.bin", bytes, "HttpStatusCode Error 404"},
        {"/short.bin", bytes, "interrupt load"},
        {"/lying.bin", bytes, "size check failed"},
        {"/gzip.bin", bytes, "Content-Encoding gzip"},
        {"/whole206.bin", bytes, "Content-Range bytes 0-4999/5000 for a range from 100"},
        {"/loop.bin", bytes, "Maximum (10) redirects followed"},
        {"/far-away.bin", bytes, "Maximum (10) redirects followed"},
    };
    for (const auto& c : cases) {
        Result r = transfer(entry(c.path, c.listed));
        EXPECT_FALSE(r.ok) << c.path;
        EXPECT_EQ(r.error.rfind(c.error, 0), 0u) << c.path << ": " << r.error;
        EXPECT_FALSE(fs::exists(localFile(c.path) + "_")) << c.path;
        EXPECT_FALSE(fs::exists(localFile(c.path) + "_m")) << c.path;
        EXPECT_FALSE(fs::exists(localFile(c.path))) << c.path;
    }
    const CdnServer::Request coded = server.lastRequest("/muResources/gzip.bin");
    EXPECT_EQ(coded.header("Range"), "bytes=100-");
    EXPECT_EQ(coded.header("Accept-Encoding"), "identity");
    EXPECT_EQ(server.gets("/muResources/far.bin"), 0);
    // Same length, other bytes: the md5 check refuses it.
    auto wrong = entry("/lying.bin", "not the listed bytez");
    Result r = transfer(wrong);
    EXPECT_EQ(r.error, "md5 check failed");
    // A range answered with 200: the file starts again from byte 0.
    auto vo = entry("/ignore.bin", bytes);
    writeData("muResources/ignore.bin_", bytes.substr(0, 100));
    writeData("muResources/ignore.bin_m", *vo->md5());
    r = transfer(vo);
    EXPECT_TRUE(r.ok) << r.error;
    EXPECT_EQ(readFile(localFile("/ignore.bin")), bytes);
}

TEST_F(BackgroundTest, SpeedLimitMakesEachBlockTakeItsShare) {
    const std::string bytes = body(2048 * 5, 'q');
    serve("/slow.bin", bytes);
    double fakeNow = 0;
    std::vector<int64_t> sleeps;
    HttpHelper::pace() = {[&](int64_t ms) {
                              sleeps.push_back(ms);
                              fakeNow += static_cast<double>(ms);
                          },
                          [&] { return fakeNow; }};
    Result r = transfer(entry("/slow.bin", bytes), 100);
    EXPECT_TRUE(r.ok) << r.error;
    EXPECT_EQ(sleeps, (std::vector<int64_t>{20, 20, 20, 20, 20})) << "2048-byte blocks at 100 KB/s";
    sleeps.clear();
    fs::remove(localFile("/slow.bin"));
    r = transfer(entry("/slow.bin", bytes), 0);
    EXPECT_TRUE(r.ok);
    EXPECT_TRUE(sleeps.empty()) << "no limit, no sleep";
}

// Shares of a block below a few milliseconds, and blocks that take part of their share
// themselves: the waits are whole milliseconds, yet the file takes at least its share in all
// and not a millisecond of waiting more.
TEST_F(BackgroundTest, TheLimitHoldsWhenABlocksShareIsBelowAMillisecond) {
    constexpr int BLOCKS = 200;
    const std::string bytes = body(2048 * BLOCKS, 'w');
    serve("/w.bin", bytes);
    auto vo = entry("/w.bin", bytes);
    double fakeNow = 0, slept = 0;
    HttpHelper::pace() = {[&](int64_t ms) {
                              slept += static_cast<double>(ms);
                              fakeNow += static_cast<double>(ms);
                          },
                          [&] { return fakeNow; }};
    for (const int32_t limit : {1000, 1500, 3000, 4000, 8000}) {
        for (const double work : {0.0, 0.3, 0.9}) {
            SCOPED_TRACE(std::to_string(limit) + " KB/s, blocks taking " + std::to_string(work) + " ms");
            fakeNow = slept = 0;
            fs::remove(localFile("/w.bin"));
            bool ok = false;
            HttpHelper h(
                vo, limit, [&](const std::shared_ptr<AutoUpdateVo>&) { ok = true; }, nullptr,
                [&](const std::shared_ptr<AutoUpdateVo>&, int64_t, int64_t, int64_t) { fakeNow += work; });
            h.AsyDownLoad(vo->path(), UrlManager::GetServerFilePath(vo->path()), UrlManager::ResourcesRootPath(),
                          *vo->md5());
            ASSERT_TRUE(ok);
            const double share = BLOCKS * static_cast<double>(h.limitRateTime);
            EXPECT_GE(fakeNow, share - 1) << "the whole file within its limit";
            EXPECT_LE(slept, std::max(0.0, share - (BLOCKS - 1) * work) + 1e-9) << "no wait beyond the share";
        }
    }
}

// The same with the real clock, at limits on either side of 2,000 KB/s: each file is sized to
// take 0.4 s at its limit and takes at least that.
TEST_F(BackgroundTest, AFileTakesAtLeastWhatTheLimitAllows) {
    for (const int32_t limit : {1000, 3000, 4000}) {
        const std::string path = "/rate" + std::to_string(limit) + ".bin";
        const std::string bytes = body(static_cast<size_t>(limit) * 1024 * 2 / 5, 'r');
        serve(path, bytes);
        const auto t = SteadyClock::now();
        Result r = transfer(entry(path, bytes), limit);
        const double took = secondsSince(t);
        ASSERT_TRUE(r.ok) << r.error;
        EXPECT_GE(took, 0.4 - 0.002) << limit << " KB/s";
    }
}

TEST_F(BackgroundTest, CycleFetchesTheQueueAndAFileFailingBothPassesIsReportedOnce) {
    int ends = 0;
    MsgUtil::addEventListener("BACKGROUND_DOWNLOAD_END", funcDelegate([&](const std::any&) { ++ends; }));
    const std::string a = body(3000, 'a'), b = body(100, 'b');
    serve("/a.bin", a);
    serve("/b.bin", b);
    serve("/bad.bin", "tampered bytes");
    std::vector<std::shared_ptr<AutoUpdateVo>> list{entry("/a.bin", a), entry("/bad.bin", "the listed bytes"),
                                                    entry("/b.bin", b)};
    mgr->init(list, 3000 + 100 + 16);
    mgr->startLoad();
    ASSERT_TRUE(untilRunEnds());
    EXPECT_EQ(readFile(localFile("/a.bin")), a);
    EXPECT_EQ(readFile(localFile("/b.bin")), b);
    EXPECT_FALSE(fs::exists(localFile("/bad.bin")));
    EXPECT_EQ(ends, 0) << "a file still failing: no event";
    auto failed = channelReports("ResDownloadFailed", 1);
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(failed[0]["data"][0]["error_file"], "/bad.bin");
    auto reports = channelReports("ResDownload", 2);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0]["data"][0]["start_or_end"], 1);
    EXPECT_EQ(reports[1]["data"][0]["start_or_end"], 2);
    EXPECT_EQ(reports[1]["data"][0]["size_downloaded"], GameReported::toSizeKB(3100));
    int badGets = 0;
    for (const auto& req : server.requests()) badGets += req.path == "/muResources/bad.bin";
    EXPECT_EQ(badGets, 6) << "three attempts in each of two passes";
    auto saved = savedList();
    EXPECT_NE(saved.find("/a.bin,"), std::string::npos);
    EXPECT_EQ(saved.find("/bad.bin"), std::string::npos);
}

// The CDN sends its files to an edge host: the range of each partial file goes along, and the
// edge's answer decides (206: the rest is appended; 200: the range was ignored, the file
// starts again from byte 0). Ten redirects are followed. Each file is whole and listed.
TEST_F(BackgroundTest, RedirectedFilesAreFetchedWithTheirRangeAndListed) {
    CdnServer edge;
    ASSERT_TRUE(edge.start());
    const std::string a = body(3000, 'a'), b = body(3000, 'b'), c = body(3000, 'c');
    edge.setFile("/edge/a.bin", a);
    edge.setFile("/edge/b.bin", b);
    edge.setFault("/edge/b.bin", CdnServer::Fault::IgnoreRange);
    edge.setFile("/edge/c.bin", c);
    server.setRedirect("/muResources/a.bin", edge.url("/edge/a.bin"));
    server.setRedirect("/muResources/b.bin", edge.url("/edge/b.bin"), 307);
    redirectChain("/muResources/c.bin", 10, edge.url("/edge/c.bin"));
    std::vector<std::shared_ptr<AutoUpdateVo>> list;
    for (const auto& [path, bytes] : {std::pair{"/a.bin", a}, {"/b.bin", b}, {"/c.bin", c}}) {
        writeData(std::string("muResources") + path + "_", bytes.substr(0, 1000));
        writeData(std::string("muResources") + path + "_m", CommonUtil::getMD5(bytes));
        list.push_back(entry(path, bytes));
    }
    mgr->init(list, 9000);
    mgr->startLoad();
    ASSERT_TRUE(untilRunEnds());
    const std::string saved = savedList();
    for (const auto& [path, bytes] : {std::pair{"/a.bin", a}, {"/b.bin", b}, {"/c.bin", c}}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(server.gets(std::string("/muResources") + path), 1);
        const CdnServer::Request there = edge.lastRequest(std::string("/edge") + path);
        EXPECT_EQ(there.header("Range"), "bytes=1000-");
        EXPECT_EQ(there.header("Accept-Encoding"), "identity");
        EXPECT_EQ(edge.gets(std::string("/edge") + path), 1);
        EXPECT_TRUE(readFile(localFile(path)) == bytes);
        EXPECT_FALSE(fs::exists(localFile(path) + "_"));
        EXPECT_FALSE(fs::exists(localFile(path) + "_m"));
        EXPECT_TRUE(lists(saved, path, bytes)) << saved;
    }
}

TEST_F(BackgroundTest, WholeQueueArrivingPostsTheEventAndSavesTheVersion) {
    int ends = 0;
    MsgUtil::addEventListener("BACKGROUND_DOWNLOAD_END", funcDelegate([&](const std::any&) { ++ends; }));
    AutoUpdateManager::getInstance()->localResVersion = 7;
    const std::string a = body(10, 'a');
    serve("/a.bin", a);
    std::vector<std::shared_ptr<AutoUpdateVo>> list{entry("/a.bin", a)};
    mgr->init(list, 10);
    mgr->startLoad();
    EXPECT_LT(mgr->currentProgress(), 100.0f);
    ASSERT_TRUE(untilRunEnds());
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(readFile(root / "data" / "muResources" / "resVersion.txt"), "7\n");
}

}  // namespace

namespace {
// A script's sleep time at or below 0 is none, -inf too; +inf, a pause that never ends, and
// NaN raise and keep the stored limit.
TEST_F(BackgroundTest, AScriptSleepTimeOfMinusInfinityIsNone) {
    BoundLua lua({UpdateBindings::queue});
    for (const char* v : {"-1/0", "-1e39"}) {
        mgr->setLimitSleepTime(2);
        lua.run(std::string("UpdateResManager.getInstance():setLimitSleepTime(") + v + ")");
        EXPECT_FLOAT_EQ(mgr->limitSleepTime(), 0) << v;
    }
    mgr->setLimitSleepTime(2);
    lua.checkErrors({{"UpdateResManager.getInstance():setLimitSleepTime(1/0)",
                      "to 'setLimitSleepTime' (finite number or -inf expected, got inf)"},
                     {"UpdateResManager.getInstance():setLimitSleepTime(0/0)",
                      "to 'setLimitSleepTime' (finite number or -inf expected, got nan)"}});
    EXPECT_FLOAT_EQ(mgr->limitSleepTime(), 2);
    mgr->setLimitSleepTime(0);
}

TEST_F(BackgroundTest, ScriptsDriveTheDownloadAndReadItsFigures) {
    BoundLua lua({UpdateBindings::queue});
    lua.run(R"(
        m = UpdateResManager.getInstance()
        m:setLimitSpeed(-5); m:setLimitSleepTime(-1)
        m.maxErrorDownNum = 4; m.calcDownIntervalTime = 0.5
    )");
    lua.check({
        {"m.limitSpeed", "0"},
        {"m.limitSleepTime", "0.0"},
        {"m.maxErrorDownNum", "4"},
        {"m.finishCheckMaxNum", "2"},
        {"m.isLoading", "false"},
        {"m.currentProgress", "100.0"},
        {"m:getSpeed()", "0"},
    });
    EXPECT_EQ(mgr->maxErrorDownNum, 4);
    const std::string a = body(10, 'a');
    serve("/a.bin", a);
    std::vector<std::shared_ptr<AutoUpdateVo>> list{entry("/a.bin", a)};
    mgr->init(list, 10);
    lua.run("m:ShowCalcDownSchedule(true); m:startLoad()");
    EXPECT_EQ(lua.text("m.isLoading"), "true");
    lua.run("m:stopLoad()");
    EXPECT_EQ(lua.text("m:getSpeed()"), "0");
    lua.run("m:initDefaultState()");
    ASSERT_TRUE(untilRunEnds());
    EXPECT_EQ(readFile(localFile("/a.bin")), a);
}
}  // namespace

namespace {
TEST_F(BackgroundTest, LoadedBytesHoldAtTheLargestCount) {
    auto vo = entry("/big.bin", "B");
    vo->setSize(INT64_MAX - 1);  // as a list may record it
    mgr->loadOver(vo);
    mgr->loadOver(vo);
    EXPECT_EQ(mgr->m_hasSize, INT64_MAX);
}

TEST_F(BackgroundTest, LoaderQueueLoadedBytesHoldAtTheLargestCount) {
    auto* m = AutoUpdateManager::getInstance();
    std::vector<std::shared_ptr<AutoUpdateVo>> list;
    for (const char* path : {"/h1.bin", "/h2.bin"}) {
        auto vo = entry(path, path);
        vo->setSize(INT32_MAX - 10);  // as a list may record it
        m->localFileParam->setAutoUpdateVo(entry(path, path));
        list.push_back(vo);
    }
    list.push_back(entry("/missing.bin", "M"));
    auto* q = UpdateResourceBackground::getInstance();
    q->init(list, INT32_MAX);
    q->startLoad();
    for (int i = 0; i < 1000 && q->isLoading() && q->_currentIndex < 2; ++i) {
        engine::WebRequests::waitForActivity(2);
        clock.advance(0.02);
        frame();
        LoadManager::getInstance()->OnFrame(0);
    }
    ASSERT_GE(q->_currentIndex, 2);
    EXPECT_EQ(q->_curLoadedSize, INT32_MAX);
    EXPECT_FLOAT_EQ(q->currentProgress(), 100.0f);
    q->stopLoad();
}

TEST_F(BackgroundTest, LoaderQueueCountsLocalFilesFetchesTheRestAndEndsWithTheEvent) {
    int ends = 0;
    MsgUtil::addEventListener("BACKGROUND_DOWNLOAD_END", funcDelegate([&](const std::any&) { ++ends; }));
    auto* m = AutoUpdateManager::getInstance();
    auto held = entry("/held.bin", "H");
    m->localFileParam->setAutoUpdateVo(held);
    const std::string a = body(500, 'a');
    serve("/a.bin", a);
    auto* q = UpdateResourceBackground::getInstance();
    testsupport::DiskModel disk(root / "data");
    q->init({entry("/held.bin", "H"), entry("/a.bin", a), entry("/missing.bin", "M")}, 1 + 500 + 1);
    BoundLua lua({UpdateBindings::queue});
    lua.run("q = UpdateResourceBackground.getInstance(); q:startLoad()");
    EXPECT_EQ(lua.text("q.isLoading"), "true");
    runLoaderQueue(q);
    EXPECT_FALSE(q->isLoading());
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(readFile(localFile("/a.bin")), a);
    EXPECT_TRUE(disk.checked().count("/a.bin")) << "the saved list names the fetched file";
    EXPECT_EQ(disk.faults(), std::vector<std::string>{}) << "on the disk before its list";
    EXPECT_FALSE(fetchedPath("/muResources/held.bin"));
    bool shown = false;
    for (const auto& l : LogManager::list()) shown = shown || l.find("UpdateResourceBackground error=") != std::string::npos;
    EXPECT_TRUE(shown) << "the failed file is counted after a visible log line";
    EXPECT_EQ(lua.text("q.currentProgress"), "100.0");
    EXPECT_EQ(lua.text("q:getSpeed()"), "0");
}

// The loader queue writes and lists a fetched file only when its bytes are the listed file: a
// body that is not (300 KB, its md5 taken over many pieces as it arrived) leaves the older
// copy and its entry, is logged and counted as handled; the listed one beside it is stored.
TEST_F(BackgroundTest, LoaderQueueStoresOnlyTheListedFile) {
    auto* m = AutoUpdateManager::getInstance();
    writeData("muResources/w.bin", "OLD");
    m->localFileParam->setAutoUpdateVo(entry("/w.bin", "OLD"));
    const std::string listedW = body(300000, 'w'), servedW = body(300000, 'x'), r = body(300000, 'r');
    serve("/w.bin", servedW);
    serve("/r.bin", r);
    // The CDN's list names the newer file, so its newest copy is on the CDN.
    m->webFileParam = std::make_shared<FileListLoadParam>(FileList::SERVER);
    m->webFileParam->setFileListStr(std::string());
    m->webFileParam->setAutoUpdateVo(entry("/w.bin", listedW));
    auto* q = UpdateResourceBackground::getInstance();
    q->init({entry("/w.bin", listedW), entry("/r.bin", r)}, 600000);
    q->startLoad();
    runLoaderQueue(q);
    EXPECT_FALSE(q->isLoading());
    EXPECT_EQ(q->_currentIndex, 2);
    EXPECT_EQ(readFile(localFile("/w.bin")), "OLD");
    EXPECT_EQ(readFile(localFile("/r.bin")), r);
    const std::string saved = savedList();
    EXPECT_TRUE(lists(saved, "/w.bin", "OLD")) << saved;
    EXPECT_TRUE(lists(saved, "/r.bin", r)) << saved;
    EXPECT_TRUE(logged("loaded file /w.bin not stored: listed md5 " + CommonUtil::getMD5(listedW) +
                       ", the bytes' md5 " + CommonUtil::getMD5(servedW)));
}
}  // namespace

namespace {

size_t occurrences(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// a (10,000 bytes, its transfers held half way) then b; ClearAll forgets the held one, and
// the run, stopped and started again, fetches each file and counts it once.
TEST_F(BackgroundTest, ClearingDuringATransferForgetsItsOutcomeAndTheRunGoesOn) {
    int ends = 0;
    MsgUtil::addEventListener("BACKGROUND_DOWNLOAD_END", funcDelegate([&](const std::any&) { ++ends; }));
    const std::string a = body(10000, 'a'), b = body(100, 'b');
    serve("/a.bin", a);
    serve("/b.bin", b);
    server.setFault("/muResources/a.bin", CdnServer::Fault::Hold);
    std::vector<std::shared_ptr<AutoUpdateVo>> list{entry("/b.bin", b), entry("/a.bin", a)};
    mgr->init(list, 10100);
    mgr->startLoad();
    ASSERT_TRUE(untilReceiving());
    {
        Watchdog dog("ClearAll during a held transfer", std::chrono::seconds(10));
        mgr->ClearAll();
    }
    EXPECT_FALSE(mgr->help);
    mgr->stopLoad();
    mgr->startLoad();
    {
        // The restarted transfer is held too: handling the forgotten outcome must not wait
        // for it.
        Watchdog dog("frames while the restarted transfer is held", std::chrono::seconds(10));
        ASSERT_TRUE(until([&] { return server.gets("/muResources/a.bin") == 2; }));
        ASSERT_TRUE(untilReceiving());
        int ticks = 0;
        until([&] { return ++ticks > 40; });  // two seconds of timer ticks
    }
    server.release("/muResources/a.bin");
    {
        Watchdog dog("the run after ClearAll", std::chrono::seconds(20));
        ASSERT_TRUE(untilRunEnds());
    }
    EXPECT_EQ(server.gets("/muResources/a.bin"), 2) << "the forgotten transfer and one more";
    EXPECT_EQ(server.gets("/muResources/b.bin"), 1);
    EXPECT_EQ(mgr->m_hasSize, 10100) << "each file counted once";
    EXPECT_EQ(readFile(localFile("/a.bin")), a);
    EXPECT_EQ(readFile(localFile("/b.bin")), b);
    const std::string saved = savedList();
    EXPECT_EQ(occurrences(saved, "/a.bin,"), 1u) << saved;
    EXPECT_EQ(occurrences(saved, "/b.bin,"), 1u) << saved;
    EXPECT_EQ(ends, 1);
}

// With the speed shown, the progress between a finished file and the next one counts the
// finished file's bytes once (3,000 of 3,100).
TEST_F(BackgroundTest, ProgressBetweenTwoFilesCountsTheFinishedOneOnce) {
    const std::string a = body(3000, 'a'), b = body(100, 'b');
    serve("/a.bin", a);
    serve("/b.bin", b);
    server.setFault("/muResources/a.bin", CdnServer::Fault::Hold);
    mgr->setLimitSleepTime(1000);  // b waits, so the figure between the two files can be read
    std::vector<std::shared_ptr<AutoUpdateVo>> list{entry("/b.bin", b), entry("/a.bin", a)};
    mgr->init(list, 3100);
    mgr->ShowCalcDownSchedule(true);
    mgr->startLoad();
    ASSERT_TRUE(mgr->isCalcDownTick);
    server.release("/muResources/a.bin");  // every block of a is measured
    ASSERT_TRUE(until([&] { return mgr->m_hasSize == 3000; }));
    EXPECT_EQ(mgr->m_currFileDownSize.load(), 0);
    EXPECT_NEAR(mgr->currentProgress(), 3000.0 / 3100.0 * 100.0, 0.01);
    EXPECT_FALSE(fetchedPath("/muResources/b.bin"));
    mgr->stopLoad();
}

// No worker runs while the singletons are destroyed, right after the start or in the middle
// of a held transfer; the end comes within about a second and leaves nothing registered.
TEST_F(BackgroundTest, DestroyingTheSingletonsEndsTheTransferFirst) {
    const std::string a = body(10000, 'a');
    serve("/a.bin", a);
    for (int i = 0; i < 20; ++i) {
        std::vector<std::shared_ptr<AutoUpdateVo>> list{entry("/a.bin", a)};
        mgr->init(list, 10000);
        mgr->startLoad();
        const auto t = SteadyClock::now();
        engine::Singletons::destroyAll();
        EXPECT_LT(secondsSince(t), 3.0) << "round " << i;
        EXPECT_EQ(engine::Singletons::count(), 0u);
        prepare();
        fs::remove_all(root / "data" / "muResources");
    }
    const double took = quitDuringAHeldTransfer("/a.bin", a);
    ASSERT_GE(took, 0);
    EXPECT_LT(took, 3.0);
    EXPECT_EQ(engine::Singletons::count(), 0u);
    EXPECT_EQ(engine::Singletons::peek<UpdateResManager>(), nullptr);
    server.release("/muResources/a.bin");
}

// The end of the process during a transfer (the quit ends the workers before anything is
// destroyed) keeps what arrived: the next start asks for the rest and lists the whole file.
TEST_F(BackgroundTest, AQuitDuringATransferKeepsWhatArrivedAndTheNextStartResumes) {
    const std::string a = body(10000, 'a');
    serve("/a.bin", a);
    const double took = quitDuringAHeldTransfer("/a.bin", a);
    ASSERT_GE(took, 0);
    EXPECT_LT(took, 0.5) << "the quiet connection's wait ends with the stop";
    server.release("/muResources/a.bin");
    const std::string partial = localFile("/a.bin") + "_";
    ASSERT_TRUE(fs::exists(partial));
    const auto kept = static_cast<size_t>(fs::file_size(partial));
    EXPECT_GT(kept, 0u);
    EXPECT_LE(kept, 5000u) << "no more than the held half arrived";
    EXPECT_EQ(readFile(partial), a.substr(0, kept));
    EXPECT_EQ(readFile(localFile("/a.bin") + "_m"), CommonUtil::getMD5(a));
    EXPECT_FALSE(fs::exists(localFile("/a.bin")));

    prepare();
    std::vector<std::shared_ptr<AutoUpdateVo>> list{entry("/a.bin", a)};
    mgr->init(list, 10000);
    mgr->startLoad();
    ASSERT_TRUE(untilRunEnds());
    EXPECT_EQ(server.gets("/muResources/a.bin"), 2);
    EXPECT_EQ(server.lastRequest("/muResources/a.bin").header("Range"), "bytes=" + std::to_string(kept) + "-");
    EXPECT_TRUE(readFile(localFile("/a.bin")) == a);
    EXPECT_FALSE(fs::exists(partial));
    const std::string saved = savedList();
    EXPECT_NE(saved.find("/a.bin," + CommonUtil::getMD5(a)), std::string::npos) << saved;
}

// At 1 KB/s each block waits two seconds; ClearAll and the end of the process end that wait.
// ClearAll fails the transfer (its partial files go); the end of the process keeps them.
TEST_F(BackgroundTest, StoppingAThrottledTransferDoesNotWaitOutTheLimit) {
    const std::string a = body(10000, 'a');
    serve("/a.bin", a);
    const std::string partial = localFile("/a.bin") + "_";
    for (const bool quit : {false, true}) {
        const char* what = quit ? "destroyAll" : "ClearAll";
        mgr->setLimitSpeed(1);
        std::vector<std::shared_ptr<AutoUpdateVo>> list{entry("/a.bin", a)};
        mgr->init(list, 10000);
        mgr->startLoad();
        ASSERT_TRUE(untilReceiving()) << what;
        const auto t = SteadyClock::now();
        {
            Watchdog dog(what, std::chrono::seconds(10));
            if (quit) engine::Singletons::destroyAll();
            else mgr->ClearAll();
        }
        EXPECT_LT(secondsSince(t), 0.5) << what;
        EXPECT_EQ(fs::exists(partial), quit) << what;
        EXPECT_EQ(fs::exists(localFile("/a.bin") + "_m"), quit) << what;
        if (!quit) mgr->stopLoad();
    }
    prepare();
}
}  // namespace

namespace {

/// Waits on this thread, without a frame (so no outcome is handed over), until `done`.
bool withoutFrames(const std::function<bool()>& done) {
    for (int i = 0; i < 20000 && !done(); ++i) std::this_thread::sleep_for(std::chrono::microseconds(500));
    return done();
}

// Three small files finished (their count far below the save cadence) and a fourth in
// transfer at the quit: the saved list names the three; the version is not written.
TEST_F(BackgroundTest, AQuitSavesTheFilesFinishedSinceTheLastSave) {
    const std::string f1 = body(100, '1'), f2 = body(200, '2'), f3 = body(300, '3'), f4 = body(10000, '4');
    serve("/f1.bin", f1);
    serve("/f2.bin", f2);
    serve("/f3.bin", f3);
    serve("/f4.bin", f4);
    server.setFault("/muResources/f4.bin", CdnServer::Fault::Hold);
    std::vector<std::shared_ptr<AutoUpdateVo>> list{entry("/f4.bin", f4), entry("/f3.bin", f3),
                                                    entry("/f2.bin", f2), entry("/f1.bin", f1)};
    mgr->init(list, 10600);
    mgr->startLoad();
    ASSERT_TRUE(until([&] { return mgr->m_hasSize == 600 && mgr->help && mgr->help->received.load() > 0; }));
    ASSERT_FALSE(fs::exists(root / "data" / "muResources" / "update.data")) << "nothing saved during the run yet";
    engine::Singletons::destroyAll();
    server.release("/muResources/f4.bin");
    const std::string saved = savedList();
    EXPECT_TRUE(lists(saved, "/f1.bin", f1)) << saved;
    EXPECT_TRUE(lists(saved, "/f2.bin", f2)) << saved;
    EXPECT_TRUE(lists(saved, "/f3.bin", f3)) << saved;
    EXPECT_EQ(saved.find("/f4.bin"), std::string::npos) << saved;
    EXPECT_TRUE(fs::exists(localFile("/f4.bin") + "_m")) << "the fourth resumes next time";
    EXPECT_FALSE(fs::exists(root / "data" / "muResources" / "resVersion.txt"));
    prepare();
}

// A file renamed into place whose outcome still waits for the timer at the quit is listed.
TEST_F(BackgroundTest, AQuitListsAFileWhoseOutcomeWaitsForTheTimer) {
    const std::string a = body(5000, 'a');
    serve("/a.bin", a);
    std::vector<std::shared_ptr<AutoUpdateVo>> list{entry("/a.bin", a)};
    mgr->init(list, 5000);
    mgr->startLoad();
    ASSERT_TRUE(withoutFrames([&] { return fs::exists(localFile("/a.bin")); }));
    EXPECT_TRUE(mgr->help) << "the outcome is not handed over yet";
    engine::Singletons::destroyAll();
    EXPECT_TRUE(lists(savedList(), "/a.bin", a)) << savedList();
    EXPECT_FALSE(fs::exists(localFile("/a.bin") + "_m"));
    EXPECT_FALSE(fs::exists(root / "data" / "muResources" / "resVersion.txt"));
    prepare();
}

// A stop while a finished body is checked ends the check. The end of the process keeps the
// whole partial file and its marker, reporting nothing, and the next attempt puts it in place
// without a request; ClearAll's stop fails the transfer as any stop does.
TEST_F(BackgroundTest, AStopDuringTheCheckOfAFinishedBodyEndsTheCheck) {
    const std::string bytes = body(2048 * 8 + 500, 'c');
    serve("/c.bin", bytes);
    auto vo = entry("/c.bin", bytes);
    for (const bool quit : {true, false}) {
        SCOPED_TRACE(quit ? "the end of the process" : "ClearAll");
        fs::remove(localFile("/c.bin"));
        const int before = server.gets("/muResources/c.bin");
        bool completed = false;
        std::string error;
        HttpHelper* self = nullptr;
        HttpHelper h(
            vo, 0, [&](const std::shared_ptr<AutoUpdateVo>&) { completed = true; },
            [&](const std::shared_ptr<AutoUpdateVo>&, const std::string& e) { error = e; },
            [&](const std::shared_ptr<AutoUpdateVo>&, int64_t, int64_t got, int64_t) {
                // The last byte has arrived: stop before the check.
                if (got == static_cast<int64_t>(bytes.size())) quit ? self->cutOff() : self->closeStream();
            });
        self = &h;
        h.AsyDownLoad(vo->path(), UrlManager::GetServerFilePath(vo->path()), UrlManager::ResourcesRootPath(),
                      *vo->md5());
        EXPECT_FALSE(completed);
        EXPECT_FALSE(fs::exists(localFile("/c.bin")));
        EXPECT_EQ(server.gets("/muResources/c.bin") - before, 1);
        if (!quit) {
            EXPECT_EQ(error, "interrupt load");
            EXPECT_FALSE(fs::exists(localFile("/c.bin") + "_"));
            EXPECT_FALSE(fs::exists(localFile("/c.bin") + "_m"));
            continue;
        }
        EXPECT_EQ(error, "");
        EXPECT_EQ(readFile(localFile("/c.bin") + "_"), bytes);
        EXPECT_EQ(readFile(localFile("/c.bin") + "_m"), *vo->md5());
        Result r = transfer(vo);
        EXPECT_TRUE(r.ok) << r.error;
        EXPECT_EQ(server.gets("/muResources/c.bin") - before, 1) << "no request for a whole partial file";
        EXPECT_EQ(readFile(localFile("/c.bin")), bytes);
        EXPECT_FALSE(fs::exists(localFile("/c.bin") + "_m"));
    }
}

// The quit right after the last byte of a large file, in the real cycle: whether it lands in
// the check or after it, the next start fetches nothing and the file is listed.
TEST_F(BackgroundTest, AQuitRightAfterTheLastByteLeavesNothingToFetch) {
    const std::string big = body(8 << 20, 'b');
    serve("/big.bin", big);
    std::vector<std::shared_ptr<AutoUpdateVo>> list{entry("/big.bin", big)};
    mgr->init(list, static_cast<int64_t>(big.size()));
    mgr->startLoad();
    ASSERT_TRUE(withoutFrames([&] { return mgr->help->received.load() == static_cast<int64_t>(big.size()); }));
    const auto t = SteadyClock::now();
    engine::Singletons::destroyAll();
    EXPECT_LT(secondsSince(t), 0.5);
    ASSERT_EQ(server.gets("/muResources/big.bin"), 1);
    if (!lists(savedList(), "/big.bin", big)) {
        // Cut off in the check: the whole partial file waits for the next start.
        ASSERT_TRUE(fs::exists(localFile("/big.bin") + "_")) << "neither listed nor kept";
        EXPECT_EQ(fs::file_size(localFile("/big.bin") + "_"), big.size());
        prepare();
        std::vector<std::shared_ptr<AutoUpdateVo>> again{entry("/big.bin", big)};
        mgr->init(again, static_cast<int64_t>(big.size()));
        mgr->startLoad();
        ASSERT_TRUE(untilRunEnds());
        EXPECT_EQ(server.gets("/muResources/big.bin"), 1) << "nothing fetched again";
        EXPECT_TRUE(lists(savedList(), "/big.bin", big));
    }
    EXPECT_TRUE(readFile(localFile("/big.bin")) == big);
    EXPECT_FALSE(fs::exists(localFile("/big.bin") + "_"));
    EXPECT_FALSE(fs::exists(localFile("/big.bin") + "_m"));
    prepare();
}
}  // namespace
