// Resource paths, urls and sources: the newest-copy decision, roots, relative paths,
// endpoints, the channel root, unsafe outside paths and the resource key.
#include <stdexcept>

#include "UpdateFixture.h"
#include "engine/Clock.h"
#include "engine/Player.h"
#include "update/AESClass.h"
#include "update/AutoUpdateManager.h"
#include "update/PhpDefineData.h"
#include "update/RC4Crypto.h"
#include "update/SceneData.h"
#include "update/ServerConfig.h"
#include "update/UnpackFileManager.h"
#include "update/UrlManager.h"

namespace {

// Fixture for tests that call UrlManager's static functions after setting the singletons those
// functions read: SceneData for hosts and flags, ServerConfig for the game server's root,
// AutoUpdateManager for lists and versions. UrlManager keeps some results once they are built, so
// the order of setting a value and first asking for a url matters throughout these tests.
class UrlManagerTest : public UpdateTest {
protected:
    // Both hosts are set before any test asks for a url, because the CDN root and the endpoints
    // keep the host they were first built with.
    void SetUp() override {
        UpdateTest::SetUp();
        SceneData::get().cdn_server = "cdn.example";
        SceneData::get().center_server = "center.example:81";
        AutoUpdateManager::init();
    }
    // Builds a one-line file list. With md5 "a" the text is "/f,a"; with an empty md5 the list
    // names "/other" instead, so it has an entry and yet does not name "/f".
    static std::shared_ptr<FileListLoadParam> list(int32_t type, const std::string& md5) {
        auto p = std::make_shared<FileListLoadParam>(type);
        p->setFileListStr(md5.empty() ? std::string("/other,x\n") : "/f," + md5 + "\n");
        return p;
    }
};

// One row of the decision: the md5 and version of each of the five places that may hold "/f". P is
// the package, L the local folder, S the local single-server folder, W the main CDN and WS the
// game server's CDN.
struct DecisionCase {
    const char* what;
    std::string P, L, S, W, WS;  // md5 of "/f" in each list; "" = not listed
    // Same order as the md5s above. The rows before the CDN's versions are known leave the last
    // three at -1.
    int64_t vP, vL, vS, vW, vWS;
    bool loaded;
    // Where the path is to be read: 0 package, 1 local folder, 2 single-server folder, 3 main CDN,
    // 4 the game server's CDN. SourceRootsAndResolution shows the url that belongs to each number.
    int32_t expected;
};

// Pins how md5s and versions combine. A matching md5 can beat a higher version: with package and
// main CDN both "w" at versions 1 and 5, the answer is 0, since fetching would bring the same
// bytes. With three different md5s at versions 1, 2 and 5 it is 3.
TEST_F(UrlManagerTest, NewestCopyDecisionTable) {
    // Rows that differ in one value mark the boundaries. With S "s", WS "ws" and vWS 3, a main
    // version of 2 gives 4 but a main version of 3 gives 3: the game server's CDN must be strictly
    // above the main one. Equal package and local copies give 0 before the CDN is loaded (versions
    // 5 and 6), yet 1 after it when the package is newest (9 against 5).
    const DecisionCase cases[] = {
        {"pre-CDN: package only", "a", "", "", "", "", 1, 1, -1, -1, -1, false, 0},
        {"pre-CDN: local only", "", "a", "", "", "", 1, 1, -1, -1, -1, false, 1},
        {"pre-CDN: nowhere", "", "", "", "", "", 1, 1, -1, -1, -1, false, 3},
        {"pre-CDN: local older than package", "a", "b", "", "", "", 5, 4, -1, -1, -1, false, 0},
        {"pre-CDN: local equals package", "a", "a", "", "", "", 5, 6, -1, -1, -1, false, 0},
        {"pre-CDN: local differs and is newer", "a", "b", "", "", "", 5, 6, -1, -1, -1, false, 1},
        {"CDN: nowhere locally", "", "", "", "w", "", 1, 1, 0, 2, 0, true, 3},
        {"CDN: single-server copy is newest", "", "", "s", "w", "s", 1, 1, 9, 2, 3, true, 2},
        {"CDN: single-server copy is newest, the game CDN lists none", "", "", "s", "w", "", 1, 1, 3, 2, 3, true, 2},
        {"CDN: single-server copy the game CDN has replaced", "", "", "s", "w", "ws", 1, 1, 3, 2, 3, true, 4},
        {"CDN: single-server copy newer by version, the game CDN lists another", "", "", "s", "w", "ws", 1, 1, 9, 2, 3,
         true, 4},
        {"CDN: single-server copy replaced, the game CDN not above the main", "", "", "s", "w", "ws", 1, 1, 3, 3, 3,
         true, 3},
        {"CDN: single-server copy older than CDN", "", "", "s", "w", "", 1, 1, 1, 2, 0, true, 3},
        {"CDN: single-server copy, game server CDN newer", "", "", "s", "w", "ws", 1, 1, 1, 2, 5, true, 4},
        {"CDN: local equals CDN, CDN version highest", "", "a", "", "a", "", 1, 2, 0, 5, 0, true, 1},
        {"CDN: local equals CDN, package holds another", "p", "a", "", "a", "", 1, 2, 0, 5, 0, true, 1},
        {"CDN: local newest and equal to CDN", "p", "a", "", "a", "", 1, 5, 0, 5, 0, true, 1},
        {"CDN: local newest but CDN differs", "p", "a", "", "w", "", 1, 5, 0, 5, 0, true, 3},
        {"CDN: package newest, local equal", "p", "p", "", "w", "", 9, 5, 0, 5, 0, true, 1},
        {"CDN: package newest, local differs", "p", "a", "", "w", "", 9, 5, 0, 5, 0, true, 0},
        {"CDN: package equals CDN", "w", "a", "", "w", "", 1, 2, 0, 5, 0, true, 0},
        {"CDN: nothing equals CDN", "p", "a", "", "w", "", 1, 2, 0, 5, 0, true, 3},
        {"single: same copy, single newest", "p", "a", "s", "w", "s", 1, 2, 8, 5, 8, true, 2},
        {"single: same copy, main newer", "p", "a", "s", "w", "s", 1, 2, 3, 5, 3, true, 3},
        {"single: same copy on the game CDN only, main newer", "p", "a", "s", "w", "s", 1, 2, 2, 5, 3, true, 4},
        {"single: local copy differs, game CDN newest", "p", "a", "s", "w", "x", 1, 2, 9, 5, 8, true, 4},
        {"single: local copy differs, main newest", "p", "a", "s", "w", "x", 1, 2, 4, 5, 3, true, 3},
        {"single: game CDN newer and differs", "p", "a", "s", "w", "x", 1, 2, 1, 5, 9, true, 4},
        {"single: game CDN newer, package copy equal to it", "w", "a", "s", "w", "w", 1, 2, 1, 5, 9, true, 0},
        {"single: nothing of the game server", "p", "a", "", "w", "", 1, 2, 3, 5, 3, true, 3},
    };
    for (const auto& c : cases) {
        // Each row starts from fresh singletons, so no list or version of the row before takes
        // part. The manager is fetched again afterwards because the old instance is gone.
        engine::Singletons::destroyAll();
        auto* m = AutoUpdateManager::getInstance();
        m->inlayFileParam = list(FileList::INLAY, c.P);
        m->localFileParam = list(FileList::LOCAL, c.L);
        m->localSingleSerFileParam = list(FileList::LOCAL, c.S);
        m->webFileParam = list(FileList::SERVER, c.W);
        m->webSingleSerFileParam = list(FileList::SERVER, c.WS);
        m->inlayResVersion = c.vP, m->localResVersion = c.vL, m->localSingleSerResVersion = c.vS;
        m->webResVersion = c.vW, m->webSingleSerResVersion = c.vWS;
        m->fileVersionLoaded = c.loaded;
        // Without this flag the answer would be 0 whatever the lists say, as the next test shows.
        m->bInitInlayAndLocalFileList = true;
        EXPECT_EQ(UrlManager::isNewestFileInInlay("/f"), c.expected) << c.what;
    }
}

// The same unlisted path turns from 0 to 3 by the flag alone: until the lists are read the package
// is assumed, afterwards a path found nowhere is fetched from the main CDN.
TEST_F(UrlManagerTest, BeforeTheListsAreReadEveryPathIsInThePackage) {
    EXPECT_EQ(UrlManager::isNewestFileInInlay("/anything"), 0);
    AutoUpdateManager::getInstance()->bInitInlayAndLocalFileList = true;
    EXPECT_EQ(UrlManager::isNewestFileInInlay("/anything"), 3);
}

TEST_F(UrlManagerTest, ReviewServerReadsThePackageCopy) {
    auto* m = AutoUpdateManager::getInstance();
    m->inlayFileParam = list(FileList::INLAY, "a");
    m->webFileParam = list(FileList::SERVER, "b");
    m->fileVersionLoaded = m->bInitInlayAndLocalFileList = true;
    // The CDN lists another md5 and has version 9, which speaks for a download; the flag set next
    // must outweigh both.
    m->webResVersion = 9;
    PhpDefineData::bTishenServer() = true;
    EXPECT_EQ(UrlManager::isNewestFileInInlay("/f"), 0);
}

// No list names "/f", so versions and roots decide. The game server's CDN is at 5 against 2 for
// the main one and has a root of its own, which gives 4.
TEST_F(UrlManagerTest, PathOnlyOnTheGameServersCdnGoesThere) {
    auto* m = AutoUpdateManager::getInstance();
    m->fileVersionLoaded = m->bInitInlayAndLocalFileList = true;
    m->webResVersion = 2, m->webSingleSerResVersion = 5;
    ServerConfig::serverResRoot() = "/s1";
    UrlManager::setServerRootPath(std::string("/r1"));
    EXPECT_EQ(UrlManager::isNewestFileInInlay("/f"), 4);
    // Now both roots are "/s1", so the two CDN sources are the same folder and the answer falls
    // back to 3 although the versions have not changed.
    UrlManager::setServerRootPath(std::string("/s1"));
    EXPECT_EQ(UrlManager::isNewestFileInInlay("/f"), 3);
}

// Ties each source number to the root it is read from, then checks the mini package redirect and
// the two local roots.
TEST_F(UrlManagerTest, SourceRootsAndResolution) {
    UrlManager::setServerRootPath(std::string("/r1"));
    ServerConfig::serverResRoot() = "/s1";
    // Taken from the engine rather than written out, so the expected package urls follow whatever
    // path the base fixture has set.
    const std::string app = engine::Application::streamingAssetsPath();
    struct Case {
        int32_t type;
        std::string url;
        int32_t typeOut;
    };
    // Types 3 and 4 share host and folder and differ in the root between them, "/r1" or "/s1".
    // Type 7 resolves to the same local file as type 1 but must come back as 7, so a caller can
    // still tell them apart.
    const Case cases[] = {
        {0, "jar:file://" + app + "!/assets/muResources/ui/x.ab", 0},
        {1, "file:///data/user/muResources/ui/x.ab", 1},
        {2, "file:///data/user/singleServer/ui/x.ab", 2},
        {3, "http://cdn.example/r1/muResources/ui/x.ab", 3},
        {4, "http://cdn.example/s1/muResources/ui/x.ab", 4},
        {7, "file:///data/user/muResources/ui/x.ab", 7},
    };
    for (const auto& c : cases) {
        auto u = UrlManager::getResByType("/ui/x.ab", c.type);
        EXPECT_EQ(u.rsUrl, c.url) << c.type;
        EXPECT_EQ(u.type, c.typeOut);
        EXPECT_EQ(u.basePath, "/ui/x.ab");
    }
    // For a mini package a request for the package copy (0) is turned into a main CDN request, and
    // the returned type changes to 3 along with the url.
    SceneData::get().isMiniPackage = true;
    auto mini = UrlManager::getResByType("/ui/x.ab", 0);
    EXPECT_EQ(mini.type, 3);
    EXPECT_EQ(mini.rsUrl, "http://cdn.example/r1/muResources/ui/x.ab");
    // Cleared again so that the root checks below run as for a full package.
    SceneData::get().isMiniPackage = false;
    EXPECT_EQ(UrlManager::GetRealResourcesRootPath("", true).rsUrl, "jar:file://" + app + "!/assets/muResources");
    EXPECT_EQ(UrlManager::GetRealResourcesRootPath("", false).rsUrl, "file:///data/user/muResources");
    EXPECT_EQ(UrlManager::GetRealResourcesRootPath("", false).type, 1);
}

// Follows the CDN root through its two states, before and after a server root is known, and shows
// which results are kept and which are rebuilt.
TEST_F(UrlManagerTest, CdnRootsAndTheirCaches) {
    EXPECT_FALSE(UrlManager::bInitRootPath());
    EXPECT_EQ(UrlManager::getUrl(), "http://cdn.example/muResources");
    // Setting the root after getUrl has already answered must replace the earlier result; a stale
    // one would leave out "/r2".
    UrlManager::setServerRootPath(std::string("/r2"));
    EXPECT_TRUE(UrlManager::bInitRootPath());
    EXPECT_EQ(UrlManager::getUrl(), "http://cdn.example/r2/muResources");
    EXPECT_TRUE(logged("serverResourcesPath = http://cdn.example/r2/muResources serverRootPath = /r2"));
    // This url leaves out "/r2" even though the root is set, while GetServerFilePath below
    // includes it.
    EXPECT_EQ(UrlManager::GetServerRootFilePath("/res_path.txt"), "http://cdn.example/muResources/res_path.txt");
    EXPECT_EQ(UrlManager::GetServerFilePath("/a"), "http://cdn.example/r2/muResources/a");
    // The changed host must not show up in getRootUrl, which keeps the value built earlier.
    SceneData::get().cdn_server = "moved";
    EXPECT_EQ(UrlManager::getRootUrl(), "http://cdn.example/muResources");
    EXPECT_EQ(UrlManager::ResourcesRootPath(), "/data/user/muResources");
    EXPECT_EQ(UrlManager::getSingleSerRootPath("/x"), "/data/user/singleServer/x");
    EXPECT_EQ(UrlManager::GetInlayFilePath("gameInfo.os"),
              "jar:file://" + engine::Application::streamingAssetsPath() + "!/assets/gameInfo.os");
}

TEST_F(UrlManagerTest, EndpointsAreBuiltOnceFromTheCenterServer) {
    EXPECT_EQ(UrlManager::prefixRequestReportUrl(), "http://center.example:81/connector/client");
    EXPECT_EQ(UrlManager::prefixRequestLoginStr(), "http://center.example:81/single/login");
    EXPECT_EQ(UrlManager::prefixRequestCenterStr(), "http://center.example:81/qeld/center/single.php");
    // The report url was built before this change and keeps the old host. The servers url is first
    // asked for afterwards, so it takes "other": each endpoint is fixed at its own first use, not
    // all together.
    SceneData::get().center_server = "other";
    EXPECT_EQ(UrlManager::prefixRequestReportUrl(), "http://center.example:81/connector/client");
    EXPECT_EQ(UrlManager::prefixRequestServersStr(), "http://other/single/servers");
    EXPECT_EQ(UrlManager::getNewTime().substr(0, 1), "?");
    EXPECT_EQ(UrlManager::versionTimestamp().substr(0, 3), "?a=");
}

// The stamps count ticks of 100 nanoseconds, so 1700000000.5 seconds after the Unix epoch adds
// 17000000005000000 to the epoch's tick count.
TEST_F(UrlManagerTest, UrlStampsReadTheCalendarOfTheInjectedClock) {
    constexpr int64_t kTicksAtUnixEpoch = 621355968000000000LL;
    engine::ManualClock clock;
    clock.setUnixTime(1700000000.5);
    engine::Player player(clock);
    engine::Singletons::destroyAll();  // the version stamp is taken when the url state is made
    EXPECT_EQ(UrlManager::versionTimestamp(), "?a=" + std::to_string(kTicksAtUnixEpoch + 17000000005000000LL));
    // getNewTime reads the clock when called: 0.5 plus 0.25 seconds gives the fraction .75, hence
    // the ending 7500000. Both fractions are exact in binary, so comparing the strings is
    // reliable.
    clock.advance(0.25);
    EXPECT_EQ(UrlManager::getNewTime(), "?" + std::to_string(kTicksAtUnixEpoch + 17000000007500000LL));
}

TEST_F(UrlManagerTest, RelativePathsOfTheResourceKinds) {
    EXPECT_EQ(UrlManager::fixFileSuffix(std::string()), "");
    // The suffix is appended without looking for one already there, so callers pass names without
    // it. Empty and absent names stay as they are instead of becoming ".ab".
    EXPECT_EQ(UrlManager::fixFileSuffix(std::string("/a.ab")), "/a.ab.ab");
    EXPECT_EQ(UrlManager::fixFileSuffix(std::optional<std::string>()), std::nullopt);
    EXPECT_EQ(UrlManager::GetAudioPath("bgm_denglu"), "/audio/bgm_denglu.ab");
    EXPECT_EQ(UrlManager::GetImagesPath("loading/bg.jpg"), "/images/loading/bg.jpg");
    EXPECT_EQ(UrlManager::ModelPath("hero01", "/model"), "/model/hero01.ab");
    EXPECT_EQ(UrlManager::getLuaPath("main"), "/lua/main.ab");
    EXPECT_EQ(UrlManager::GetConfigPath("lang"), "/configs/lang.ab");
    // The unpack flags change the suffix and not the folder: Lua files then end in ".data" and
    // configs in ".lua".
    SceneData::get().isLuaUnPack = true;
    SceneData::get().isConfigUnPack = true;
    EXPECT_EQ(UrlManager::getLuaPath("main"), "/lua/main.data");
    EXPECT_EQ(UrlManager::GetConfigPath("lang"), "/configs/lang.lua");
}

TEST_F(UrlManagerTest, OutsidePathsThatLeaveTheRootAreRefusedAndLogged) {
    // Two dots are refused as a whole path segment, not inside a name, so "/a..b/c" passes. A
    // single dot segment and a path without a leading slash pass too.
    for (const char* ok : {"/ui/a.ab", "a/b", "/a..b/c", "/./x"}) EXPECT_TRUE(UrlManager::isSafeResPath(ok)) << ok;
    // "/a/.." is refused although it would stay inside the root: any ".." segment counts, without
    // working out where the path ends. Backslashes, drive letters, schemes, a leading "//" and "~"
    // are refused as well.
    for (const char* bad : {"", "/../x", "..", "/a/..", "a/../../b", "\\a", "/a\\b", "C:/x", "file:///etc", "//host/x",
                            "~/x"})
        EXPECT_FALSE(UrlManager::isSafeResPath(bad)) << bad;
    EXPECT_TRUE(logged("refused resource path"));
    // The path builders answer a refused name with an empty string rather than an exception, so a
    // caller has to expect an empty path.
    EXPECT_EQ(UrlManager::GetAudioPath("../../secret"), "");
    EXPECT_EQ(UrlManager::GetImagesPath("..\\x"), "");
    EXPECT_EQ(UrlManager::getLuaPath("../x"), "");
    EXPECT_EQ(UrlManager::getResByType("/../etc/passwd", 1).rsUrl, "");
}

TEST_F(UrlManagerTest, ChannelRootFromTheResourcePathFile) {
    SceneData::get()._channelID = "12";
    struct Case {
        const char* what;
        std::string subSign;
        std::string text;
        // nullopt means the root stays unset, which differs from a root set to an empty string.
        std::optional<std::string> root;
    };
    // Each line of the text is an id and a folder. While a sub-package sign is sought, a channel
    // line serves as a fallback and the scan goes on: "12,b" then "12_x_1,s" gives "/s", but
    // "12,b" then "12,c" gives "/c" because the sign never appears.
    const Case cases[] = {
        {"channel line", "", "11,a\n12,b\n13,c\n", "/b"},
        {"sub-package sign wins wherever it stands", "12_x_1", "12_x_1,s\n12,b\n", "/s"},
        {"sub-package sign after the channel line", "12_x_1", "12,b\n12_x_1,s\n", "/s"},
        {"later channel line replaces while a sign is sought", "12_x_1", "12,b\n12,c\n", "/c"},
        {"folder 0 is ignored", "", "12,0\n12,d\n", "/d"},
        {"short and empty lines are skipped", "", "\n12\n\n12,e,extra\n", "/e"},
        {"carriage returns are not part of the folder", "", "12,f\r\n", "/f"},
        {"no line for the channel", "", "11,a\n", std::nullopt},
        {"folder leaving the root is refused", "", "12,..\n", std::nullopt},
    };
    for (const auto& c : cases) {
        // Drops the root found by the row before; otherwise the rows that expect none would see
        // it. The channel id has to be set again afterwards.
        engine::Singletons::destroyAll();
        SceneData::get()._channelID = "12";
        SceneData::get().subPackageSign = c.subSign;
        UrlManager::initResPath(c.text);
        EXPECT_EQ(SceneData::get().serverRootPath, c.root) << c.what;
    }
    engine::Singletons::destroyAll();
    UrlManager::initResPath("");
    EXPECT_FALSE(SceneData::get().serverRootPath);
}

// The key text is a type number, a colon and the key. Walks through no key, RC4 (1), AES (2), an
// unknown type, malformed texts and clearing, in an order where each step starts from the state
// the last one left.
TEST_F(UrlManagerTest, ResourceKeySelectsTheDecryption) {
    std::vector<uint8_t> plain(100);
    for (size_t i = 0; i < plain.size(); ++i) plain[i] = static_cast<uint8_t>(i);
    // With no key set the bytes come back unchanged.
    EXPECT_EQ(*UrlManager::ResDecryptEx(plain, "/a"), plain);

    UrlManager::setResKey("1:rc4-key");
    EXPECT_TRUE(UrlManager::isEncrypt());
    auto rc4 = *RC4Crypto::RC4().EncryptEx(plain, "rc4-key");
    EXPECT_EQ(*UrlManager::ResDecryptEx(rc4, "/a"), plain);
    EXPECT_EQ(*UrlManager::ResEncryptEx(plain), rc4);

    UrlManager::setResKey("2:0123456789abcdef");
    auto aes = *AESClass::AesEncrypt(std::span<const uint8_t>(plain), "0123456789abcdef", CipherMode::ECB,
                                     PaddingMode::PKCS7);
    EXPECT_EQ(*UrlManager::ResDecryptEx(aes, "/a"), plain);
    // 100 bytes are not a whole number of 16-byte AES blocks, so the decryption fails and the
    // result is an empty optional, not the input.
    EXPECT_FALSE(UrlManager::ResDecryptEx(plain, "/a"));

    UrlManager::setResKey("7:whatever");
    // An unknown type hands the data through untouched instead of failing.
    EXPECT_EQ(*UrlManager::ResDecryptEx(aes, "/a"), aes);
    // A text without a colon is ignored and the previous setting stays, which is why the type is
    // still 7. An empty text, below, does clear it.
    UrlManager::setResKey("nocolon");
    EXPECT_EQ(UrlManager::encryptType(), 7);
    UrlManager::setResKey("");
    EXPECT_FALSE(UrlManager::isEncrypt());
    EXPECT_EQ(*UrlManager::ResDecryptEx(aes, "/a"), aes);
    // The part before the colon must be a number; the exception reaches the caller.
    EXPECT_THROW(UrlManager::setResKey("x:y"), std::invalid_argument);
    // Setting a key and failing to decrypt with it must not put the key in the log.
    EXPECT_FALSE(logged("0123456789abcdef"));
}

// Type 3 is RC4 followed by cutting out filler bytes, whose length and position come from a record
// kept per path. A path without a record gets the RC4 step alone.
TEST_F(UrlManagerTest, TypeThreeRemovesTheFillerBytes) {
    std::vector<uint8_t> plain(100);
    for (size_t i = 0; i < plain.size(); ++i) plain[i] = static_cast<uint8_t>(i);
    UrlManager::setResKey("3:rc4-key");
    auto enc = *RC4Crypto::RC4().EncryptEx(plain, "rc4-key");
    EXPECT_EQ(*UrlManager::ResDecryptEx(enc, "/p"), plain);
    // Length 4 at position 10, counted from 1: the bytes at indexes 9 to 12 go. Of 100 bytes 96
    // remain, index 8 still holds 8 and index 9 now holds 13.
    UnpackFileManager::decryptStructs()["/p"] = std::make_shared<FileDecryptStruct>(FileDecryptStruct{"p", 4, 10});
    auto out = *UrlManager::ResDecryptEx(enc, "/p");
    ASSERT_EQ(out.size(), 96u);
    EXPECT_EQ(out[8], 8);
    EXPECT_EQ(out[9], 13);
    EXPECT_EQ(out.back(), 99);
    // Four bytes from position 98 would end at 101, past the 100 in the file, so nothing is cut
    // and the refusal is logged.
    UnpackFileManager::decryptStructs()["/q"] = std::make_shared<FileDecryptStruct>(FileDecryptStruct{"q", 4, 98});
    EXPECT_EQ(UrlManager::ResDecryptEx(enc, "/q")->size(), 100u);
    EXPECT_TRUE(logged("filler record outside the file"));
}

// Numbers too large for 32 bits must be refused, not wrapped into a plausible record. The negative
// one counts too: -4294967295 plus 2^32 is 1.
TEST_F(UrlManagerTest, FillerNumbersPastTheirRangeKeepTheFileWhole) {
    std::vector<uint8_t> plain(100);
    for (size_t i = 0; i < plain.size(); ++i) plain[i] = static_cast<uint8_t>(i);
    UrlManager::setResKey("3:rc4-key");
    auto enc = *RC4Crypto::RC4().EncryptEx(plain, "rc4-key");
    // 2^32 + 1 and 2^32 + 10 would wrap to a length of 1 and a position of 10.
    for (const std::string record : {"p.bin,4294967297,10", "p.bin,4,4294967306", "p.bin,-4294967295,10"}) {
        // Emptied for each record, so the log check at the end cannot be met by a message from the
        // one before.
        lines.clear();
        UnpackFileManager::initUnPInfo(std::optional<std::string>(R"({"noChange":{"/p":")" + record + R"("}})"));
        // The record itself is still kept for the path; what its bad numbers prevent is the
        // cutting, so the file comes out decrypted and whole.
        ASSERT_TRUE(UnpackFileManager::getInlayFileDecryptStruct("/p")) << record;
        EXPECT_EQ(UrlManager::ResDecryptEx(enc, "/p"), plain) << record;
        EXPECT_TRUE(logged("filler record out of range")) << record;
    }
}

// Without a key the text passes through unchanged. With one it is encrypted, written as Base64 and
// then as hex of those characters, two digits for each, so four Base64 characters fill the eight
// digits compared here.
TEST_F(UrlManagerTest, ResourceTextCipherIsHexOfTripleDes) {
    EXPECT_EQ(UrlManager::ResEncrypt("hello"), "hello");
    UrlManager::setResKey("1:resource-key");
    std::string enc = UrlManager::ResEncrypt("The quick brown fox jumps over the lazy dog");
    EXPECT_EQ(enc.substr(0, 8), "4379516F");  // hex of "CyQo", the start of the Base64 text
    EXPECT_EQ(UrlManager::ResDecrypt(enc), "The quick brown fox jumps over the lazy dog");
}

}  // namespace
