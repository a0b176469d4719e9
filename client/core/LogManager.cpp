/*
 * Sends debug lines to the engine log while a switch is on, writes error lines to OutLog whatever
 * the switch says, and keeps a bounded list of progress lines. The calls share one LogManagerState
 * from the singleton registry, holding the switch, the list and a reused text buffer.
 */
#include "core/LogManager.h"

#include "core/GlobalVar.h"
#include "core/OutLog.h"
#include "engine/Debug.h"
#include "engine/Singletons.h"
#include "script/LanUtil.h"

namespace {

struct LogManagerState {
    LogManagerState() { stringBuilder.reserve(LanUtil::BUFF_SIZE); }
    bool bOpenDebugLog = true;
    std::deque<std::string> list;
    std::string stringBuilder;
};

LogManagerState& st() { return engine::Singletons::get<LogManagerState>(); }

}  // namespace

void LogManager::Log(std::span<const TextValue> arr) {
    auto& s = st();
    if (!s.bOpenDebugLog) return;
    try {
        std::string& b = s.stringBuilder;
        b.clear();
        // clear() normally keeps the capacity, so a buffer grown to the limit is reset to the
        // usual size here.
        if (b.capacity() >= LanUtil::BUFF_SIZE_LIMIT) {
            b.shrink_to_fit();
            b.reserve(LanUtil::BUFF_SIZE);
        }
        for (const auto& value : arr) {
            if (value.textOrNull().empty()) continue;
            b += value.text();
            b += ' ';
        }
        // A copy, so a log listener that writes debug lines itself cannot change it.
        engine::Debug::log(std::string(b));
    } catch (...) {
        // An exception from joining or writing the values becomes this fixed line and does not
        // reach the caller.
        engine::Debug::logError("LogManager.Log output Error!!");
    }
}

void LogManager::Log(const TextValue& log) {
    if (!log.isNull() && st().bOpenDebugLog) engine::Debug::log(log.text());
}

void LogManager::LogError(const TextValue& log, bool containStackTrace) {
    OutLog::Log(GlobalVar::dateTimeText(GlobalVar::localNow()));
    OutLog::Log(log);
    if (containStackTrace) OutLog::Log(OutLog::stackTrace());
    if (st().bOpenDebugLog) engine::Debug::log(log.textOrNull());
}

void LogManager::showLog(const std::string& str) {
    OutLog::addWebLog({str});
    auto& list = st().list;
    list.push_back(str + " Time: " + GlobalVar::dateTimeText(GlobalVar::serverTime()));
    while (list.size() > MAX_LIST_LINES) list.pop_front();
}

// Returns the live list, so later showLog calls change what the caller sees.
const std::deque<std::string>& LogManager::list() { return st().list; }

bool LogManager::bOpenDebugLog() { return st().bOpenDebugLog; }

void LogManager::setOpenDebugLog(bool on) { st().bOpenDebugLog = on; }
