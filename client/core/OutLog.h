#pragma once
// The error log: engine errors and exceptions plus explicit error lines. Lines go to the
// on-screen error list (the last 21) and are appended to "outLog.txt" in the persistent
// data folder. The component also draws the debug window.
//
// File writing: the lines queued during a frame are appended in one write on the
// component's frame callback, UTF-8 with "\n" line ends. A failed write keeps every line
// queued for the next frame; while the file cannot be written the queue is capped at
// MAX_QUEUED_LINES, dropping the oldest, and once writing succeeds again a notice line
// saying how many lines were dropped is written first. The failure itself is reported
// once per failing stretch as one engine error, so a file that stays unwritable does not
// fill the queue with its own failure reports.
#include <any>
#include <deque>
#include <initializer_list>
#include <string>

#include "core/TextValue.h"
#include "engine/Behaviour.h"
#include "engine/Debug.h"
#include "engine/Math.h"

class OutLog : public engine::Behaviour {
    ENGINE_COMPONENT(OutLog)
public:
    /// Most lines the on-screen error list keeps.
    static constexpr size_t MAX_LINES = 21;
    /// Most lines kept waiting for the file while it cannot be written.
    static constexpr size_t MAX_QUEUED_LINES = 1000;

    /// Adds one line: the values' texts joined with ", ". Dropped outside play mode or
    /// when empty.
    static void Log(std::initializer_list<TextValue> objs);
    template <class... A>
    static void Log(const A&... objs) {
        Log({TextValue(objs)...});
    }
    /// The current call stack, innermost frame first, each frame as "\r\n FileName=<file>
    /// fullname=<type> function=<method> FileLineNumber=<line>"; empty without frames.
    static std::string stackTrace();
    /// Does nothing.
    static void addWebLog(std::initializer_list<TextValue> objs);

    /// The on-screen error list, oldest first.
    static const std::deque<std::string>& mLines();
    /// Lines waiting to be appended to the file, in order.
    static const std::deque<std::string>& mWriteTxt();
    static bool isCanWriteFile();
    /// Empties the on-screen list (queued file lines stay).
    static void cleanLines();

    /// Turns file writing on or off, hooks HandleLog onto the engine's log messages (once)
    /// and sets outpath to the persistent data folder + "/outLog.txt".
    void listenErrorAndWriteToFile(bool writeToFile);
    /// Engine log hook: an error or exception adds its date-time, message and stack lines.
    void HandleLog(const std::string& logString, const std::string& stackTrace, engine::LogType type);
    /// Recomputes windowRect from the screen size; the argument is ignored.
    void updateScreen(const std::any& bc);
    /// Draws the inside of the debug window.
    void WindowContain(int windowID);

    /// Which list the debug window shows: true the error list, false the visible log list.
    bool state = true;
    std::string outpath;
    bool WindowSwitch = false;
    engine::Rect windowRect;
    engine::Vector2 pos;

    void start() override;
    void update() override;
    void onGUI() override;
    void onDestroy() override;

private:
    /// Listens for "SCREEN_RESIZE" on the event bus with updateScreen.
    void subscribeScreenResize();
    /// Posts "WIN_SHOW_HIDE" on the event bus to toggle the script window "Lua_DebugWindow".
    void postCommandWindow();
    /// Appends the queued lines to the file in one write.
    void writeQueuedLines();
    static bool mayDrawWindow();

    bool hooked_ = false;
    bool subscribedResize_ = false;
};
