/*
 * Tests OutLog from logging to file and window: static calls put lines into a screen list and a
 * file queue, and a frame of the living component writes the queue out and draws the GUI. Tests
 * therefore add the component, log, run a frame and then look at the lists, the file or the
 * recorded GUI calls. Engine errors arrive through a hook on the application's log event that goes
 * away with the component. A simulated button press is made before the frame that handles it.
 */
#include <gtest/gtest.h>


#include "LogFixture.h"
#include "core/GlobalVar.h"
#include "core/LogManager.h"
#include "core/OutLog.h"
#include "engine/GUI.h"
#include "engine/SceneObject.h"
#include "engine/Screen.h"
#include "platform/SDKInfo.h"

namespace {

using engine::GuiCall;
using engine::LogType;

// Every line gets a newline, the last included, which is how the log file is laid out.
std::string joinLines(const std::vector<std::string>& lines) {
    std::string out;
    for (auto& l : lines) out += l + "\n";
    return out;
}

// Both ends are included, so 2 to 22 makes 21 lines.
std::vector<std::string> numbered(const std::string& prefix, int from, int to) {
    std::vector<std::string> out;
    for (int i = from; i <= to; ++i) out.push_back(prefix + std::to_string(i));
    return out;
}

class OutLogTest : public LogFixture {
protected:
    // The owning object is kept in host, so a test can destroy it later.
    std::shared_ptr<OutLog> addOutLog() {
        host = engine::SceneObject::create("GameEnter");
        return host->addComponent<OutLog>();
    }
    // Copies the static list, so the result can be compared with a vector and doesn't change with
    // later logging.
    std::vector<std::string> screenLines() const { return {OutLog::mLines().begin(), OutLog::mLines().end()}; }
    std::vector<std::string> queuedLines() const { return {OutLog::mWriteTxt().begin(), OutLog::mWriteTxt().end()}; }

    std::vector<GuiCall> calls(GuiCall::Kind kind) const {
        std::vector<GuiCall> out;
        for (auto& c : engine::GUI::calls())
            if (c.kind == kind) out.push_back(c);
        return out;
    }
    // Returns the first button with this caption or nullptr. The pointer leads into the engine's
    // recorded calls, so use it before another frame runs.
    const GuiCall* button(const std::string& caption) const {
        for (auto& c : engine::GUI::calls())
            if (c.kind == GuiCall::Kind::Button && c.text == caption) return &c;
        return nullptr;
    }

