#include "core/OutLog.h"

#include <cxxabi.h>
#include <dlfcn.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>

#include "core/GlobalVar.h"
#include "core/LogManager.h"
#include "core/StackFrames.h"
#include "core/MsgUtil.h"
#include "engine/Application.h"
#include "engine/EngineState.h"
#include "engine/GUI.h"
#include "engine/SafeMath.h"
#include "engine/Screen.h"
#include "engine/Singletons.h"
#include "platform/SDKInfo.h"
#include "script/LanUtil.h"
#include "ui/windows/WinParam.h"

namespace {

struct OutLogState {
    bool isCanWriteFile = false;
    std::deque<std::string> mLines;
    std::deque<std::string> mWriteTxt;
    std::string strBuild;
    // The last append failed; the queue is capped until one succeeds.
    bool writeFailing = false;
    size_t droppedLines = 0;
};

OutLogState& st() { return engine::Singletons::get<OutLogState>(); }

using LogHandler = engine::Signal<const std::string&, const std::string&, engine::LogType>::Handler;

void addToScreen(const std::string& line) {
    auto& lines = st().mLines;
    if (lines.size() >= OutLog::MAX_LINES) lines.pop_front();
    lines.push_back(line);
}

void trimQueue() {
    auto& s = st();
    if (s.mWriteTxt.size() <= OutLog::MAX_QUEUED_LINES) return;
    if (s.droppedLines == 0)
        engine::Debug::logWarning("OutLog: \"outLog.txt\" cannot be written; the oldest waiting lines are dropped");
    while (s.mWriteTxt.size() > OutLog::MAX_QUEUED_LINES) {
        s.mWriteTxt.pop_front();
        ++s.droppedLines;
    }
}

void queueForFile(const std::string& line) {
    st().mWriteTxt.push_back(line);
    if (st().writeFailing) trimQueue();
}

// Appends the bytes in one write; a partly written batch is cut off again so that the
// retry does not repeat its lines.
bool appendToFile(const std::string& path, const std::string& bytes, std::string& error) {
    FILE* f = std::fopen(path.c_str(), "ab");
    if (!f) {
        error = std::strerror(errno);
        return false;
    }
    long sizeBefore = std::fseek(f, 0, SEEK_END) == 0 ? std::ftell(f) : -1;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size() && std::fflush(f) == 0;
    if (!ok) error = std::strerror(errno);
    if (std::fclose(f) != 0 && ok) {
        ok = false;
        error = std::strerror(errno);
    }
    if (!ok && sizeBefore >= 0) {
        std::error_code ec;
        std::filesystem::resize_file(path, static_cast<std::uintmax_t>(sizeBefore), ec);
    }
    return ok;
}

std::string demangle(const char* symbol) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> out(abi::__cxa_demangle(symbol, nullptr, nullptr, &status), std::free);
    return status == 0 && out ? std::string(out.get()) : std::string(symbol);
}

void eraseAll(std::string& s, const std::string& part) {
    for (size_t at; (at = s.find(part)) != std::string::npos;) s.erase(at, part.size());
}

// Splits a demangled function name "ns::Type::method(args) const" into "ns::Type" and
// "method". Template arguments and parameter lists may hold "::" themselves.
void splitFunction(std::string name, std::string& type, std::string& method) {
    eraseAll(name, "[abi:cxx11]");
    if (name.size() > 6 && name.compare(name.size() - 6, 6, " const") == 0) name.resize(name.size() - 6);
    if (!name.empty() && name.back() == ')') {
        int depth = 0;
        for (size_t i = name.size(); i-- > 0;) {
            if (name[i] == ')') ++depth;
            if (name[i] == '(' && --depth == 0) {
                name.resize(i);
                break;
            }
        }
    }
    // A template function's name starts with its return type.
    int depth = 0;
    size_t start = 0;
    for (size_t i = 0; i < name.size(); ++i) {
        char c = name[i];
        if (c == '<' || c == '(' || c == '{') ++depth;
        if (c == '>' || c == ')' || c == '}') --depth;
        const bool afterOperator = i >= 8 && name.compare(i - 8, 8, "operator") == 0;
        if (depth == 0 && c == ' ' && !afterOperator) start = i + 1;
    }
    name.erase(0, start);
    depth = 0;
    size_t split = std::string::npos;
    for (size_t i = 0; i + 1 < name.size(); ++i) {
        char c = name[i];
        if (c == '<' || c == '(' || c == '{') ++depth;
        if (c == '>' || c == ')' || c == '}') --depth;
        if (depth == 0 && c == ':' && name[i + 1] == ':') split = i;
    }
    if (split == std::string::npos) {
        type.clear();
        method = name;
    } else {
        type = name.substr(0, split);
        method = name.substr(split + 2);
    }
}

}  // namespace

