#pragma once
// The error log: engine errors and exceptions plus explicit error lines. Lines go to the
// on-screen error list (the last 21) and, once per frame, are appended to "outLog.txt"
// in the persistent data folder. The component also draws the debug window.
#include <any>
#include <deque>
#include <string>
#include <vector>

#include "core/TextValue.h"
#include "engine/Behaviour.h"
#include "engine/Debug.h"
#include "engine/Math.h"

class OutLog : public engine::Behaviour {
    ENGINE_COMPONENT(OutLog)
public:
    /// Adds one line: the values' texts joined with ", ".
    static void Log(std::initializer_list<TextValue> objs);
    template <class... A>
    static void Log(const A&... objs) {
        Log({TextValue(objs)...});
    }
    /// The current call stack as text (see the .cpp for its form); empty without frames.
    static std::string stackTrace();
    static void addWebLog(std::initializer_list<TextValue> objs);

    /// The on-screen error list, oldest first.
    static const std::deque<std::string>& mLines();
    /// Lines waiting to be appended to the file, in order.
    static const std::deque<std::string>& mWriteTxt();
    static bool isCanWriteFile();
    /// Empties the on-screen list (queued file lines stay).
    static void cleanLines();

    void listenErrorAndWriteToFile(bool writeToFile);
    void HandleLog(const std::string& logString, const std::string& stackTrace, engine::LogType type);
    void updateScreen(const std::any& bc);
    void WindowContain(int windowID);

    // Debug window state.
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
    bool hooked_ = false;
};
