#pragma once
// Debug lines (written to the engine's log only while bOpenDebugLog is on), explicit
// error lines and the visible log list of the last 100 progress lines.
#include <deque>
#include <initializer_list>
#include <span>
#include <string>

#include "core/TextValue.h"

class LogManager {
public:
    /// Most lines the visible log list keeps.
    static constexpr size_t MAX_LIST_LINES = 100;

    /// One debug line of the values, each followed by one space: an empty text adds
    /// nothing, a null value only the space.
    static void Log(std::initializer_list<TextValue> arr) { Log(std::span<const TextValue>(arr.begin(), arr.size())); }
    static void Log(std::span<const TextValue> arr);
    template <class A, class B, class... R>
    static void Log(const A& a, const B& b, const R&... rest) {
        Log({TextValue(a), TextValue(b), TextValue(rest)...});
    }
    /// One value written as it is (nothing for null).
    static void Log(const TextValue& log);
    /// Adds the local date-time, the text and (when asked) the stack to the error log,
    /// one line each, then writes the text as a debug line.
    static void LogError(const TextValue& log, bool containStackTrace);
    /// Appends the text with " Time: " and the server time to the visible list.
    static void showLog(const std::string& str);
    /// The visible log list, oldest first.
    static const std::deque<std::string>& list();

    static bool bOpenDebugLog();
    static void setOpenDebugLog(bool on);
};
