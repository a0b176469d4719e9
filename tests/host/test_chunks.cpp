// The chunk store, chunk names, `require` through the store and script packs in their
// three forms.
#include <zip.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "HostFixture.h"
#include "engine/Application.h"
#include "engine/AssetBundle.h"
#include "script/LuaPackLoadParam.h"
#include "tools/mkbundle/BundleBuilder.h"
#include "update/MyEncDec.h"

namespace {

using ChunkTest = HostFixture;

// The cut at the first dot runs over the whole path before the folder is dropped, which is why
// "ui.old/main.lua" comes out as "ui": the dot in the folder name ends the string before the slash
// is reached. A backslash does not count as a folder separator, so it stays in the name.
TEST_F(ChunkTest, ChunkNamesCutAtTheFirstDotThenKeepTheLastPathPart) {
    struct Case {
        const char* in;
        const char* out;
    };
    for (const Case& c : {Case{"ui/main.lua", "main"}, Case{"main", "main"}, Case{"ui.old/main.lua", "ui"},
                          Case{"x.y.lua", "x"}, Case{"dir/sub/file", "file"}, Case{"a\\b.lua", "a\\b"}})
        EXPECT_EQ(LuaManager::getLuaName(c.in), c.out) << c.in;
}

TEST_F(ChunkTest, RequestNamesTurnDotsIntoFolders) {
    EXPECT_EQ(LuaManager::chunkNameOfRequest("ui.main"), "main");
    EXPECT_EQ(LuaManager::chunkNameOfRequest("socket.http"), "http");
    // A trailing ".lua" is taken as an extension here. If its dot became a folder separator like
    // the one in "ui.main", the last path part, and so the answer, would be "lua".
    EXPECT_EQ(LuaManager::chunkNameOfRequest("util.lua"), "util");
}

TEST_F(ChunkTest, EachChunkIsServedOnceExceptTheStartUpChunk) {
    host->onDecompress("ui/util.lua", "return 1");
    host->onDecompress(luabind::LuaState::START_CHUNK_NAME, "x = 1");
    EXPECT_EQ(host->getLuaBuffer("util"), std::optional<std::string>("return 1"));
    // Reading takes the chunk out of the store, so the second request finds nothing. The pack
    // tests below use the same effect to tell whether a chunk was stored again.
    EXPECT_EQ(host->getLuaBuffer("util"), std::nullopt);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(host->getLuaBuffer(luabind::LuaState::START_CHUNK_NAME), std::optional<std::string>("x = 1"));
}

TEST_F(ChunkTest, SameBaseNameInTwoFoldersSharesOneSlotTheLaterWins) {
    host->onDecompress("a/util.lua", "return 'a'");
    host->onDecompress("b/util.lua", "return 'b'");
    // Entries are keyed by the shortened name. Both paths reduce to "util", so the second call
    // overwrites the first entry and the folder no longer tells them apart.
    EXPECT_EQ(host->luaDic.size(), 1u);
    EXPECT_EQ(host->getLuaBuffer("util"), std::optional<std::string>("return 'b'"));
}

TEST_F(ChunkTest, RequireReadsOnlyTheChunkStore) {
    host->onDecompress("ui/helper.lua", "return { answer = 42 }");
    buildAndBind("function addLuaWindow() end");
    defineResultGetter();
    // The request "ui.helper" is reduced to "helper", the key under which onDecompress filed
    // "ui/helper.lua". The naming rules for requests and for stored files have to agree, or
    // require would miss the chunk.
    EXPECT_EQ(eval<int>("require('ui.helper').answer"), 42);
    // A name the store does not hold fails, even when such a file exists on disk.
    std::ofstream("ondisk.lua") << "return 1";
    // pcall turns the failed require into a value, and ok is left global so that the later eval
    // can read it. The temporary ofstream above is closed at the end of its statement, so the file
    // is already complete on disk.
    run("ok, err = pcall(require, 'ondisk')");
    EXPECT_FALSE(eval<bool>("ok"));
    EXPECT_FALSE(eval<bool>("loadfile('ondisk.lua') ~= nil"));
    std::filesystem::remove("ondisk.lua");
}

// Builds an archive with libzip and returns its bytes. zip_open works on a path, hence the detour
// through a temporary file; the process id in its name keeps test processes that run side by side
// from overwriting each other's archive.
std::vector<uint8_t> makeZip(const std::vector<std::pair<std::string, std::string>>& entries) {
    auto path = std::filesystem::temp_directory_path() / ("host_pack_" + std::to_string(::getpid()) + ".zip");
    std::filesystem::remove(path);
    int err = 0;
    zip_t* za = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    std::vector<std::string> keep;
    // libzip gets pointers into these strings and reads them no earlier than zip_close. Growing
    // the vector would move the strings, and short ones such as "A" commonly hold their bytes
    // inside the string object, so a reallocation would leave dangling pointers.
    keep.reserve(entries.size());
    for (const auto& [name, body] : entries) {
        keep.push_back(body);
        // The final 0 tells libzip not to free the buffer, which stays owned by keep.
        zip_source_t* s = zip_source_buffer(za, keep.back().data(), keep.back().size(), 0);
        zip_file_add(za, name.c_str(), s, ZIP_FL_OVERWRITE);
    }
    // The archive is written at this point, so it has to come before the file is read back and
    // while keep is still alive.
    zip_close(za);
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses around the first iterator stop the line from being parsed as a
    // function declaration.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(path);
    return bytes;
}

TEST_F(ChunkTest, ZipPackUnpacksEveryFileOnceUnderItsChunkName) {
    auto pack = std::make_shared<LuaPackLoadParam>();
    pack->url = "/lua/main.data";
    pack->initByBytes(makeZip({{"ui/a.lua", "A"}, {"b.lua", "B"}, {"x/a.lua", "A2"}}));
    ASSERT_TRUE(pack->checkRes());
    EXPECT_EQ(pack->rtype, LuaPackLoadParam::KIND_ZIP);
    host->decompress("main", pack);
    EXPECT_TRUE(host->checkLoadCompleted("main"));
    // "ui/a.lua" and "x/a.lua" share the chunk name "a", and the entry added later wins, giving
    // "A2".
    EXPECT_EQ(host->getLuaBuffer("a"), std::optional<std::string>("A2"));
    EXPECT_EQ(host->getLuaBuffer("b"), std::optional<std::string>("B"));
    // A second unpacking of the same pack changes nothing.
    host->decompress("main", pack);
    // The read above already consumed "b", so an empty answer shows that the repeated decompress
    // did not fill the store again.
    EXPECT_EQ(host->getLuaBuffer("b"), std::nullopt);
}

TEST_F(ChunkTest, DamagedZipIsADecodeErrorNotAPartialPack) {
    auto bytes = makeZip({{"a.lua", std::string(5000, 'x')}});
    // A zip archive ends with the record from which readers locate its directory. Dropping the
    // second half removes that record, so the archive cannot be opened even though its first bytes
    // are intact.
    bytes.resize(bytes.size() / 2);
    auto pack = std::make_shared<LuaPackLoadParam>();
    pack->url = "/lua/main.data";
    pack->initByBytes(bytes);
    EXPECT_FALSE(pack->checkRes());
    EXPECT_FALSE(pack->decodeError().empty());
    EXPECT_TRUE(pack->zipDic().empty());
}

// A scrambled bundle pack opens and loads its assets over later polls, as bundle results do;
// a damaged one ends in a decode error and is not usable.
TEST_F(ChunkTest, BundlePackOpensAndLoadsItsAssetsOverLaterPolls) {
    engine::Application::setStreamingAssetsPath(RPG_DEMO_APP_PACKAGE);  // the scrambler's key setting
    auto bytes = [](const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); };
    std::vector<uint8_t> zipped;
    std::string error;
    ASSERT_TRUE(BundleBuilder::zip({{"manifest.json", bytes(R"({"name":"main","assets":[
                                        {"name":"ui/a.lua","kind":"TextAsset","file":"a.lua"},
                                        {"name":"b.lua","kind":"TextAsset","file":"b.lua"}]})")},
                                    {"a.lua", bytes("A")},
                                    {"b.lua", bytes("B")}},
                                   zipped, error))
        << error;
    engine::AssetBundle::setOpenFrames(2);
    engine::AssetBundle::setLoadFrames(2);
    struct Case {
        const char* what;
        std::vector<uint8_t> plain;
        // The damaged case is scrambled properly and only its content is no bundle. It therefore
        // passes as KIND_BUNDLE and fails later, when the content is opened.
        bool usable;
    } cases[] = {{"bundle", zipped, true}, {"damaged", bytes("not a bundle at all"), false}};
    for (auto& c : cases) {
        auto scrambled = MyEncDec::EncEx(c.plain, std::nullopt);
        ASSERT_TRUE(scrambled) << c.what;
        auto pack = std::make_shared<LuaPackLoadParam>();
        pack->url = "/lua/main.ab";
        pack->initByBytes(*scrambled);
        EXPECT_EQ(pack->rtype, LuaPackLoadParam::KIND_BUNDLE) << c.what;
        int polls = 0;
        // Opening and loading advance as frames run, so the loop drives the player itself. The
        // limit of 50 turns a pack that never finishes into a failed isDone check instead of a
        // hang.
        while (!pack->isDone() && polls < 50) {
            player->runFrame();
            ++polls;
        }
        EXPECT_TRUE(pack->isDone()) << c.what;
        // Opening and loading are set to 2 frames apiece, so a minimum of 3 polls cannot be met by
        // one of the two phases alone. The damaged bundle never gets to loading and needs just 1.
        EXPECT_GE(polls, c.usable ? 3 : 1) << c.what << ": opening and loading take frames";
        EXPECT_EQ(pack->checkRes(), c.usable) << c.what;
        EXPECT_EQ(pack->decodeError().empty(), c.usable) << c.what << ": " << pack->decodeError();
        if (!c.usable) continue;
        ASSERT_EQ(pack->objects().size(), 2u);
        host->decompress("main", pack);
        EXPECT_EQ(host->getLuaBuffer("a"), std::optional<std::string>("A"));
        EXPECT_EQ(host->getLuaBuffer("b"), std::optional<std::string>("B"));
    }
}

