// File lists (text and binary forms, damaged lines, 64-bit sizes), version files and the
// names of the update flow's files.
#include "UpdateFixture.h"
#include "platform/SDKInfo.h"
#include "update/AutoUpdateDefine.h"
#include "update/AutoUpdateManager.h"
#include "update/FileListLoadParam.h"
#include "update/SceneData.h"
#include "update/ServerConfig.h"
#include "update/UnpackFileManager.h"
#include "update/VersionFile.h"

namespace {

class FileListTest : public UpdateTest {
protected:
    /// A list result holding the text (load results are not copied or moved, so the
    /// helper returns a freshly made one).
    struct TextList : FileListLoadParam {
        TextList(int32_t type, const std::string& text) : FileListLoadParam(type) { setFileListStr(text); }
    };
    static TextList listOf(int32_t type, const std::string& text) { return TextList(type, text); }
    static std::vector<std::string> paths(FileList& l) {
        l.list();
        return l.getPathList();
    }
};

TEST_F(FileListTest, EmptyTextParsesToAnEmptyList) {
    auto l = listOf(FileList::SERVER, "");
    EXPECT_TRUE(l.list().empty());
    EXPECT_EQ(l.genSaveString(), "");
    EXPECT_EQ(l.fileType, FileListLoadParam::FILE_LIST);
}

TEST_F(FileListTest, FiveFieldLinesCarrySizesOnlyOutsideLocalLists) {
    struct Case {
        int32_t type;
        std::string line;
        int64_t size;
        int16_t isModel, loadLv;
    };
    const Case cases[] = {
        {FileList::SERVER, "/ui/a.ab,m1,2048,2,1", 2048, 2, 1},
        {FileList::INLAY, "/ui/a.ab,m1,2048,2,1", 2048, 2, 1},
        {FileList::LOCAL, "/ui/a.ab,m1,2048,2,1", 0, 0, 0},
        {FileList::SERVER, "/ui/a.ab,m1,2048,2", 0, 0, 0},
        {FileList::SERVER, "/ui/a.ab,m1,6000000000,0,3", 6000000000LL, 0, 3},
    };
    for (const auto& c : cases) {
        auto l = listOf(c.type, c.line + "\n");
        auto vo = l.find("/ui/a.ab");
        ASSERT_TRUE(vo) << c.line;
        EXPECT_EQ(vo->md5(), "m1");
        EXPECT_EQ(vo->size(), c.size) << c.line;
        EXPECT_EQ(vo->isModel(), c.isModel) << c.line;
        EXPECT_EQ(vo->loadLv(), c.loadLv) << c.line;
    }
}

TEST_F(FileListTest, ByteTotalsBeyondFourGigabytesAreKept) {
    auto l = listOf(FileList::SERVER, "/a,1,3000000000,0,0\n/b,2,3000000000,2,0\n");
    EXPECT_EQ(l.totalSize(), 6000000000LL);
    // Sizes a list may carry that sum past 64 bits hold at the largest total.
    auto huge = listOf(FileList::SERVER, "/a,1,9000000000000000000,0,0\n/b,2,9000000000000000000,2,0\n");
    EXPECT_EQ(huge.totalSize(), INT64_MAX);
}

TEST_F(FileListTest, NegativeThirtyTwoBitSizesAreKept) {
    auto l = listOf(FileList::SERVER, "/a,1,-1,2,1\n/b,2,-2147483648,0,0\n/c,3,2147483647,0,0\n");
    EXPECT_EQ(paths(l), (std::vector<std::string>{"/a", "/b", "/c"}));
    EXPECT_EQ(l.badLineCount(), 0);
    EXPECT_EQ(l.find("/a")->size(), -1);
    EXPECT_EQ(l.find("/a")->isModel(), 2);
    EXPECT_EQ(l.find("/b")->size(), INT32_MIN);
}

TEST_F(FileListTest, CarriageReturnsAndEmptyLinesAreSkipped) {
    auto l = listOf(FileList::SERVER, "/a,1\r\n\r\n/b,2\r");
    EXPECT_EQ(paths(l), (std::vector<std::string>{"/a", "/b"}));
}

TEST_F(FileListTest, LocalListStartsAtItsFirstSlash) {
    for (const std::string& lead : {std::string("\xEF\xBB\xBF"), std::string("\n\n"), std::string("")}) {
        auto l = listOf(FileList::LOCAL, lead + "/a,1\n/b,2\n");
        EXPECT_EQ(paths(l), (std::vector<std::string>{"/a", "/b"}));
    }
    auto noSlash = listOf(FileList::LOCAL, "x,1\n");
    EXPECT_EQ(paths(noSlash), (std::vector<std::string>{"x"}));
}

TEST_F(FileListTest, DamagedLinesAreSkippedAndLogged) {
    auto l = listOf(FileList::SERVER,
                    "/ok1,m\n"
                    "onlyonefield\n"
                    "/bad,m,notanumber,0,0\n"
                    "/bad2,m,10,99999,0\n"
                    "/bad3,m,-3000000000,0,0\n"
                    "/../../etc/passwd,m\n"
                    "\\windows\\x,m\n"
                    "file:///etc/x,m\n"
                    "/ok2,m,7,0,0\n");
    EXPECT_EQ(paths(l), (std::vector<std::string>{"/ok1", "/ok2"}));
    EXPECT_EQ(l.badLineCount(), 7);
    EXPECT_EQ(l.firstBadLine(), "line 2 (fewer than two fields)");
    EXPECT_TRUE(logged("skipped damaged line 2"));
    EXPECT_TRUE(logged("parent folder"));
}

TEST_F(FileListTest, ManyDamagedLinesAreCountedNotAllLogged) {
    std::string text;
    for (int i = 0; i < 500; ++i) text += "junk\n";
    text += "/a,1\n";
    auto l = listOf(FileList::SERVER, text);
    EXPECT_EQ(l.list().size(), 1u);
    EXPECT_EQ(l.badLineCount(), 500);
    EXPECT_LT(lines.size(), 20u);
    EXPECT_TRUE(logged("500 damaged lines"));
}

TEST_F(FileListTest, RepeatedPathKeepsItsPlaceAndTheLastEntry) {
    auto l = listOf(FileList::SERVER, "/a,1\n/b,2\n/a,3\n");
    EXPECT_EQ(l.genSaveString(), "");  // not parsed yet
    EXPECT_EQ(paths(l), (std::vector<std::string>{"/a", "/b"}));
    EXPECT_EQ(l.genSaveString(), "/a,3\n/b,2\n");
}

TEST_F(FileListTest, AddedEntriesGoLastAndReplacedOnesKeepTheirPlace) {
    auto l = listOf(FileList::LOCAL, "/a,1\n/b,2\n");
    auto c = std::make_shared<AutoUpdateVo>();
    c->setPath("/c");
    c->setMd5(std::string("3"));
    l.setAutoUpdateVo(c);
    EXPECT_TRUE(l.bChange());
    auto a = std::make_shared<AutoUpdateVo>();
    a->setPath("/a");
    a->setMd5(std::string("9"));
    l.setAutoUpdateVo(a);
    EXPECT_EQ(l.genSaveString(), "/a,9\n/b,2\n/c,3\n");
    l.resetChange();
    l.removeAutoUpdateVo(*l.find("/b"));
    EXPECT_TRUE(l.bChange());
    EXPECT_EQ(l.genSaveString(), "/a,9\n/c,3\n");
    c->setMd5(std::string("33"));
    EXPECT_EQ(l.genSaveString(), "/a,9\n/c,33\n");
    c->setMd5(std::nullopt);
    EXPECT_EQ(l.genSaveString(), "/a,9\n/c,\n");
}

TEST_F(FileListTest, NewTextReplacesTheParsedEntriesAndDestroyDropsAll) {
    auto l = listOf(FileList::SERVER, "/a,1\n");
    EXPECT_TRUE(l.find("/a"));
    l.setFileListStr(std::optional<std::string>());
    EXPECT_TRUE(l.find("/a"));
    l.setFileListStr(std::string("/b,2\n"));
    EXPECT_TRUE(l.checkRes());
    EXPECT_FALSE(l.find("/a"));
    EXPECT_TRUE(l.find("/b"));
    l.Destroy(true);
    EXPECT_FALSE(l.checkRes());
}

TEST_F(FileListTest, BinaryFormRoundTripsAndDamagedBytesAreRefused) {
    auto l = listOf(FileList::SERVER, "/a,m1,2048,2,1\n/b/c.ab,m2,7,0,3\n");
    auto bytes = l.genSaveData();
    ASSERT_GE(bytes.size(), 4u);
    EXPECT_EQ(bytes[0], 2);
    EXPECT_EQ(bytes[4], 2);  // int16 byte count of "/a"
    auto back = FileList::readSaveData(bytes);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->size(), 2u);
    EXPECT_EQ((*back)[0]->path(), "/a");
    EXPECT_EQ((*back)[0]->size(), 2048);
    EXPECT_EQ((*back)[0]->isModel(), 2);
    EXPECT_EQ((*back)[1]->md5(), "m2");
    EXPECT_EQ((*back)[1]->loadLv(), 3);
    for (size_t cut : {size_t(0), size_t(3), bytes.size() - 1}) {
        std::vector<uint8_t> part(bytes.begin(), bytes.begin() + static_cast<long>(cut));
        EXPECT_FALSE(FileList::readSaveData(part)) << cut;
    }
    std::vector<uint8_t> huge = {0xff, 0xff, 0xff, 0x7f};
    EXPECT_FALSE(FileList::readSaveData(huge));
}

