// The fight playback's stores: the lineup grid, the played marks and the fight record logs
// written to the persistent data folder, from native code and from Lua.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "battle/BattleBindings.h"
#include "battle/FightPlayManager.h"
#include "core/LogManager.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Singletons.h"
#include "script/engine/EngineBindings.h"
#include "support/BoundLua.h"
#include "ui/widgets/WidgetBindings.h"

namespace {

namespace fs = std::filesystem;

// The manager is a singleton that writes real files, so each test gets fresh singletons, a
// temporary data folder of its own and a bound Lua state.
class FightPlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Singletons::destroyAll();
        std::string tmpl = (fs::temp_directory_path() / "fightlog-XXXXXX").string();
        // mkdtemp writes the final name into the string it is given, so dir is taken from tmpl
        // afterwards.
        ASSERT_TRUE(mkdtemp(tmpl.data()));
        dir = tmpl;
        engine::Application::setPersistentDataPath(dir.string());
        // The sink captures this and has to be removed before the fixture goes away.
        engine::Debug::setSink([this](engine::LogType, const std::string& s) { logs.push_back(s); });
        lua = std::make_unique<BoundLua>(
            std::vector<BoundLua::Queue>{EngineBindings::queue, WidgetBindings::queue, BattleBindings::queue});
    }
    void TearDown() override {
        // The Lua state goes first, while the singletons its scripts have used still exist.
        lua.reset();
        engine::Debug::setSink(nullptr);
        engine::Application::setPersistentDataPath(".");
        engine::Singletons::destroyAll();
        fs::remove_all(dir);
    }
    std::string fileText(int64_t rid) const {
        // Binary mode keeps the line ends and the byte order mark as written. A missing file reads
        // as an empty string.
        std::ifstream in(dir / (std::to_string(rid) + ".txt"), std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    static bool shown(const std::string& part) {
        for (const auto& l : LogManager::list())
            if (l.find(part) != std::string::npos) return true;
        return false;
    }

    fs::path dir;
    std::vector<std::string> logs;
    std::unique_ptr<BoundLua> lua;
};

TEST_F(FightPlayTest, TheGridKeepsEachLineAscendingAndMapsAPlaceToItsLatestLines) {
    // The arguments are place, HLine and VLine. Place 5 is entered before place 2, so the
    // ascending order checked below comes from the store.
    lua->run("local m = FightPlayManager.instance; m:setFightCampPos(5, 2, 3); m:setFightCampPos(2, 2, 1)");
    auto* m = FightPlayManager::instance();
    ASSERT_TRUE(m->getPosByHLine(2));
    EXPECT_EQ(*m->getPosByHLine(2), (std::vector<int32_t>{2, 5}));
    EXPECT_EQ(m->getHLineByPos(5), 2);
    EXPECT_EQ(m->getPrePosByVLine(3), 5);
    EXPECT_EQ(m->getVLineByPos(9), -1);
    EXPECT_EQ(m->getHLineByPos(9), -1);
    EXPECT_EQ(m->getPrePosByVLine(8), -1);
    // An unknown line gives null here, where the number lookups answer -1.
    EXPECT_FALSE(m->getPosByHLine(8));
    // Entered again: the new lines, and still listed on the old ones.
    m->setFightCampPos(5, 4, 1);
    EXPECT_EQ(m->getHLineByPos(5), 4);
    EXPECT_EQ(m->getVLineByPos(5), 1);
    EXPECT_EQ(*m->getPosByHLine(2), (std::vector<int32_t>{2, 5}));
    EXPECT_EQ(m->getPrePosByVLine(3), 5);
    m->setFightCampPos(5, 4, 1);
    EXPECT_EQ(*m->getPosByHLine(4), (std::vector<int32_t>{5})) << "no repeats";
    // VLine 1 now holds 2 and 5, and the lookup answers with the lowest.
    EXPECT_EQ(m->getPrePosByVLine(1), 2);
}

TEST_F(FightPlayTest, PlayedMarksAndAStoreOfItsOwn) {
    // Clearing keeps the id and sets its mark to false; clearing the unknown 12 adds no entry.
    // FightPlayManager() makes a separate store, so 99 stays out of the shared one.
    lua->run(R"(
        local m = FightPlayManager.instance
        m:addPlayedRecordId(11); m:clearPlayedRecordId(11); m:clearPlayedRecordId(12)
        m:addPlayedRecordId(13)
        own = FightPlayManager()
        own:addPlayedRecordId(99)
    )");
    EXPECT_EQ(FightPlayManager::instance()->playedRecordIdsDic, (std::map<int64_t, bool>{{11, false}, {13, true}}));
    EXPECT_EQ(lua->text("FightPlayManager.instance == own"), "false");
}

TEST_F(FightPlayTest, ALogIsAppendedWithItsLineEndsAndOneByteOrderMark) {
    // true starts the buffer anew and drops what was in it. A successful write empties the buffer,
    // so the second call has nothing to write and returns false.
    lua->run(R"(
        local m = FightPlayManager.instance
        m:addFightRecordWriteStr(7, "dropped", false)
        m:addFightRecordWriteStr(7, "a", true)
        m:addFightRecordWriteStr(7, "b", false)
        first = m:writeFightRecord(7)
        second = m:writeFightRecord(7)
        m:addFightRecordWriteStr(7, "c", false)
        third = m:writeFightRecord(7)
    )");
    EXPECT_EQ(lua->text("first"), "true");
    EXPECT_EQ(lua->text("second"), "false");
    EXPECT_EQ(lua->text("third"), "true");
    // Lines end in \r\n, and each write adds one more \n. The literal is split because a hex
    // escape would take the following a as another digit.
    EXPECT_EQ(fileText(7), "\xEF\xBB\xBF" "a\r\nb\r\n\nc\r\n\n");
    EXPECT_FALSE(FightPlayManager::instance()->writeFightRecord(8)) << "no buffer";
    EXPECT_FALSE(fs::exists(dir / "8.txt"));
}

TEST_F(FightPlayTest, AFailedWriteIsShownAndKeepsTheBufferForTheNextTry) {
    auto* m = FightPlayManager::instance();
    m->addFightRecordWriteStr(-3, "kept", false);
    // The folder does not exist, so the file cannot be opened. The path is read at each write, so
    // setting it back is enough for the retry.
    engine::Application::setPersistentDataPath((dir / "missing").string());
    EXPECT_FALSE(m->writeFightRecord(-3));
    EXPECT_TRUE(shown("writeFightRecord Error ======= -3"));
    engine::Application::setPersistentDataPath(dir.string());
    EXPECT_TRUE(m->writeFightRecord(-3));
    EXPECT_EQ(fileText(-3), "\xEF\xBB\xBF" "kept\r\n\n");
}

TEST_F(FightPlayTest, ABufferStopsAtItsCapAndSaysSoOnce) {
    auto* m = FightPlayManager::instance();
    // With its line end a line takes 1048578 bytes. Eight of them need 8388624, which is 16 more
    // than 8 MiB, so the last three calls are refused with a single warning.
    const std::string line(1 << 20, 'x');
    for (int i = 0; i < 10; ++i) m->addFightRecordWriteStr(5, line, false);
    int warnings = 0;
    for (const auto& l : logs) warnings += l.find("fight record 5: the log is full") != std::string::npos;
    EXPECT_EQ(warnings, 1);
    ASSERT_TRUE(m->writeFightRecord(5));
    // 3 bytes are the byte order mark and the final 1 is the \n that closes a write.
    EXPECT_EQ(fs::file_size(dir / "5.txt"), 3 + 7 * (line.size() + 2) + 1) << "seven lines fit in 8 MiB";
}

}  // namespace
