// Writes the update cannot make: a folder standing where a list, a version file, a fetched or
// an unpacked file must go, /dev/full behind a writer's temporary file or a download handler,
// a file size limit under the background download. Whatever is refused, the old file stands,
// no list names a file that was not written, a version never runs ahead of its list, and the
// error names the file and the system's reason; the next start with the fault gone heals.

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <thread>

#include "WebFixture.h"
#include "core/CommonUtil.h"
#include "core/MsgUtil.h"
#include "engine/DownloadHandlerFile.h"
#include "resources/LoadFileType.h"
#include "support/DiskModel.h"
#include "support/FileSizeLimit.h"
#include "resources/LoadManager.h"
#include "tools/mkbundle/BundleBuilder.h"
#include "ui/windows/TipsData.h"
#include "ui/windows/WinParam.h"
#include "update/AutoUpdateManager.h"
#include "update/AutoUpdateVo.h"
#include "update/FileFlush.h"
#include "update/FileListLoadParam.h"
#include "update/HttpHelper.h"
#include "update/SceneData.h"
#include "update/ServerConfig.h"
#include "update/UnpackFileManager.h"
#include "update/UpdateResManager.h"
#include "update/UrlManager.h"
#include "update/VersionFile.h"
#include "update/WebReqState.h"
#include "update/WebRequestStream.h"