    std::shared_ptr<engine::SceneObject> host;
};

TEST_F(OutLogTest, TwentySecondLineDropsOldestOnScreenWhileTheFileGetsAllInOneFrame) {
    addOutLog();
    // This frame gets the component going, so the empty file further down shows that logging alone
    // doesn't write.
    player->runFrame();
    auto lines = numbered("line ", 1, 22);
    for (auto& l : lines) OutLog::Log(l);

    EXPECT_EQ(screenLines(), numbered("line ", 2, 22));
    EXPECT_EQ(readLogFile(), "") << "lines wait for the frame";
    player->runFrame();
    EXPECT_EQ(readLogFile(), joinLines(lines));
    EXPECT_TRUE(OutLog::mWriteTxt().empty());
}

TEST_F(OutLogTest, LinesQueuedBeforeTheFirstFrameAreWrittenOnIt) {
    // No component exists yet. The static queue takes the line all the same and holds it until a
    // frame can write it.
    OutLog::Log("early", 1);
    EXPECT_FALSE(OutLog::isCanWriteFile());
    addOutLog();
    player->runFrame();
    EXPECT_TRUE(OutLog::isCanWriteFile());
    EXPECT_EQ(readLogFile(), "early, 1\n");
}

TEST_F(OutLogTest, FileIsAppendedAcrossFramesAndRuns) {
    { std::ofstream(logFile()) << "previous run\n"; }
    addOutLog();
    OutLog::Log("a");
    player->runFrame();
    OutLog::Log("b");
    player->runFrame();
    EXPECT_EQ(readLogFile(), "previous run\na\nb\n");
}

TEST_F(OutLogTest, ValuesAreJoinedWithCommaAndEmptyLinesOrLinesOutsidePlayAreDropped) {
    // Within a joined line a null or empty value keeps its place between the commas, whereas a
    // line with no text at all is dropped.
    OutLog::Log("x", "", nullptr, 2.5);
    OutLog::Log("");
    OutLog::Log(nullptr);
    engine::Application::setPlaying(false);
    OutLog::Log("not playing");
    EXPECT_EQ(screenLines(), std::vector<std::string>{"x, , , 2.5"});
    EXPECT_EQ(queuedLines(), std::vector<std::string>{"x, , , 2.5"});
}

struct EngineLogCase {
    LogType type;
    std::string message;
    std::string stack;
    std::vector<std::string> lines;  // after the date-time line; empty: nothing at all
};

TEST_F(OutLogTest, OnlyEngineErrorsAndExceptionsReachTheErrorLog) {
    const std::vector<EngineLogCase> cases = {
        {LogType::Error, "boom", "at A", {"boom", "at A"}},
        {LogType::Exception, "thrown", "", {"thrown"}},
        {LogType::Error, "", "at B", {"at B"}},
        {LogType::Warning, "careful", "at C", {}},
        {LogType::Log, "info", "", {}},
        {LogType::Assert, "assert", "at D", {}},
    };
    addOutLog();
    player->runFrame();
    for (const auto& c : cases) {
        OutLog::cleanLines();
        // Raises the event directly instead of going through Debug, so each type can be paired
        // with any message and stack.
        engine::Application::logMessageReceived().emit(c.message, c.stack, c.type);
        auto got = screenLines();
        if (c.lines.empty()) {
            EXPECT_TRUE(got.empty()) << c.message;
            continue;
        }
        ASSERT_EQ(got.size(), c.lines.size() + 1) << c.message;
        // Just the form is checked, since this test sets no time on the clock.
        EXPECT_TRUE(isDateTime(got[0])) << got[0];
        EXPECT_EQ(std::vector<std::string>(got.begin() + 1, got.end()), c.lines) << c.message;
    }
}

TEST_F(OutLogTest, EngineErrorRaisedThroughDebugIsCapturedInOrder) {
    addOutLog();
    player->runFrame();
    engine::Debug::logException("bad thing", "frame 1");
    auto got = screenLines();
    ASSERT_EQ(got.size(), 3u);
    EXPECT_TRUE(isDateTime(got[0]));
    EXPECT_EQ(got[1], "bad thing");
    EXPECT_EQ(got[2], "frame 1");
}

TEST_F(OutLogTest, DestroyedComponentStopsCapturingEngineErrors) {
    addOutLog();
    player->runFrame();
    engine::SceneObject::destroy(host.get());
    // Runs a frame so that the destruction has been carried out before the error is raised.
    player->runFrame();
    engine::Debug::logError("after destruction");
    EXPECT_TRUE(OutLog::mLines().empty());
    // The hook must be gone as well: a listener left behind would refer to a component that no
    // longer exists.
    EXPECT_EQ(engine::Application::logMessageReceived().size(), 0u);
}

TEST_F(OutLogTest, DisabledComponentKeepsCollectingAndWritesOnceEnabled) {
    auto log = addOutLog();
    player->runFrame();
    // Disabling stops the writing done in the frame but not the hook, so the error below is still
    // queued.
    log->setEnabled(false);
    engine::Debug::logError("while hidden");
    player->runFrame();
    EXPECT_EQ(readLogFile(), "");
    log->setEnabled(true);
    player->runFrame();
    auto text = readLogFile();
    EXPECT_NE(text.find("\nwhile hidden\n"), std::string::npos) << text;
}

TEST_F(OutLogTest, QueueIsNotCappedWhileTheFileIsWritable) {
    // More lines than MAX_QUEUED_LINES, which works out as 1000 in the next test. They all survive
    // the wait for the first frame, because the cap applies once writing has failed.
    auto lines = numbered("l", 1, 1500);
    for (auto& l : lines) OutLog::Log(l);
    addOutLog();
    player->runFrame();
    EXPECT_EQ(readLogFile(), joinLines(lines));
}

TEST_F(OutLogTest, UnwritableFileKeepsLinesQueuedCapsThemAndReportsTheDropOnceWritable) {
    // A directory in the file's place makes opening it for writing fail, with no need to change
    // permissions.
    std::filesystem::create_directory(logFile());
    addOutLog();
    player->runFrame();
    auto first = numbered("first ", 1, 5);
    for (auto& l : first) OutLog::Log(l);
    player->runFrame();

    // The failure is reported once, as an engine error that the hook records.
    auto errors = consoleTexts(LogType::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("outLog.txt"), std::string::npos);
    auto queued = queuedLines();
    // The 5 lines plus 2 from the failure itself: its error comes back through the hook as a
    // date-time line and a message.
    ASSERT_EQ(queued.size(), 7u);
    EXPECT_EQ(std::vector<std::string>(queued.begin(), queued.begin() + 5), first);
    EXPECT_EQ(queued[6], errors[0]);
    // Another failed frame must stay silent. If each one reported again, every report would put
    // two more lines into the queue it can't empty.
    player->runFrame();
    EXPECT_EQ(consoleTexts(LogType::Error).size(), 1u);

    auto more = numbered("more ", 1, 1200);
    for (auto& l : more) OutLog::Log(l);
    ASSERT_EQ(OutLog::mWriteTxt().size(), OutLog::MAX_QUEUED_LINES);
    EXPECT_EQ(OutLog::mWriteTxt().front(), "more 201");  // 7 + 1200 lines, the oldest 207 dropped
    // All the drops together give a single warning. The hook ignores warnings, so this one adds
    // nothing to the full queue.
    EXPECT_EQ(consoleTexts(LogType::Warning).size(), 1u);

    std::filesystem::remove(logFile());
    player->runFrame();
    // 7 + 1200 - 1000 = 207. The dropped lines are the five "first" lines, the error's two lines
    // and "more 1" to "more 200", so the notice is what tells a reader of the file about the gap;
    // it is written ahead of the lines that were kept.
    const std::string notice = "OutLog: 207 lines were dropped while \"outLog.txt\" could not be written";
    EXPECT_EQ(readLogFile(), notice + "\n" + joinLines(numbered("more ", 201, 1200)));
    EXPECT_TRUE(OutLog::mWriteTxt().empty());
    EXPECT_EQ(OutLog::mLines().back(), notice);

    OutLog::Log("after");
    player->runFrame();
    auto text = readLogFile();
    EXPECT_EQ(text.substr(text.size() - 6), "after\n");
}

TEST_F(OutLogTest, StackTraceNamesItsFramesInnermostFirst) {
    auto trace = OutLog::stackTrace();
    ASSERT_FALSE(trace.empty());
    // The innermost frame is stackTrace itself, so the text starts with its own entry.
    EXPECT_EQ(trace.rfind("\r\n FileName= fullname=OutLog function=stackTrace FileLineNumber=0", 0), 0u) << trace;
}

TEST_F(OutLogTest, WindowRectFollowsTheScreenWithIntegerDivision) {
    auto log = addOutLog();
    player->runFrame();
    EXPECT_EQ(log->windowRect, (engine::Rect{32, 72, 1216, 576}));
    engine::Screen::setSize(2010, 1005);
    log->updateScreen(std::any());
    // An uneven size shows where fractions are cut: 2010 / 40 gives 50 and 1005 / 10 gives 100.
    // The height is 8 * 100 = 800, not 80 percent of 1005, which would be 804, while the width
    // keeps its fraction as 95 percent of 2010.
    EXPECT_EQ(log->windowRect, (engine::Rect{50, 100, 1909.5f, 800}));
}

struct ToggleCase {
    bool hasErrors;
    float scale;
    int topOffset;
    std::string caption;
    engine::Color color;
    engine::Rect rect;
};

TEST_F(OutLogTest, ToggleButtonShowsWhetherErrorsWereFound) {
    // The top offset is added after scaling: 90 * 2 + 10 = 190. The height simply doubles from 40
    // to 80, but the button with the error caption is also wider, as 300 is more than twice 120.
    const std::vector<ToggleCase> cases = {
        {false, 1.0f, 0, "错误窗口", engine::Color::white(), {1080, 90, 120, 40}},
        {true, 2.0f, 10, "错误窗口发现错误了", engine::Color::red(), {780, 190, 300, 80}},
    };
    addOutLog();
    for (const auto& c : cases) {
        GlobalVar::v().scaleRatio = c.scale;
        GlobalVar::v().screenOffsetTopH = c.topOffset;
        // The lines are static and outlive a case, and they decide the caption, so they are
        // cleared each time.
        OutLog::cleanLines();
        if (c.hasErrors) OutLog::Log("error");
        player->runFrame();
        const GuiCall* b = button(c.caption);
        ASSERT_NE(b, nullptr) << c.caption;
        EXPECT_EQ(b->color, c.color);
        EXPECT_EQ(b->rect, c.rect);
        // The button's font follows the scale, 20 and then 40, while the label font stays at 22 in
        // both cases.
        EXPECT_EQ(b->fontSize, static_cast<int>(c.scale * 20));
        EXPECT_EQ(engine::GUI::labelStyle.fontSize, 22);
        EXPECT_TRUE(engine::GUI::labelStyle.upperLeft);
        EXPECT_TRUE(calls(GuiCall::Kind::Window).empty());
    }
}

TEST_F(OutLogTest, WindowIsDrawnOnlyWhenAllowed) {
    addOutLog();
    // With this platform set nothing is drawn, not even the toggle button, until mustShowLog
    // overrides it.
    SDKInfo::setSDKPaltform("channel");
    player->runFrame();
    EXPECT_TRUE(engine::GUI::calls().empty());
    GlobalVar::v().mustShowLog = true;
    player->runFrame();
    EXPECT_NE(button("错误窗口"), nullptr);
}

TEST_F(OutLogTest, WindowShowsErrorsOldestFirstAndTheLogListNewestFirst) {
    auto log = addOutLog();
    OutLog::Log("e1");
    OutLog::Log("e2");
    LogManager::showLog("v1");
    LogManager::showLog("v2");
    player->runFrame();
    // The next frame handles the press and already draws the opened window.
    engine::GUI::pressButton("错误窗口发现错误了");
    player->runFrame();
    ASSERT_TRUE(log->WindowSwitch);
    auto windows = calls(GuiCall::Kind::Window);
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windows[0].rect, log->windowRect);
    auto labels = calls(GuiCall::Kind::Label);
    // A heading and the two errors; the texts logged through showLog belong to the other view.
    ASSERT_EQ(labels.size(), 3u);
    EXPECT_EQ(labels[0].text, "Error");
    EXPECT_EQ(labels[0].color, engine::Color::gray());
    EXPECT_EQ(labels[1].text, "e1");
    EXPECT_EQ(labels[2].text, "e2");
    EXPECT_EQ(labels[2].color, engine::Color::red());
    EXPECT_EQ(labels[2].fontSize, 26);
    // Listed in drawing order: the toggle button comes before those inside the window and stays
    // there while the window is open.
    EXPECT_EQ(engine::GUI::texts(GuiCall::Kind::Button),
              (std::vector<std::string>{"错误窗口发现错误了", "ShowLog", "showFPS", "command", "Clean", "Close"}));
    EXPECT_EQ(button("ShowLog")->rect, (engine::Rect{0, 0, 128 * 9.2f, 40}));