TEST_F(FileListTest, EncryptedResponsesAreNotNamedSoTextIsTakenAsItIs) {
    FileListLoadParam p(FileList::SERVER);
    std::string t = "/a,1\n";
    p._decodeRes("http://cdn/x/all_android.data", std::vector<uint8_t>(t.begin(), t.end()));
    EXPECT_TRUE(p.find("/a"));
}

TEST_F(FileListTest, VersionFilesGiveTheSameNumberFromNumbersAndTexts) {
    auto a = VersionFile::parseJson("{\"res\":1024,\"dll\":\"7\"}");
    auto b = VersionFile::parseJson("{\"res\":\"1024\",\"dll\":7}");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->res, 1024);
    EXPECT_EQ(b->res, 1024);
    EXPECT_EQ(a->dll, 7);
    EXPECT_EQ(VersionFile::parseJson("{\"res\":9000000000}")->res, 9000000000LL);
    EXPECT_FALSE(VersionFile::parseJson("{\"res\":\"12x\"}")->res);
    EXPECT_FALSE(VersionFile::parseJson("{\"res\":1.5}")->res);
    EXPECT_FALSE(VersionFile::parseJson("{}")->res);
    EXPECT_FALSE(VersionFile::parseJson("not json"));
    EXPECT_FALSE(VersionFile::parseJson("[1]"));
    EXPECT_EQ(VersionFile::parseLocal("35\n"), 35);
    EXPECT_EQ(VersionFile::parseLocal("\xEF\xBB\xBF 35 \r\n"), 35);
    EXPECT_FALSE(VersionFile::parseLocal(""));
    EXPECT_FALSE(VersionFile::parseLocal("3 5"));
    EXPECT_EQ(VersionFile::genLocal(35), "35\n");
}