namespace {

namespace fs = std::filesystem;

std::string md5(const std::string& s) { return CommonUtil::getMD5(s); }

/// A web server's error page, as a CDN or a proxy in front of it answers a path with 200.
const std::string kErrorPage =
    "<html>\r\n<head><title>502 Bad Gateway</title></head>\r\n<body>\r\n<center><h1>502 Bad Gateway</h1>"
    "</center>\r\n<hr><center>nginx</center>\r\n</body>\r\n</html>\r\n";

/// The temporary file a writer fills before it renames it over `target`.
fs::path writingOf(const fs::path& target) { return target.string() + ".writing"; }

/// A folder that nothing removes (it holds a file) where a file must be written or renamed,
/// in place of any file there.
void standFolder(const fs::path& p) {
    fs::remove_all(p);
    fs::create_directories(p);
    std::ofstream(p / "held") << "held";
}

/// What stands at a path: its bytes, "<folder>" or "<none>".
std::string standing(const fs::path& p) {
    if (fs::is_directory(p)) return "<folder>";
    if (!fs::exists(p)) return "<none>";
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class WriteFailureTest : public WebTest {
protected:
    /// One place of the update: its folder, the version the CDN brings and the CDN's files.
    struct Place {
        std::string folder;
        int64_t version;
        std::map<std::string, std::string> files;
    };

    void SetUp() override {
        WebTest::SetUp();
        std::ofstream(root / "app" / "unPackageVersion.txt") << R"({"res":1,"dll":1})";
        server.setFile("/muResources/version_android.txt", R"({"res":2,"dll":1})");
        server.setFile(kMainList, mainList());
        // The game server's version and list urls put a "/" of their own before its root.
        server.setFile("//s1/muResources/version_android.txt", R"({"res":3})");
        server.setFile(kSingleList, singleList());
        for (const auto& place : {local, single})
            for (const auto& [path, bytes] : place.files)
                server.setFile((place.folder == local.folder ? "/muResources" : "/s1/muResources") + path, bytes);
        startClient();
    }

    static constexpr const char* kMainList = "/muResources/all_android.data";
    static constexpr const char* kSingleList = "//s1/muResources/all_android.data";
    /// The CDN's list and the game server's.
    static std::string mainList() { return "/pre.ab," + md5("P2") + ",2,2,0\n/bg.ab," + md5("B2") + ",2,0,0\n"; }
    static std::string singleList() { return "/s.ab," + md5("S2") + ",2,2,0\n/sb.ab," + md5("SB2") + ",3,0,0\n"; }

    /// A start of the client on the data folder as it is (the servers keep running).
    void startClient() {
        engine::Singletons::destroyAll();
        engine::Application::setStreamingAssetsPath((root / "app").string());
        engine::Application::setPersistentDataPath((root / "data").string());
        captureLog();
        SceneData::get().cdn_server = "127.0.0.1:" + std::to_string(server.port());
        UrlManager::FIX_HTTP() = "http://";
        UrlManager::setServerRootPath(std::string());
        ServerConfig::serverResRoot() = std::string();
        AutoUpdateManager::init();
        useChannelReports();
        UpdateResManager::getInstance()->setLimitSpeed(0);
        UpdateResManager::getInstance()->setLimitSleepTime(0);
        updateEnded = singleEnded = false;
        MsgUtil::addEventListener("UPDATE_END", funcDelegate([this](const std::any&) { updateEnded = true; }));
        MsgUtil::addEventListener("SINGLESER_UPDATE_END",
                                  funcDelegate([this](const std::any&) { singleEnded = true; }));
    }

    /// A data folder at version 1: the local list names the old /pre.ab, the single-server
    /// list the old /s.ab; the files are there.
    void seedDataFolder() {
        fs::remove_all(root / "data");
        writeData("muResources/resVersion.txt", "1\n");
        writeData("muResources/update.data", "/pre.ab," + md5("P1") + "\n");
        writeData("muResources/pre.ab", "P1");
        writeData("singleServer/resVersion.txt", "1\n");
        writeData("singleServer/update.data", "/s.ab," + md5("S1") + "\n");
        writeData("singleServer/s.ab", "S1");
    }

    /// Frames with the loader's step until `done`, leaving transfers real time (the
    /// background's worker runs at the lowest priority: it is given time by sleeping).
    bool run(const std::function<bool()>& done, int max = 5000) {
        for (int i = 0; i < max && !done(); ++i) {
            engine::WebRequests::waitForActivity(2);
            if (UpdateResManager::getInstance()->m_isLoading) std::this_thread::sleep_for(std::chrono::milliseconds(2));
            clock.advance(0.02);
            frame();
            LoadManager::getInstance()->OnFrame(0);
        }
        return done();
    }

    /// The client's road: the main phase, the game loading a background file itself, the game
    /// server's phase (then the game loading `lateLoad`, a file of the game server's list, when
    /// one is given: after the phase, or while the game server's list is on its way when
    /// `whileListArrives`), then the background download to its end.
    void road(const std::string& lateLoad = std::string(), bool whileListArrives = false) {
        auto* m = AutoUpdateManager::getInstance();
        m->checkUpdate();
        ASSERT_TRUE(run([&] { return updateEnded; })) << "UPDATE_END";
        auto gameLoad = [&](const std::string& path) {
            gameLoaded = false;
            auto answered = [this](LoadRequest*, const std::any&) { gameLoaded = true; };
            LoadManager::getInstance()->Load(LoadFileType::BINARY, path, DownCompleteDelegate(answered), std::any(), 0,
                                             ErrorDelegate(answered), nullptr, LoadManager::UNSET, false, false, 3);
            return run([&] { return gameLoaded; });
        };
        ASSERT_TRUE(gameLoad("/bg.ab")) << "the game's own load";
        ServerConfig::serverResRoot() = "/s1";
        if (whileListArrives) {
            const int listGets = server.gets(kSingleList);
            server.setFault(kSingleList, CdnServer::Fault::Hold);
            ASSERT_FALSE(m->checkServerUpdate()) << "the game server's phase runs";
            ASSERT_TRUE(run([&] { return server.gets(kSingleList) > listGets; })) << "the list is asked for";
            ASSERT_TRUE(gameLoad(lateLoad)) << "the game's own load of " << lateLoad << " while the list arrives";
            listedWhileListArrives = savedList(single);
            server.release(kSingleList);
            ASSERT_TRUE(run([&] { return singleEnded; })) << "SINGLESER_UPDATE_END";
        } else if (!m->checkServerUpdate()) {
            ASSERT_TRUE(run([&] { return singleEnded; })) << "SINGLESER_UPDATE_END";
        }
        if (!lateLoad.empty() && !whileListArrives) {
            ASSERT_TRUE(gameLoad(lateLoad)) << "the game's own load of " << lateLoad;
        }
        auto* bg = UpdateResManager::getInstance();
        bg->initDefaultState();
        ASSERT_TRUE(run([&] { return bg->isUpdatingBgOver && !bg->m_isLoading; })) << "the background run";
    }

    fs::path at(const std::string& rel) const { return root / "data" / rel; }
    /// path -> md5 of the list saved in a place.
    std::map<std::string, std::string> savedList(const Place& place) const {
        FileListLoadParam list(FileList::LOCAL);
        const fs::path file = at(place.folder + "/update.data");
        list.setFileListStr(fs::is_regular_file(file) ? readFile(file) : std::string());
        std::map<std::string, std::string> out;
        for (const auto& [path, vo] : list.list()) out[path] = vo->md5().value_or("");
        return out;
    }
    int64_t savedVersion(const Place& place) const {
        const fs::path file = at(place.folder + "/resVersion.txt");
        return fs::is_regular_file(file) ? VersionFile::parseLocal(readFile(file)).value_or(-1) : -1;
    }
    /// The saved list names every file of the CDN with its md5.
    void expectListsTheCdnFiles(const Place& place, const std::string& why) {
        const auto listed = savedList(place);
        for (const auto& [path, bytes] : place.files) {
            auto it = listed.find(path);
            EXPECT_TRUE(it != listed.end() && it->second == md5(bytes)) << why << ": " << place.folder << path;
        }
    }
    /// The place's version is the CDN's only over a list that names the CDN's files.
    void expectVersionNotAheadOfItsList(const Place& place, const std::string& why) {
        if (savedVersion(place) == place.version) expectListsTheCdnFiles(place, why);
    }
    /// Every file of the CDN listed with its md5, every listed file there with its md5, and
    /// the CDN's version saved.
    void expectHealed(const Place& place, const std::string& why) {
        expectListsTheCdnFiles(place, why);
        for (const auto& [path, sum] : savedList(place))
            EXPECT_EQ(md5(standing(at(place.folder + path))), sum) << why << ": " << place.folder << path;
        EXPECT_EQ(savedVersion(place), place.version) << why << ": " << place.folder;
    }
    bool loggedBoth(const std::string& a, const std::string& b) const {
        for (const auto& l : lines)
            if (l.find(a) != std::string::npos && l.find(b) != std::string::npos) return true;
        return false;
    }

    const Place local{"muResources", 2, {{"/pre.ab", "P2"}, {"/bg.ab", "B2"}}};
    const Place single{"singleServer", 3, {{"/s.ab", "S2"}, {"/sb.ab", "SB2"}}};
    bool updateEnded = false;
    bool singleEnded = false;
    bool gameLoaded = false;
    /// The saved single-server list when the game's own load ended while the list arrived.
    std::map<std::string, std::string> listedWhileListArrives;
};

TEST_F(WriteFailureTest, ARefusedWriteKeepsTheOldFileAndTheNextStartHealsTheState) {
    struct Case {
        const char* writer;
        std::string target;  // the file the writer puts in place
        bool atTemporary;    // the folder stands at the writer's temporary file, else at the target
    };
    const Case cases[] = {
        {"the local list", "muResources/update.data", true},
        {"the local list, a folder at its place (read as an empty list)", "muResources/update.data", false},
        {"the single-server list", "singleServer/update.data", true},
        {"the local version", "muResources/resVersion.txt", true},
        {"the single-server version", "singleServer/resVersion.txt", true},
        {"a file the loader fetched (then the background its rename)", "muResources/bg.ab", false},
        {"the background rename", "singleServer/sb.ab", false},
    };
    for (const Case& c : cases) {
        seedDataFolder();
        const fs::path target = at(c.target), fault = c.atTemporary ? writingOf(target) : target;
        standFolder(fault);
        const std::string before = standing(target);
        startClient();
        lines.clear();
        road();
        EXPECT_EQ(standing(target), before) << c.writer << ": the old file stands";
        EXPECT_TRUE(loggedBoth(target.string(), "Is a directory")) << c.writer << ": the error names the file and why";
        for (const Place& place : {local, single}) expectVersionNotAheadOfItsList(place, c.writer);

        fs::remove_all(fault);
        startClient();
        road();
        for (const Place& place : {local, single}) expectHealed(place, c.writer);
        EXPECT_FALSE(fs::exists(writingOf(target))) << c.writer;
    }
}

// A CDN list that is not whole (a body that is no list, a damaged line, no entry): the entries
// that parse are fetched and listed, the place's version stays as it was, the log names the
// list and what was wrong; the next start against the whole list heals.
using WebListTest = WriteFailureTest;

TEST_F(WebListTest, AListThatIsNotWholeSavesNoVersionAndTheNextStartHeals) {
    struct Case {
        const char* what;
        bool firstStart;        // a fresh data folder, else one at version 1
        bool single;            // the game server's list, else the main one
        std::string body;
        std::set<std::string> listedNew;  // paths of the place listed with the CDN md5 after the start
        const char* logged;
    };
    const Case cases[] = {
        {"an error page as the main list on a first start", true, false, kErrorPage, {}, "damaged lines skipped"},
        {"a damaged line among good ones in the main list", false, false,
         "/pre.ab," + md5("P2") + ",2,2,0\n/bg.ab," + md5("B2") + ",two,0,0\n", {"/pre.ab"}, "line 2 (size"},
        {"an empty main list", false, false, "", {}, "no entry"},
        {"an error page as the game server's list", false, true, kErrorPage, {}, "damaged lines skipped"},
        {"a damaged line among good ones in the game server's list", false, true,
         "/s.ab," + md5("S2") + ",2,2,0\n/sb.ab\n", {"/s.ab"}, "line 2 (fewer than two fields)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.firstStart) fs::remove_all(root / "data");
        else seedDataFolder();
        const Place& broken = c.single ? single : local;
        const Place& whole = c.single ? local : single;
        const int64_t before = savedVersion(broken);
        server.setFile(c.single ? kSingleList : kMainList, c.body);
        startClient();
        lines.clear();
        road();
        EXPECT_EQ(savedVersion(broken), before) << "the version stays as it was";
        const auto listed = savedList(broken);
        // The game's own load of a file no list names records it under the md5 "T0": fetched
        // again once a list names it.
        for (const auto& [path, sum] : listed) {
            if (sum == "T0") continue;
            EXPECT_EQ(md5(standing(at(broken.folder + path))), sum) << path;
        }
        for (const auto& [path, bytes] : broken.files)
            EXPECT_EQ(listed.count(path) && listed.at(path) == md5(bytes), c.listedNew.count(path) == 1) << path;
        expectHealed(whole, "the other place's list was whole");
        EXPECT_TRUE(loggedBoth(std::string(c.single ? kSingleList : kMainList).substr(1), c.logged))
            << "the log names the list and what was wrong";
        EXPECT_TRUE(loggedBoth("version " + std::to_string(broken.version), "is not saved"));

        server.setFile(kMainList, mainList());
        server.setFile(kSingleList, singleList());
        startClient();
        road();
        for (const Place& place : {local, single}) expectHealed(place, c.what);
    }
}

// A body the game's own load fetched that is not the listed file (an error page, the file cut
// short, its older version) is neither written nor listed: an older copy stands with its
// entry, the log names the file and both md5s, the background download's own tries fail on
// the same answer and its end reports it, so no version is saved; the next healthy start
// takes the game's load as the file and lists it. For a background file of the main list and
// one of the game server's list, each on a first start and over a listed older copy.
using LoadedBodyTest = WriteFailureTest;

TEST_F(LoadedBodyTest, ABodyThatIsNotTheListedFileIsNotStoredAndTheNextStartHeals) {
    struct File {
        const Place* place;
        std::string path, cdnPath, older;
        bool overOlderToo;
    };
    const File files[] = {
        {&local, "/bg.ab", "/muResources/bg.ab", "B1", true},
        {&single, "/sb.ab", "/s1/muResources/sb.ab", "SB1", true},
    };
    for (const File& f : files) {
        const std::string good = f.place->files.at(f.path);
        const std::pair<const char*, std::string> bodies[] = {
            {"an error page", kErrorPage}, {"the file cut short", good.substr(0, 1)}, {"its older version", f.older}};
        for (const auto& [what, bad] : bodies) {
            for (const bool overOlder : {false, true}) {
                if (overOlder && !f.overOlderToo) continue;
                SCOPED_TRACE(f.place->folder + f.path + ", " + what + (overOlder ? ", over an older copy" : ", first start"));
                const fs::path file = at(f.place->folder + f.path);
                if (overOlder) {
                    seedDataFolder();
                    writeData(f.place->folder + "/update.data",
                              readFile(at(f.place->folder + "/update.data")) + f.path + "," + md5(f.older) + "\n");
                    writeData(f.place->folder + f.path, f.older);
                } else {
                    fs::remove_all(root / "data");
                }
                server.setFile(f.cdnPath, bad);
                startClient();
                lines.clear();
                road(f.place == &single ? f.path : std::string());
                EXPECT_EQ(standing(file), overOlder ? f.older : "<none>") << "nothing written";
                const auto listed = savedList(*f.place);
                if (overOlder) {
                    EXPECT_EQ(listed.count(f.path) ? listed.at(f.path) : "", md5(f.older)) << "its entry stands";
                } else {
                    EXPECT_EQ(listed.count(f.path), 0u) << "not listed";
                }
                EXPECT_TRUE(loggedBoth("loaded file " + f.path + " not stored: listed md5 " + md5(good),
                                       "the bytes' md5 " + md5(bad)));
                EXPECT_TRUE(loggedBoth("DownLoadFinish. finisNum:", "isErrorFinish: True")) << "the end reports it";
                for (const Place& place : {local, single}) {
                    EXPECT_NE(savedVersion(place), place.version) << place.folder << ": no version saved";
                    expectVersionNotAheadOfItsList(place, what);
                }

                server.setFile(f.cdnPath, good);
                const int before = server.gets(f.cdnPath);
                startClient();
                road(f.place == &single ? f.path : std::string());
                for (const Place& place : {local, single}) expectHealed(place, what);
                EXPECT_EQ(server.gets(f.cdnPath) - before, 1) << "the game's load is the file stored";
            }
        }
    }
}

// The game server's own version of a file arrives and stays: an older single-server copy of a
// file only its list names is replaced (by the background alone, by the game's own load after
// the phase, and by the background after the game loaded it while the list was on its way),
// and a file both lists name, with the game server's own version, is fetched and kept as the
// game server's (on a first start, over an older local copy, over an older single-server
// copy). Both places end listed as their bytes, the versions saved, the path read from the
// single-server copy; the next start fetches nothing and keeps them.
using GameServerFileTest = WriteFailureTest;

TEST_F(GameServerFileTest, TheGameServersOwnVersionArrivesAndStays) {
    enum Seed { FirstStart, OlderLocal, OlderSingle };
    struct Case {
        const char* what;
        std::string path;
        Seed seed;
        std::string lateLoad;
        bool whileListArrives;
    };
    const Case cases[] = {
        {"a game server's file over an older copy, the background alone", "/sb.ab", OlderSingle, "", false},
        {"a game server's file over an older copy, the game's own load after the phase", "/sb.ab", OlderSingle,
         "/sb.ab", false},
        {"a game server's file over an older copy, the game's own load while its list arrives", "/sb.ab",
         OlderSingle, "/sb.ab", true},
        {"a file both lists name, a first start", "/both.ab", FirstStart, "", false},
        {"a file both lists name, over an older local copy", "/both.ab", OlderLocal, "", false},
        {"a file both lists name, over an older single-server copy", "/both.ab", OlderSingle, "", false},
        {"a file both lists name, the game's own load after the phase", "/both.ab", FirstStart, "/both.ab", false},
    };
    // The main list's version of /both.ab, and the game server's own.
    server.setFile(kMainList, mainList() + "/both.ab," + md5("M2") + ",2,0,0\n");
    server.setFile(kSingleList, singleList() + "/both.ab," + md5("G3") + ",2,0,0\n");
    server.setFile("/muResources/both.ab", "M2");
    server.setFile("/s1/muResources/both.ab", "G3");
    Place gameServer = single;
    gameServer.files["/both.ab"] = "G3";
    const std::map<std::string, std::string> older = {{"/sb.ab", "SB1"}, {"/both.ab", "G1"}};
    auto fileGets = [&] {
        int n = 0;
        for (const auto& r : server.requests())
            if (r.method == "GET" && r.path.find("version_android") == std::string::npos &&
                r.path.find("all_android") == std::string::npos)
                ++n;
        return n;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.seed == FirstStart) {
            fs::remove_all(root / "data");
        } else {
            seedDataFolder();
            const Place& place = c.seed == OlderLocal ? local : single;
            const std::string oldBytes = c.seed == OlderLocal ? "M1" : older.at(c.path);
            writeData(place.folder + "/update.data",
                      readFile(at(place.folder + "/update.data")) + c.path + "," + md5(oldBytes) + "\n");
            writeData(place.folder + c.path, oldBytes);
        }
        for (int start = 0; start < 2; ++start) {
            SCOPED_TRACE(start == 0 ? "the update" : "the next start");
            startClient();
            lines.clear();
            const int gets = fileGets();
            // The next start ends the game server's phase before its list: no list arrives.
            road(c.lateLoad, c.whileListArrives && start == 0);
            if (c.whileListArrives && start == 0) {
                EXPECT_EQ(listedWhileListArrives[c.path], "T0") << "no list named it yet: recorded under T0";
            }
            EXPECT_EQ(standing(at("singleServer" + c.path)), gameServer.files.at(c.path)) << "the newer bytes stand";
            EXPECT_EQ(savedList(single)[c.path], md5(gameServer.files.at(c.path))) << "and are listed";
            EXPECT_EQ(UrlManager::isNewestFileInInlay(c.path), 2) << "the path reads the single-server copy";
            EXPECT_TRUE(loggedBoth("DownLoadFinish. finisNum:", "isErrorFinish: False"));
            expectHealed(local, "the main list's place");
            expectHealed(gameServer, "the game server's place");
            if (start == 1) {
                EXPECT_EQ(fileGets() - gets, 0) << "the next start fetches nothing";
            }
        }
    }
}

TEST_F(WriteFailureTest, AnUpdateThatChangesOnlyAPreDownloadFileSavesItsVersion) {
    seedDataFolder();
    server.setFile("/muResources/all_android.data", "/pre.ab," + md5("P2") + ",2,2,0\n");
    auto* m = AutoUpdateManager::getInstance();
    m->checkUpdate();
    ASSERT_TRUE(run([&] { return updateEnded; }));
    EXPECT_EQ(savedList(local)["/pre.ab"], md5("P2"));
    EXPECT_EQ(savedVersion(local), 2) << "nothing is left for the background";
}

// /dev/full behind each writer's temporary file: the disk is full for one write.
TEST_F(WriteFailureTest, EachWriterAnswersFalseOnAFullDiskAndTheNextWriteSucceeds) {
    auto* m = AutoUpdateManager::getInstance();
    const std::string R = AutoUpdateManager::localRoot(), S = AutoUpdateManager::singleSerRoot();
    auto entry = [](const std::string& path) {
        auto vo = std::make_shared<AutoUpdateVo>();
        vo->setPath(path);
        vo->setMd5(md5(path));
        return vo;
    };
    const std::vector<uint8_t> bytes{'n', 'e', 'w'};
    struct Case {
        const char* writer;
        std::string target;
        std::function<bool()> write;
        std::function<bool()> changeKept;  // the list's change flag after the failure
    };
    const Case cases[] = {
        {"saveAllFilesToLocale", R + "/update.data", [&] { return m->saveAllFilesToLocale(); }, nullptr},
        {"saveAllFilesToSingleLocal", S + "/update.data", [&] { return m->saveAllFilesToSingleLocal(); }, nullptr},
        {"saveFileToLocalAfterBgLoaded", R + "/update.data", [&] { return m->saveFileToLocalAfterBgLoaded(); },
         [&] { return m->localFileParam->bChange(); }},
        {"saveFileToLocalSingleSerAfterBgLoaded", S + "/update.data",
         [&] { return m->saveFileToLocalSingleSerAfterBgLoaded(); },
         [&] { return m->localSingleSerFileParam->bChange(); }},
        {"saveLocalResVersion", R + "/resVersion.txt", [&] { return m->saveLocalResVersion(); }, nullptr},
        {"saveLocalSingleSerResVersion", S + "/resVersion.txt", [&] { return m->saveLocalSingleSerResVersion(); },
         nullptr},
        {"saveFileToLocale", R + "/a.ab", [&] { return AutoUpdateManager::saveFileToLocale(R + "/a.ab", &bytes); },
         nullptr},
    };
    for (const Case& c : cases) {
        m->localFileParam = std::make_shared<FileListLoadParam>(FileList::LOCAL);
        m->localFileParam->setAutoUpdateVo(entry("/l.ab"));
        m->localSingleSerFileParam = std::make_shared<FileListLoadParam>(FileList::LOCAL);
        m->localSingleSerFileParam->setAutoUpdateVo(entry("/s.ab"));
        m->localResVersion = 2;
        m->localSingleSerResVersion = 3;
        fs::create_directories(fs::path(c.target).parent_path());
        std::ofstream(c.target) << "old";
        std::error_code ec;
        fs::remove(writingOf(c.target), ec);
        fs::create_symlink("/dev/full", writingOf(c.target), ec);
        ASSERT_FALSE(ec) << ec.message();
        lines.clear();
        EXPECT_FALSE(c.write()) << c.writer;
        EXPECT_EQ(standing(c.target), "old") << c.writer;
        EXPECT_TRUE(loggedBoth(c.target, "No space left on device")) << c.writer;
        EXPECT_FALSE(fs::exists(fs::symlink_status(writingOf(c.target)))) << c.writer << ": nothing left beside it";
        if (c.changeKept) {
            EXPECT_TRUE(c.changeKept()) << c.writer << ": the next save writes it again";
        }
        EXPECT_TRUE(c.write()) << c.writer << ": space is back";
        EXPECT_NE(standing(c.target), "old") << c.writer;
        if (c.changeKept) {
            EXPECT_FALSE(c.changeKept()) << c.writer;
        }
    }
    bool shown = false;
    for (const auto& l : LogManager::list())
        shown = shown || l.find("saveToFile StreamWriter Error") != std::string::npos;
    EXPECT_TRUE(shown) << "the visible log list too";
}

TEST_F(WriteFailureTest, AFailedRenameLeavesTheFinishedOldFileInPlace) {
    const fs::path old = at("muResources/old.bin");
    writeData("muResources/old.bin", "the old bytes");
    // The partial file is gone, so the move is refused.
    EXPECT_NE(WebReqState::moveIntoPlace(old.string(), FileFlush::calls()), "");
    EXPECT_EQ(standing(old), "the old bytes");
    writeData("muResources/old.bin_", "the new bytes");
    writeData("muResources/old.bin_m", "md5");
    EXPECT_EQ(WebReqState::moveIntoPlace(old.string(), FileFlush::calls()), "");
    EXPECT_EQ(standing(old), "the new bytes");
    EXPECT_FALSE(fs::exists(old.string() + "_m"));
}

using testsupport::FileSizeLimit;

TEST_F(WriteFailureTest, TheBackgroundDownloadNamesTheSystemsReasonForAPartialFileItCannotWrite) {
    const std::string bytes(8000, 'x');
    server.setFile("/muResources/big.bin", bytes);
    auto vo = std::make_shared<AutoUpdateVo>();
    vo->setPath("/big.bin");
    vo->setMd5(md5(bytes));
    vo->setSize(static_cast<int64_t>(bytes.size()));
    std::string error;
    HttpHelper h(
        vo, 0, [](const std::shared_ptr<AutoUpdateVo>&) {},
        [&](const std::shared_ptr<AutoUpdateVo>&, const std::string& e) { error = e; }, nullptr);
    {
        FileSizeLimit limit(3000);
        h.AsyDownLoad(vo->path(), UrlManager::GetServerFilePath(vo->path()), UrlManager::ResourcesRootPath(),
                      *vo->md5());
    }
    EXPECT_EQ(error, "cannot write " + at("muResources/big.bin_").string() + ": File too large");
    EXPECT_FALSE(fs::exists(at("muResources/big.bin_")));
    EXPECT_FALSE(fs::exists(at("muResources/big.bin")));
}

// The main phase moves a file the game server's folder already holds into the local folder,
// over an old whole file there. A copy the system refuses at its first write (a full disk
// behind the temporary file) or half-way (a file size limit under the copied bytes) leaves
// the old file whole, nothing beside it, and the copy listed where it was; the next start
// with the fault gone moves it.
TEST_F(WriteFailureTest, ARefusedSingleServerCopyKeepsTheOldFileWholeAndTheNextStartMovesIt) {
    struct Case {
        const char* fault;
        bool fullDisk;     // /dev/full behind the temporary file
        rlim_t sizeLimit;  // else writes past this size are refused
        std::string why;
    };
    const Case cases[] = {
        {"a full disk at the temporary file", true, 0, "No space left on device"},
        {"a write refused half-way", false, 100000, "File too large"},
    };
    std::string fresh;
    for (size_t i = 0; i < 300000; ++i) fresh += static_cast<char>('a' + i % 26);
    server.setFile("/muResources/all_android.data",
                   "/pre.ab," + md5("P2") + ",2,2,0\n/bg.ab," + md5(fresh) + ",300000,0,0\n");
    const fs::path F = at("singleServer/bg.ab"), target = at("muResources/bg.ab");
    const fs::path temp = target.string() + "_copy";
    for (const Case& c : cases) {
        seedDataFolder();
        writeData("muResources/update.data", "/pre.ab," + md5("P1") + "\n/bg.ab," + md5("B1") + "\n");
        writeData("muResources/bg.ab", "B1");
        writeData("singleServer/update.data", "/s.ab," + md5("S1") + "\n/bg.ab," + md5(fresh) + "\n");
        writeData("singleServer/bg.ab", fresh);
        if (c.fullDisk) fs::create_symlink("/dev/full", temp);
        startClient();
        lines.clear();
        {
            std::optional<FileSizeLimit> limit;
            if (c.sizeLimit) limit.emplace(c.sizeLimit);
            AutoUpdateManager::getInstance()->checkUpdate();
            ASSERT_TRUE(run([&] { return updateEnded; })) << c.fault;
        }
        EXPECT_EQ(standing(target), "B1") << c.fault << ": the old file stands whole";
        EXPECT_FALSE(fs::exists(fs::symlink_status(temp))) << c.fault << ": nothing left beside it";
        EXPECT_TRUE(loggedBoth("cannot copy " + F.string() + " to " + target.string() + ": ", c.why)) << c.fault;
        EXPECT_EQ(standing(F), fresh) << c.fault;
        EXPECT_EQ(savedList(single)["/bg.ab"], md5(fresh)) << c.fault << ": the copy stays listed";
        EXPECT_EQ(savedList(local)["/bg.ab"], md5("B1")) << c.fault;

        startClient();
        AutoUpdateManager::getInstance()->checkUpdate();
        ASSERT_TRUE(run([&] { return updateEnded; })) << c.fault;
        EXPECT_EQ(standing(target), fresh) << c.fault << ": the copy is moved";
        EXPECT_EQ(savedList(local)["/bg.ab"], md5(fresh)) << c.fault;
        EXPECT_FALSE(fs::exists(F)) << c.fault;
        EXPECT_EQ(savedList(single).count("/bg.ab"), 0u) << c.fault;
        EXPECT_FALSE(fs::exists(fs::symlink_status(temp))) << c.fault;
    }
}

// The partial file and its marker name the system's reason when they cannot be made; the
// pre-download's file names its folder when that is what could not be made.
TEST_F(WriteFailureTest, PartialFilesThatCannotBeMadeNameTheReason) {
    const std::string bytes(3000, 'x');
    server.setFile("/muResources/p.bin", bytes);
    auto vo = std::make_shared<AutoUpdateVo>();
    vo->setPath("/p.bin");
    vo->setMd5(md5(bytes));
    vo->setSize(static_cast<int64_t>(bytes.size()));
    const fs::path partial = at("muResources/p.bin_"), marker = at("muResources/p.bin_m");
    // The marker's 32 bytes past a file-size limit (refused when the stream is closed), and a
    // folder standing where the partial file must be opened.
    struct Case {
        rlim_t sizeLimit;
        std::optional<fs::path> folder;
        std::string logged;
    };
    const Case cases[] = {
        {10, std::nullopt, "cannot write " + marker.string() + ": File too large"},
        {RLIM_INFINITY, partial, "cannot open " + partial.string() + ": Is a directory"},
    };
    for (const auto& c : cases) {
        if (c.folder) standFolder(*c.folder);
        std::string error;
        HttpHelper h(
            vo, 0, [](const std::shared_ptr<AutoUpdateVo>&) {},
            [&](const std::shared_ptr<AutoUpdateVo>&, const std::string& e) { error = e; }, nullptr);
        {
            std::optional<FileSizeLimit> limit;
            if (c.sizeLimit != RLIM_INFINITY) limit.emplace(c.sizeLimit);
            h.AsyDownLoad(vo->path(), UrlManager::GetServerFilePath(vo->path()), UrlManager::ResourcesRootPath(),
                          *vo->md5());
        }
        h.flushLog();
        EXPECT_EQ(error, "==== reqState.fs is null , " + at("muResources/p.bin").string()) << c.logged;
        EXPECT_TRUE(loggedBoth("http helper error", c.logged)) << c.logged;
        EXPECT_EQ(server.gets("/muResources/p.bin"), 0) << c.logged;
        if (c.folder) fs::remove_all(*c.folder);
    }
    std::ofstream(at("blocker")) << "a file where a folder must be";
    const std::string inBlocked = at("blocker/x.ab_temp").string();
    DownloadHandlerStream handler(inBlocked, 10, true);
    EXPECT_EQ(handler.stopReason(), "cannot create the folder of " + inBlocked + ": Not a directory");
}

TEST_F(WriteFailureTest, APreDownloadThatCannotWriteItsFileNamesTheReason) {
    seedDataFolder();
    std::shared_ptr<TipsData> tips;
    MsgUtil::addEventListener("WIN_SHOW_HIDE", funcDelegate([&](const std::any& a) {
        if (auto* p = std::any_cast<std::shared_ptr<WinParam>>(&a))
            if (auto* t = std::any_cast<std::shared_ptr<TipsData>>(&(*p)->data)) tips = *t;
    }));
    const fs::path temp = at("muResources/pre.ab_temp" + md5("P2"));
    standFolder(temp);
    AutoUpdateManager::getInstance()->checkUpdate();
    ASSERT_TRUE(run([&] { return tips != nullptr; })) << "the failure dialog";
    const std::string why = "download handler stopped the transfer: cannot open " + temp.string() + ": Is a directory";
    EXPECT_TRUE(loggedBoth("hotfix onLoadError error /pre.ab", why));
    EXPECT_EQ(standing(at("muResources/pre.ab")), "P1");
    EXPECT_EQ(savedList(local)["/pre.ab"], md5("P1"));
    EXPECT_EQ(savedVersion(local), 1);
    // Space back: the dialog's retry finishes the update.
    fs::remove_all(temp);
    tips->onSubClick(tips);
    ASSERT_TRUE(run([&] { return updateEnded; }));
    EXPECT_EQ(standing(at("muResources/pre.ab")), "P2");
}

// The engine's file handler on a full disk: a large body fails in the piece that the system
// refuses, a small one when the file is flushed at the end; both errors say why.
TEST_F(WriteFailureTest, TheFileHandlerOnAFullDiskNamesTheReason) {
    struct Case {
        size_t bytes;
        engine::WebRequestResult result;
        std::string error;
    };
    const std::string why = "cannot write /dev/full: No space left on device";
    const Case cases[] = {
        {1 << 20, engine::WebRequestResult::ConnectionError, "download handler stopped the transfer: " + why},
        {10, engine::WebRequestResult::DataProcessingError, why},
    };
    for (const Case& c : cases) {
        server.setFile("/body.bin", std::string(c.bytes, 'b'));
        auto r = std::make_shared<engine::WebRequest>(server.url("/body.bin"));
        r->setDownloadHandler(std::make_shared<engine::DownloadHandlerFile>("/dev/full"));
        r->send();
        ASSERT_TRUE(pump([&] { return r->isDone(); })) << c.bytes;
        EXPECT_EQ(r->result(), c.result) << c.bytes;
        EXPECT_EQ(r->error(), c.error) << c.bytes;
    }
}

// First-run unpacking: a file that cannot be written leaves its pack to be unpacked again, a
// decrypted copy that cannot be written is not listed, and the marker waits for a saved list.
TEST_F(WriteFailureTest, UnpackedFilesAreRecordedOnlyWhenWrittenAndTheMarkerOnlyOverASavedList) {
    seedDataFolder();
    std::vector<uint8_t> zip;
    std::string error;
    ASSERT_TRUE(BundleBuilder::zip({{"one.txt", {'1'}}, {"two.txt", {'2'}}}, zip, error)) << error;
    std::ofstream(root / "app" / "pack.zip", std::ios::binary)
        .write(reinterpret_cast<const char*>(zip.data()), static_cast<std::streamsize>(zip.size()));
    std::ofstream(root / "app" / "update.data")
        << "/one.txt," << md5("1") << ",1,0,0\n/two.txt," << md5("2") << ",1,0,0\n";
    const std::string description = R"({"unP":{"/one.txt":"pack.zip","/two.txt":"pack.zip"}})";
    const fs::path marker = at("muResources/unpackFile.txt");
    int packInits = 0;
    auto unpack = [&] {
        packInits = 0;
        MsgUtil::addEventListener("FILE_PACK_INIT", funcDelegate([&](const std::any&) { ++packInits; }));
        UnpackFileManager::initUnPInfo(description);
        UnpackFileManager::unpackToLocal();
        return run([&] { return packInits > 0; });
    };

    standFolder(at("muResources/two.txt"));
    ASSERT_TRUE(unpack());
    EXPECT_EQ(UnpackFileManager::failedPacks(), 1) << "the pack did not unpack whole";
    EXPECT_EQ(*UnpackFileManager::replaceFileList(), std::vector<std::string>{"/one.txt"});
    auto* m = AutoUpdateManager::getInstance();
    m->localFileParam = std::make_shared<FileListLoadParam>(FileList::LOCAL);
    const std::vector<uint8_t> plain{'2'};
    UnpackFileManager::saveEncryptResToSd(&plain, "/two.txt");
    EXPECT_FALSE(m->getLocalFileVo("/two.txt")->hasMd5()) << "a decrypted copy that was not written";
    UnpackFileManager::unpackEnd();
    EXPECT_FALSE(fs::exists(marker));
    fs::remove_all(at("muResources/two.txt"));

    // Every file unpacked, but the list that records them cannot be saved: no marker.
    standFolder(writingOf(at("muResources/update.data")));
    startClient();
    ASSERT_TRUE(unpack());
    AutoUpdateManager::getInstance()->checkUpdate();
    ASSERT_TRUE(run([&] { return updateEnded; }));
    EXPECT_FALSE(fs::exists(marker));
    fs::remove_all(writingOf(at("muResources/update.data")));
    startClient();
    testsupport::DiskModel disk(root / "data");
    ASSERT_TRUE(unpack());
    AutoUpdateManager::getInstance()->checkUpdate();
    ASSERT_TRUE(run([&] { return updateEnded; }));
    EXPECT_EQ(standing(marker), "1\n");
    EXPECT_EQ(disk.faults(), std::vector<std::string>{}) << "the unpacked files are on the disk before the list";
    EXPECT_TRUE(disk.checked().count("/one.txt") && disk.checked().count("/two.txt"));
    const auto listed = savedList(local);
    EXPECT_EQ(listed.count("/one.txt") ? listed.at("/one.txt") : "", md5("1"));
    EXPECT_EQ(listed.count("/two.txt") ? listed.at("/two.txt") : "", md5("2"));
}

// What a power cut leaves: at each list's save, every file it names is on the disk with the
// listed bytes, whichever writer put it there (the pre-download in both places, the game's own
// load, the background downloader). The background downloader flushes on its worker, so the
// main thread never waits for its files.
TEST_F(WriteFailureTest, NoSavedListNamesAFileBeforeItsBytesAreOnTheDisk) {
    seedDataFolder();
    startClient();
    testsupport::DiskModel disk(root / "data");
    road();
    engine::Singletons::destroyAll();  // the quit's saves too; no worker outlives the model
    EXPECT_EQ(disk.faults(), std::vector<std::string>{});
    for (const Place& place : {local, single}) expectHealed(place, "the road");
    for (const char* path : {"/pre.ab", "/bg.ab", "/s.ab", "/sb.ab"})
        EXPECT_TRUE(disk.checked().count(path)) << path << " was named by a saved list";
    const auto mainThread = std::this_thread::get_id();
    int partials = 0;
    for (const auto& c : disk.calls()) {
        if (c.path.empty() || c.path.back() != '_') continue;
        ++partials;
        EXPECT_NE(c.thread, mainThread) << c.path << " is flushed by the worker";
    }
    EXPECT_GT(partials, 0) << "the background downloader flushed its file";
}

// A flush the system refuses is a failed write: the background file whose flush is refused
// is not listed and nothing stands in its place; a refused flush of a file the main thread
// wrote leaves the lists and versions as they were saved before. The error names the step, the file and
// the reason, and the next start heals. A file system that cannot flush (EINVAL) counts as
// flushed.
TEST_F(WriteFailureTest, ARefusedFlushIsAFailedWriteAndTheNextStartHeals) {
    struct Case {
        const char* fault;
        bool background;     // the refused file is the background downloader's
        std::string file;    // the file whose flush is refused
        int error;
        std::string logged;  // the step and the file the error line names, then the reason
        const char* reason;
    };
    const Case cases[] = {
        {"the background file's flush, EIO", true, at("singleServer/sb.ab_").string(), EIO,
         "cannot flush " + at("singleServer/sb.ab_").string() + ": ", "Input/output error"},
        {"a pre-downloaded file's flush before a list, ENOSPC", false, at("muResources/pre.ab").string(), ENOSPC,
         "cannot flush " + at("muResources/pre.ab").string() + ": ", "No space left on device"},
        {"no flush at all, EINVAL", false, "", EINVAL, "", ""},
    };
    for (const Case& c : cases) {
        seedDataFolder();
        startClient();
        lines.clear();
        // A worker keeps its copy of the calls: they hold nothing of this pass by reference.
        const int error = c.error;
        FileFlush::calls().datasync = [file = c.file, error](int fd) {
            std::error_code ec;
            const auto path = fs::read_symlink("/proc/self/fd/" + std::to_string(fd), ec).string();
            return error == EINVAL || path == file ? (errno = error, -1) : ::fdatasync(fd);
        };
        road();
        FileFlush::resetCalls();
        if (c.error == EINVAL) {
            for (const Place& place : {local, single}) expectHealed(place, c.fault);
            continue;
        }
        EXPECT_TRUE(loggedBoth(c.logged, c.reason)) << c.fault << ": the error names the step, the file and why";
        for (const Place& place : {local, single}) expectVersionNotAheadOfItsList(place, c.fault);
        if (c.background) {
            EXPECT_EQ(standing(c.file.substr(0, c.file.size() - 1)), "<none>") << c.fault;
            EXPECT_EQ(savedList(single).count("/sb.ab"), 0u) << c.fault << ": not listed";
        } else {
            EXPECT_EQ(savedVersion(local), 1) << c.fault;
            EXPECT_EQ(savedList(local)["/pre.ab"], md5("P1")) << c.fault << ": the old list stands";
        }
        startClient();
        road();
        for (const Place& place : {local, single}) expectHealed(place, c.fault);
    }
}

// A durable save on the main thread flushes the files the game wrote since the last one, each
// once and by itself, then its own file: never another program's bytes. A file removed since
// needs no flush; a refused one fails the save, and it and those after it wait for the next.
TEST_F(WriteFailureTest, AMainThreadSaveFlushesOnlyTheFilesTheGameWrote) {
    seedDataFolder();
    struct Seen {
        std::thread::id thread;
        bool startOnly;
        std::string path;
    };
    std::vector<Seen> seen;
    std::string refused;
    auto pathOf = [](int fd) {
        std::error_code ec;
        return fs::read_symlink("/proc/self/fd/" + std::to_string(fd), ec).string();
    };
    FileFlush::calls() = {[&](int fd) {
                              seen.push_back({std::this_thread::get_id(), false, pathOf(fd)});
                              return pathOf(fd) == refused ? (errno = ENOSPC, -1) : ::fdatasync(fd);
                          },
                          [&](int fd) {
                              seen.push_back({std::this_thread::get_id(), true, pathOf(fd)});
                              return 0;
                          }};
    auto flushed = [&] {
        std::multiset<std::string> out;
        for (const Seen& c : seen) {
            EXPECT_EQ(c.thread, std::this_thread::get_id()) << c.path;
            if (!c.startOnly) out.insert(c.path);
        }
        seen.clear();
        return out;
    };
    auto* m = AutoUpdateManager::getInstance();
    const std::vector<uint8_t> bytes{'g'};
    const std::string a = at("muResources/a.ab").string(), b = at("muResources/b.ab").string();
    const std::string gone = at("muResources/gone.ab").string();
    const std::string version = at("muResources/resVersion.txt.writing").string();
    for (const std::string& file : {a, b, a, gone}) ASSERT_TRUE(AutoUpdateManager::saveFileToLocale(file, &bytes));
    fs::remove(gone);
    writeData("another-program.bin", std::string(1 << 20, 'o'));
    std::multiset<std::string> started;
    for (const Seen& c : seen)
        if (c.startOnly) started.insert(c.path);
    EXPECT_EQ(started, (std::multiset<std::string>{a, a, b, gone})) << "each write starts its write-back";

    m->localResVersion = 5;
    ASSERT_TRUE(m->saveLocalResVersion());
    EXPECT_EQ(flushed(), (std::multiset<std::string>{a, b, version}));
    ASSERT_TRUE(m->saveLocalResVersion());
    EXPECT_EQ(flushed(), std::multiset<std::string>{version}) << "nothing written since";

    for (const std::string& file : {a, b}) ASSERT_TRUE(AutoUpdateManager::saveFileToLocale(file, &bytes));
    seen.clear();
    refused = b;
    lines.clear();
    m->localResVersion = 6;
    EXPECT_FALSE(m->saveLocalResVersion());
    EXPECT_TRUE(loggedBoth("cannot flush " + b + ": ", "No space left on device"));
    EXPECT_EQ(savedVersion(local), 5);
    EXPECT_EQ(flushed(), (std::multiset<std::string>{a, b}));
    refused.clear();
    ASSERT_TRUE(m->saveLocalResVersion());
    EXPECT_EQ(flushed(), (std::multiset<std::string>{b, version})) << "the refused file is flushed by the next save";
    EXPECT_EQ(savedVersion(local), 6);
    FileFlush::resetCalls();
}

}  // namespace
