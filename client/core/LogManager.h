#pragma once
// Debug lines (only while bOpenDebugLog is on), explicit error lines and the visible log
// list of the last 100 progress lines.
#include <deque>
#include <string>

#include "core/TextValue.h"

class LogManager {
public:
    /// One debug line of the values, each followed by one space (empty texts skipped).
    static void Log(std::initializer_list<TextValue> arr);
    template <class A, class B, class... R>
    static void Log(const A& a, const B& b, const R&... rest) {
        Log({TextValue(a), TextValue(b), TextValue(rest)...});
    }
    /// One value written as it is (nothing for null).
    static void Log(const TextValue& log);
    /// Adds date-time, the text and (when asked) the stack to the error log.
    static void LogError(const TextValue& log, bool containStackTrace);
    /// Appends the text with " Time: " and the server time to the visible list.
    static void showLog(const std::string& str);
    static const std::deque<std::string>& list();

    static bool bOpenDebugLog();
    static void setOpenDebugLog(bool on);
};