TEST_F(ChunkTest, RawScriptFileKeepsItsBytes) {
    auto pack = std::make_shared<LuaPackLoadParam>();
    pack->url = "/configs/skill.lua";
    pack->initByBytes({'r', 'e', 't'});
    EXPECT_EQ(pack->rtype, LuaPackLoadParam::KIND_RAW);
    // No frame has run since initByBytes: a raw pack is usable at once, unlike a bundle.
    EXPECT_TRUE(pack->checkRes());
}

TEST_F(ChunkTest, PackAlreadyUnpackedCallsBackBeforeReturning) {
    // Marking the module as unpacked makes loadLuaModule skip the load. The callback has already
    // run when the call returns, with the pack name and the window name passed through.
    host->moduleDic["ui"] = true;
    std::vector<std::string> calls;
    host->loadLuaModule(
        "ui", [&](const std::string& n, const std::optional<std::string>& w, const std::any&) { calls.push_back(n + "/" + w.value_or("-")); },
        std::string("BagWindow"), std::any());
    EXPECT_EQ(calls, (std::vector<std::string>{"ui/BagWindow"}));
}

TEST_F(ChunkTest, PackTheLoaderGivesUpOnIsLoggedAndCountsAsDone) {
    std::vector<LuaManager::PackDone> pending;
    host->packSource = [&](const std::string& url, LuaManager::PackDone done) {
        EXPECT_EQ(url, "/lua/ui.ab");
        pending.push_back(std::move(done));
        return true;
    };
    int called = 0;
    host->loadLuaModule("ui", [&](const std::string&, const std::optional<std::string>&, const std::any&) { ++called; },
                        std::nullopt, std::any());
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(called, 0);
    // A null pack is how the loader reports that it gave up. The caller is still called back once,
    // so it does not wait forever, but the module is not marked as loaded.
    pending[0](nullptr);
    EXPECT_EQ(called, 1);
    EXPECT_FALSE(host->checkLoadCompleted("ui"));
}

