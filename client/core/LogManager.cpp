#include "core/LogManager.h"

#include "engine/Debug.h"
#include "engine/Singletons.h"

namespace {
struct LogManagerState {
    bool open = true;
    std::deque<std::string> list;
};
LogManagerState& st() { return engine::Singletons::get<LogManagerState>(); }
}  // namespace

void LogManager::Log(std::initializer_list<TextValue> arr) {
    if (!st().open) return;
    std::string line;
    for (auto& v : arr) {
        std::string t = v.textOrNull();
        if (t.empty()) continue;
        line += t;
        line += ' ';
    }
    engine::Debug::log(line);
}
void LogManager::Log(const TextValue& log) {
    if (!log.isNull() && st().open) engine::Debug::log(log.text());
}
void LogManager::LogError(const TextValue& log, bool) { engine::Debug::log(log.text()); }
void LogManager::showLog(const std::string& str) { st().list.push_back(str); }
const std::deque<std::string>& LogManager::list() { return st().list; }
bool LogManager::bOpenDebugLog() { return st().open; }
void LogManager::setOpenDebugLog(bool on) { st().open = on; }