void OutLog::Log(std::initializer_list<TextValue> objs) {
    auto& s = st();
    std::string line;
    try {
        std::string& b = s.strBuild;
        b.clear();
        if (b.capacity() >= LanUtil::BUFF_SIZE_LIMIT) {
            b.shrink_to_fit();
            b.reserve(LanUtil::BUFF_SIZE);
        }
        bool first = true;
        for (const auto& value : objs) {
            if (first)
                b += value.text();
            else
                b += LanUtil::StringProfile(", ", value.optional());
            first = false;
        }
        line = b;
    } catch (...) {
        line = "Log Error";
    }
    if (!engine::Application::isPlaying() || line.empty()) return;
    addToScreen(line);
    queueForFile(line);
}

std::string OutLog::stackTrace() {
    void* frames[128];
    int count = StackFrames::capture(frames, 128);
    std::string out;
    for (int i = 0; i < count; ++i) {
        Dl_info info{};
        std::string type, method;
        if (dladdr(frames[i], &info) != 0 && info.dli_sname) splitFunction(demangle(info.dli_sname), type, method);
        // Source files and line numbers need the debug information, which is not read.
        out += LanUtil::StringProfile("\r\n FileName=", " fullname=", type, " function=", method,
                                      " FileLineNumber=", "0");
    }
    return out;
}

void OutLog::addWebLog(std::initializer_list<TextValue>) {}

const std::deque<std::string>& OutLog::mLines() { return st().mLines; }
const std::deque<std::string>& OutLog::mWriteTxt() { return st().mWriteTxt; }
bool OutLog::isCanWriteFile() { return st().isCanWriteFile; }
void OutLog::cleanLines() { st().mLines.clear(); }

void OutLog::listenErrorAndWriteToFile(bool writeToFile) {
    st().isCanWriteFile = writeToFile;
    if (!hooked_) {
        engine::Application::logMessageReceived().add(LogHandler::bind<&OutLog::HandleLog>(this));
        hooked_ = true;
    }
    outpath = engine::Application::persistentDataPath() + "/outLog.txt";
}

void OutLog::HandleLog(const std::string& logString, const std::string& stackTrace, engine::LogType type) {
    if (type != engine::LogType::Error && type != engine::LogType::Exception) return;
    Log(GlobalVar::dateTimeText(GlobalVar::localNow()));
    Log(logString);
    Log(stackTrace);
}

void OutLog::updateScreen(const std::any&) {
    const int w = engine::Screen::width();
    const int h = engine::Screen::height();
    windowRect = engine::Rect{static_cast<float>(w / 40), static_cast<float>(h / 10),
                              static_cast<float>(w / 10) * 9.5f, static_cast<float>(h / 10) * 8.0f};
}

void OutLog::WindowContain(int) {
    const float s = GlobalVar::v().scaleRatio;
    pos = engine::GUI::beginScrollView(pos);
    engine::GuiStyle style;
    style.fontSize = engine::safe::roundClamped<int>(s * 26.0f);
    style.textColor = engine::Color::gray();
    if (state) {
        engine::GUI::layoutLabel("Error", &style);
        style.textColor = engine::Color::red();
        for (const auto& line : st().mLines) engine::GUI::layoutLabel(line, &style);
    } else {
        engine::GUI::layoutLabel("Log", &style);
        style.textColor = engine::Color::green();
        const auto& list = LogManager::list();
        for (auto it = list.rbegin(); it != list.rend(); ++it) engine::GUI::layoutLabel(*it, &style);
    }
    engine::GUI::endScrollView();

    const float width = static_cast<float>(engine::Screen::width() / 10) * 9.2f;
    const float height = s * 40;
    if (engine::GUI::layoutButton("ShowLog", width, height)) state = !state;
    engine::GUI::space(5);
    if (engine::GUI::layoutButton("showFPS", width, height)) {
        GlobalVar::v().bShowFPS = true;
        WindowSwitch = false;
    }
    engine::GUI::space(5);
    if (engine::GUI::layoutButton("command", width, height)) {
        postCommandWindow();
        WindowSwitch = false;
    }
    engine::GUI::space(5);
    if (engine::GUI::layoutButton("Clean", width, height)) cleanLines();
    engine::GUI::space(5);
    if (engine::GUI::layoutButton("Close", width, height)) WindowSwitch = false;
}

