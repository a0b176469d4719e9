// First-run unpacking: the description's replacement map, filler records and packs; the
// packs written into the local folder; "FILE_PACK_INIT" once; the marker only when every
// pack unpacked.
#include <nlohmann/json.hpp>

#include "WebFixture.h"
#include "core/MsgUtil.h"
#include "resources/LoadManager.h"
#include "tools/mkbundle/BundleBuilder.h"
#include "update/AutoUpdateDefine.h"
#include "update/UnpackFileManager.h"
#include "update/UrlManager.h"

namespace {

namespace fs = std::filesystem;
using U = UnpackFileManager;

// Small zip packs are placed in the app folder, described by JSON and unpacked into the local
// folder. initUnPInfo takes the description, unpackToLocal starts the work, the frames driven by
// run() carry it through, and "FILE_PACK_INIT" reports its end. unpackEnd comes last: it writes
// the marker that keeps a later description from unpacking again, unless a pack failed.
// UnpackFileManager holds its state statically, so each new description replaces the answers of
// the one before.
class UnpackTest : public WebTest {
protected:
    void SetUp() override {
        WebTest::SetUp();
        MsgUtil::addEventListener("FILE_PACK_INIT", funcDelegate([this](const std::any&) { ++packInits; }));
    }
    static std::vector<uint8_t> bytes(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }
    // The ASSERT leaves only this helper when zipping fails; the calling test goes on and then
    // finds no pack.
    void pack(const std::string& name, const BundleBuilder::Entries& entries) {
        std::vector<uint8_t> zip;
        std::string error;
        ASSERT_TRUE(BundleBuilder::zip(entries, zip, error)) << error;
        std::ofstream(root / "app" / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(zip.data()), static_cast<std::streamsize>(zip.size()));
    }
    // Each turn waits briefly for web activity, moves the test clock by 0.02 s and gives both the
    // frame and the LoadManager a step. The limit is 500 turns, or 10 s on the test clock. A
    // condition that is never true runs all of them.
    bool run(const std::function<bool()>& done) {
        for (int i = 0; i < 500 && !done(); ++i) {
            engine::WebRequests::waitForActivity(2);
            clock.advance(0.02);
            frame();
            LoadManager::getInstance()->OnFrame(0);
        }
        return done();
    }
    fs::path local(const std::string& p) { return root / "data" / ("muResources" + p); }
    int packInits = 0;
};

TEST_F(UnpackTest, DescriptionMapsCopiesRecordsFillersAndCollectsPacks) {
    EXPECT_EQ(U::getInlayFilePath("/a.ab").value_or("null"), "") << "before any description";
    U::initUnPInfo(std::string(R"({"noChange":{"/a.ab":"x1.bin","/b.ab":"x2.bin,4,9","/../c":"x3"},
        "unP":{"/cfg/one.txt":"pack1.zip","/cfg/two.txt":"pack1.zip","/img/p.png":"pack2.zip,2,5"}})"));
    EXPECT_EQ(U::getInlayFilePath("/a.ab").value_or("null"), UrlManager::GetInlayFilePath("x1.bin"));
    EXPECT_FALSE(U::getInlayFilePath("/zz").has_value());
    EXPECT_FALSE(U::getInlayFilePath("/../c").has_value()) << "unsafe paths are refused";
    EXPECT_EQ(U::getInlayFileDecryptStruct("/a.ab"), nullptr);
    // "x2.bin,4,9" splits into the file name, insertLen 4 and insertIdx 9. An entry without
    // numbers, like /a.ab, has no record.
    auto rec = U::getInlayFileDecryptStruct("/b.ab");
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->filePath, "x2.bin");
    EXPECT_EQ(rec->insertLen, 4);
    EXPECT_EQ(rec->insertIdx, 9);
    EXPECT_TRUE(U::bNeedUnP());
    // The record of a pack is found under the pack's full inlay path, while the one for /b.ab is
    // found under its mapped name.
    EXPECT_TRUE(U::getInlayFileDecryptStruct(UrlManager::GetInlayFilePath("pack2.zip")));

    U::initUnPInfo(std::string(R"({"noChange":{}})"));
    EXPECT_FALSE(U::bNeedUnP()) << "no unP";
    writeData("muResources/unpackFile.txt", "1\n");
    U::initUnPInfo(std::string(R"({"unP":{"/x.txt":"pack1.zip"}})"));
    EXPECT_FALSE(U::bNeedUnP()) << "the marker says done";
    U::initUnPInfo(std::string("[1,2]"));
    U::initUnPInfo(std::string("{broken"));
    EXPECT_TRUE(logged("no JSON object"));
}

TEST_F(UnpackTest, PacksAreWrittenIntoTheLocalFolderAndTheMarkerFollows) {
    // Entries are matched by file name: sub/p.png in the second pack lands at /img/p.png, and
    // stray.txt has no mapping and is left out.
    pack("pack1.zip", {{"one.txt", bytes("ONE")}, {"two.txt", bytes("TWO")}, {"stray.txt", bytes("S")}});
    pack("pack2.zip", {{"sub/p.png", bytes("PNG")}});
    U::initUnPInfo(std::string(
        R"({"unP":{"/cfg/one.txt":"pack1.zip","/cfg/two.txt":"pack1.zip","/img/p.png":"pack2.zip"}})"));
    U::unpackToLocal();
    ASSERT_TRUE(run([&] { return packInits > 0; }));
    // The full 500 further turns give a second "FILE_PACK_INIT" time to show up before the count
    // is checked.
    run([] { return false; });
    EXPECT_EQ(packInits, 1);
    EXPECT_EQ(readFile(local("/cfg/one.txt")), "ONE");
    EXPECT_EQ(readFile(local("/cfg/two.txt")), "TWO");
    EXPECT_EQ(readFile(local("/img/p.png")), "PNG");
    EXPECT_FALSE(fs::exists(local("/stray.txt"))) << "only mapped entries are written";
    ASSERT_TRUE(U::replaceFileList());
    EXPECT_EQ(U::replaceFileList()->size(), 3u);
    // The marker is written here and not when the packs finish. The list of replaced files is
    // dropped in the same call, so it has to be read before.
    U::unpackEnd();
    EXPECT_EQ(readFile(AutoUpdateDefine::localUnpackState()), "1\n");
    EXPECT_FALSE(U::replaceFileList());
}

TEST_F(UnpackTest, DamagedOrMissingPacksAreCountedAndLeaveNoMarker) {
    std::ofstream(root / "app" / "bad.zip") << "not a zip";
    U::initUnPInfo(std::string(R"({"unP":{"/a.txt":"bad.zip","/b.txt":"missing.zip"}})"));
    U::unpackToLocal();
    // The event is posted even when every pack fails, so a start waiting for it goes on.
    ASSERT_TRUE(run([&] { return packInits > 0; }));
    run([] { return false; });
    EXPECT_EQ(packInits, 1);
    EXPECT_EQ(U::failedPacks(), 2);
    U::unpackEnd();
    EXPECT_FALSE(fs::exists(AutoUpdateDefine::localUnpackState()));
    EXPECT_TRUE(logged("the next start unpacks again"));
}

TEST_F(UnpackTest, NothingToUnpackPostsAtOnce) {
    // No frame is run: the event has to be posted inside this call.
    U::unpackToLocal();
    EXPECT_EQ(packInits, 1);
}

}  // namespace
