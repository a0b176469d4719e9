#include "core/OutLog.h"

#include "engine/Singletons.h"

namespace {
struct OutLogState {
    std::deque<std::string> lines;
    std::deque<std::string> writeTxt;
    bool canWrite = false;
};
OutLogState& st() { return engine::Singletons::get<OutLogState>(); }
}  // namespace

void OutLog::Log(std::initializer_list<TextValue> objs) {
    std::string line;
    bool first = true;
    for (auto& o : objs) {
        if (!first) line += ", ";
        line += o.text();
        first = false;
    }
    if (line.empty()) return;
    if (st().lines.size() > 20) st().lines.pop_front();
    st().lines.push_back(line);
    st().writeTxt.push_back(line);
}
std::string OutLog::stackTrace() { return std::string(); }
void OutLog::addWebLog(std::initializer_list<TextValue>) {}
const std::deque<std::string>& OutLog::mLines() { return st().lines; }
const std::deque<std::string>& OutLog::mWriteTxt() { return st().writeTxt; }
bool OutLog::isCanWriteFile() { return st().canWrite; }
void OutLog::cleanLines() { st().lines.clear(); }
void OutLog::listenErrorAndWriteToFile(bool) {}
void OutLog::HandleLog(const std::string&, const std::string&, engine::LogType) {}
void OutLog::updateScreen(const std::any&) {}
void OutLog::WindowContain(int) {}
void OutLog::start() {}
void OutLog::update() {}
void OutLog::onGUI() {}
void OutLog::onDestroy() {}