TEST_F(ChunkTest, TableFormGetsThePackNameWhenUnpackedAndTheWindowNameAfterALoad) {
    std::vector<LuaManager::PackDone> pending;
    host->packSource = [&](const std::string&, LuaManager::PackDone done) {
        pending.push_back(std::move(done));
        return true;
    };
    buildAndBind(R"(
        function addLuaWindow() end
        seen = {}
        owner = { add = function(self, v) seen[#seen + 1] = tostring(v) end }
        function seenText() return table.concat(seen, ",") end
    )");
    run("LuaManager.getInstance():loadLuaModule('bag', owner, owner.add, 'BagWindow')");
    ASSERT_EQ(pending.size(), 1u);
    auto raw = std::make_shared<LuaPackLoadParam>();
    raw->url = "/lua/bag.lua";
    raw->initByBytes({'x'});
    // Finishing the load calls owner.add with the window name, "BagWindow". It also marks "bag" as
    // unpacked, so the next call is answered without the loader; that call has no window name and
    // yields the pack name, which gives "BagWindow,bag".
    pending[0](raw);
    run("LuaManager.getInstance():loadLuaModule('bag', owner, owner.add)");
    EXPECT_EQ(host->lua->callGlobal<std::string>("seenText"), "BagWindow,bag");
}

}  // namespace