    engine::GUI::pressButton("ShowLog");
    player->runFrame();
    // The press is handled during the first frame, so a second one is run to see the window drawn
    // wholly with the new choice.
    player->runFrame();
    labels = calls(GuiCall::Kind::Label);
    ASSERT_EQ(labels.size(), 3u);
    EXPECT_EQ(labels[0].text, "Log");
    // Compared by prefix, because the rest is the time stamp. Here v2 stands above v1, the
    // opposite of the order used for errors.
    EXPECT_EQ(labels[1].text.rfind("v2 Time: ", 0), 0u);
    EXPECT_EQ(labels[2].text.rfind("v1 Time: ", 0), 0u);
    EXPECT_EQ(labels[2].color, engine::Color::green());
}

struct WindowButtonCase {
    std::string caption;
    bool windowOpenAfter;
    bool showFps;
};

TEST_F(OutLogTest, WindowButtonsCloseOrKeepTheWindow) {
    const std::vector<WindowButtonCase> cases = {
        {"showFPS", false, true},
        {"command", false, false},
        {"Close", false, false},
        {"Clean", true, false},
    };
    GlobalVar::v().mustShowLog = true;
    auto log = addOutLog();
    for (const auto& c : cases) {
        // Set again for every case, since the buttons before may have closed the window or
        // switched the FPS display on.
        log->WindowSwitch = true;
        GlobalVar::v().bShowFPS = false;
        engine::GUI::pressButton(c.caption);
        player->runFrame();
        EXPECT_EQ(log->WindowSwitch, c.windowOpenAfter) << c.caption;
        EXPECT_EQ(GlobalVar::v().bShowFPS, c.showFps) << c.caption;
    }
}

TEST_F(OutLogTest, CleanEmptiesTheScreenListButKeepsLinesWaitingForTheFile) {
    auto log = addOutLog();
    player->runFrame();
    // Stops the writing, so the line is still queued when Clean is handled. Otherwise the same
    // frame could write it, and the queue would say nothing about what Clean leaves alone.
    log->listenErrorAndWriteToFile(false);
    OutLog::Log("kept");
    log->WindowSwitch = true;
    engine::GUI::pressButton("Clean");
    player->runFrame();
    EXPECT_TRUE(OutLog::mLines().empty());
    EXPECT_EQ(queuedLines(), std::vector<std::string>{"kept"});
    // Writing resumes, and the next frame brings the waiting line into the file even though the
    // screen list was emptied.
    log->listenErrorAndWriteToFile(true);
    player->runFrame();
    EXPECT_EQ(readLogFile(), "kept\n");
}

}  // namespace