TEST_F(FileListTest, UpdateFlowFileNamesAndTheirCaching) {
    SceneData::get().cdn_server = "cdn.example";
    SceneData::get().serverRootPath = "/r1";
    SDKInfo::setSDKPaltform("demo");
    SceneData::get().market = 3;
    ServerConfig::serverResRoot() = "/s1";
    const std::string app = engine::Application::streamingAssetsPath();
    EXPECT_EQ(AutoUpdateDefine::localAllFile(), "/data/user/muResources/update.data");
    EXPECT_EQ(AutoUpdateDefine::localResFile(), "/data/user/muResources/resVersion.txt");
    EXPECT_EQ(AutoUpdateDefine::localUnpackState(), "/data/user/muResources/unpackFile.txt");
    EXPECT_EQ(AutoUpdateDefine::localSingleSerAllFile(), "/data/user/singleServer/update.data");
    EXPECT_EQ(AutoUpdateDefine::serverVersionFile(), "http://cdn.example/r1/muResources/version_android.txt");
    EXPECT_EQ(AutoUpdateDefine::serverAllFile(), "http://cdn.example/r1/muResources/all_android.data");
    EXPECT_EQ(AutoUpdateDefine::webSingleSerAllFile(), "http://cdn.example//s1/muResources/all_android.data");
    EXPECT_EQ(AutoUpdateDefine::inlayFileList(), "jar:file://" + app + "!/assets/update.data");
    EXPECT_EQ(AutoUpdateDefine::serverAppFile(), "http://cdn.example/muResources/app/murel_demo_3.apk");
    EXPECT_EQ(AutoUpdateDefine::localAppFile(), "/data/user/muResources/murel_demo_3.apk");
    SceneData::get().serverRootPath = "/r2";
    EXPECT_EQ(AutoUpdateDefine::serverAllFile(), "http://cdn.example/r1/muResources/all_android.data");
    ServerConfig::serverResRoot() = "/s2";
    EXPECT_EQ(AutoUpdateDefine::webSingleSerVersionFile(), "http://cdn.example//s2/muResources/version_android.txt");
}

TEST_F(FileListTest, PackageFilesKeptUnderAnotherNameAreUsed) {
    UnpackFileManager::replaceMap() = std::map<std::string, std::string>{{"/update.data", "jar:x!/assets/u2.data"}};
    EXPECT_EQ(AutoUpdateDefine::inlayFileList(), "jar:x!/assets/u2.data");
    EXPECT_EQ(AutoUpdateDefine::inlayVersionFile(),
              "jar:file://" + engine::Application::streamingAssetsPath() + "!/assets/unPackageVersion.txt");
}

TEST_F(FileListTest, ControllerAnswersTheSharedEmptyEntryForUnlistedPaths) {
    auto* m = AutoUpdateManager::getInstance();
    AutoUpdateManager::init();
    EXPECT_EQ(m->getInlayFileVo("/a"), m->auo);
    EXPECT_EQ(m->auo->size(), -1);
    EXPECT_FALSE(m->auo->md5());
    m->setInlayFileListInfo("/a,1,5,0,0\n");
    m->setLocalFileListInfo("\xEF\xBB\xBF/a,2\n");
    EXPECT_EQ(m->getInlayFileVo("/a")->size(), 5);
    EXPECT_EQ(m->getLocalFileVo("/a")->md5(), "2");
    EXPECT_EQ(m->getLocalFileVo("/b"), m->auo);
    EXPECT_EQ(m->inlayResVersion, -1);
}

}  // namespace
