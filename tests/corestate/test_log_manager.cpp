/*
 * Checks the three outputs of LogManager: debug lines on the console, error entries passed on to
 * OutLog, and the visible list of recent steps. Results are read from the console captured by the
 * fixture and from OutLog's static lists. Turning the debug switch off silences the console, but
 * error entries are still collected.
 */
#include <gtest/gtest.h>


#include "LogFixture.h"
#include "core/GlobalVar.h"
#include "core/LogManager.h"
#include "core/OutLog.h"

namespace {

using engine::LogType;

class LogManagerTest : public LogFixture {};

struct JoinCase {
    std::vector<TextValue> values;
    std::string line;
};

TEST_F(LogManagerTest, DebugLineFollowsEachValueWithASpaceAndSkipsEmptyTexts) {
    // A null counts as a value without text and still gets its space, which gives " x ". An empty
    // text is left out together with its space, so the first case is "1.5 " followed by " start ".
    const std::vector<JoinCase> cases = {
        {{TextValue(1.5), TextValue(""), TextValue(" start")}, "1.5  start "},
        {{TextValue(nullptr), TextValue("x")}, " x "},
        {{TextValue(true), TextValue(3), TextValue(0.1f)}, "True 3 0.1 "},
        {{TextValue(""), TextValue("")}, ""},
    };
    for (const auto& c : cases) {
        console.clear();
        switch (c.values.size()) {
            // Log takes its values as separate arguments, so a case with another number of values
            // needs its own branch here.
            case 2: LogManager::Log(c.values[0], c.values[1]); break;
            case 3: LogManager::Log(c.values[0], c.values[1], c.values[2]); break;
            default: FAIL();
        }
        // Joined values write a line even when it comes out empty, unlike a single null.
        ASSERT_EQ(console.size(), 1u);
        EXPECT_EQ(console[0].type, LogType::Log);
        EXPECT_EQ(console[0].text, c.line);
    }
}

TEST_F(LogManagerTest, SingleValueIsWrittenAsItIsAndNullWritesNothing) {
    LogManager::Log(TextValue("as is"));
    LogManager::Log(TextValue(nullptr));
    ASSERT_EQ(console.size(), 1u);
    EXPECT_EQ(console[0].text, "as is");
}

TEST_F(LogManagerTest, DebugLinesAreWrittenOnlyWhileTheSwitchIsOn) {
    EXPECT_TRUE(LogManager::bOpenDebugLog());
    LogManager::setOpenDebugLog(false);
    LogManager::Log(1.5, "off");
    LogManager::Log(TextValue("off"));
    EXPECT_TRUE(console.empty());
    LogManager::setOpenDebugLog(true);
    LogManager::Log(1.5, "on");
    EXPECT_EQ(consoleTexts(LogType::Log), std::vector<std::string>{"1.5 on "});
}

TEST_F(LogManagerTest, LogErrorAddsDateTextAndOptionallyTheStack) {
    clock.setUnixTime(1700000000);
    LogManager::LogError("no stack", false);
    ASSERT_EQ(OutLog::mLines().size(), 2u);
    EXPECT_EQ(OutLog::mLines()[0], "2023-11-14 22:13:20");
    EXPECT_EQ(OutLog::mLines()[1], "no stack");

    OutLog::cleanLines();
    LogManager::LogError("with stack", true);
    ASSERT_EQ(OutLog::mLines().size(), 3u);
    EXPECT_EQ(OutLog::mLines()[1], "with stack");
    // rfind with position 0 tests whether the text starts with this prefix.
    EXPECT_EQ(OutLog::mLines()[2].rfind("\r\n FileName=", 0), 0u);
    // cleanLines empties the screen lines but not the file queue, which still holds the 2 lines of
    // the first call next to the 3 of the second.
    EXPECT_EQ(OutLog::mWriteTxt().size(), 5u);

    // Written to the engine's log as an ordinary message only.
    EXPECT_EQ(consoleTexts(LogType::Log), (std::vector<std::string>{"no stack", "with stack"}));
    EXPECT_TRUE(consoleTexts(LogType::Error).empty());
}

TEST_F(LogManagerTest, LogErrorStillAddsItsLinesWithTheDebugSwitchOff) {
    LogManager::setOpenDebugLog(false);
    LogManager::LogError("quiet", false);
    EXPECT_EQ(OutLog::mLines().size(), 2u);
    EXPECT_TRUE(console.empty());
}

TEST_F(LogManagerTest, VisibleListKeepsTheLast100LinesStampedWithTheServerTime) {
    GlobalVar::set_cur_tick(3661);
    // One line more than the list holds, so "step 1" falls out.
    for (int i = 1; i <= 101; ++i) LogManager::showLog("step " + std::to_string(i));
    const auto& list = LogManager::list();
    ASSERT_EQ(list.size(), 100u);
    EXPECT_EQ(list.front(), "step 2 Time: 1970-01-01 01:01:01");
    EXPECT_EQ(list.back(), "step 101 Time: 1970-01-01 01:01:01");
}

}  // namespace