void OutLog::start() {
    updateScreen(std::any());
    subscribeScreenResize();
    listenErrorAndWriteToFile(true);
}

void OutLog::update() { writeQueuedLines(); }

void OutLog::onGUI() {
    if (!mayDrawWindow()) return;
    const auto& g = GlobalVar::v();
    const float s = g.scaleRatio;
    engine::GUI::labelStyle.upperLeft = true;
    engine::GUI::labelStyle.fontSize = 22;
    engine::GUI::buttonStyle.fontSize = engine::safe::toIntClamped<int>(s * 20.0f);
    engine::GUI::beginVertical();

    const bool hasErrors = !st().mLines.empty();
    if (hasErrors) engine::GUI::color = engine::Color::red();
    const char* caption = hasErrors ? "错误窗口发现错误了" : "错误窗口";
    const float buttonWidth = hasErrors ? 150.0f : 120.0f;
    const float rightOffset = hasErrors ? 250.0f : 200.0f;
    const engine::Rect toggle{static_cast<float>(engine::Screen::width()) - rightOffset * s,
                              90 * s + static_cast<float>(g.screenOffsetTopH), buttonWidth * s, 40 * s};
    if (engine::GUI::button(toggle, caption)) WindowSwitch = true;

    if (WindowSwitch)
        windowRect = engine::GUI::window(0, windowRect, [this](int id) { WindowContain(id); }, "");
    engine::GUI::endVertical();
}

void OutLog::onDestroy() {
    // The engine state is already gone while the singletons are torn down.
    if (hooked_ && engine::Singletons::peek<engine::EngineState>())
        engine::Application::logMessageReceived().remove(LogHandler::bind<&OutLog::HandleLog>(this));
    hooked_ = false;
    if (subscribedResize_) MsgUtil::removeEventListener("SCREEN_RESIZE", funcDelegate::bind<&OutLog::updateScreen>(this));
    subscribedResize_ = false;
}

void OutLog::subscribeScreenResize() {
    MsgUtil::addEventListener("SCREEN_RESIZE", funcDelegate::bind<&OutLog::updateScreen>(this));
    subscribedResize_ = true;
}

void OutLog::postCommandWindow() {
    MsgUtil::callFunc("WIN_SHOW_HIDE", std::any(WinParam::getWinParam("Lua_DebugWindow", 0)));
}

void OutLog::writeQueuedLines() {
    auto& s = st();
    if (!s.isCanWriteFile || s.mWriteTxt.empty()) return;
    std::string notice;
    if (s.droppedLines > 0)
        notice = "OutLog: " + std::to_string(s.droppedLines) +
                 " lines were dropped while \"outLog.txt\" could not be written";
    std::string batch;
    if (!notice.empty()) batch += notice + '\n';
    for (const auto& line : s.mWriteTxt) {
        batch += line;
        batch += '\n';
    }
    std::string error;
    if (!appendToFile(outpath, batch, error)) {
        if (!s.writeFailing) {
            s.writeFailing = true;
            trimQueue();
            engine::Debug::logError("OutLog: cannot append to " + outpath + ": " + error);
        }
        return;
    }
    s.mWriteTxt.clear();
    s.writeFailing = false;
    if (!notice.empty()) {
        s.droppedLines = 0;
        addToScreen(notice);
        engine::Debug::logWarning(notice);
    }
}

bool OutLog::mayDrawWindow() {
    if (GlobalVar::v().mustShowLog) return true;
    const auto& platform = engine::Application::platform();
    if (platform == "WindowsEditor") return true;
    const bool desktopPlayer = platform == "WindowsPlayer" || platform == "LinuxPlayer";
    return desktopPlayer && SDKInfo::IsNoSdk();
}
