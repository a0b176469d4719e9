#pragma once
// Stands for the engine's console log: ordinary messages, warnings, errors, exceptions.
// Every message is raised on Application's log signal (text, stack, type) and printed
// by the installed sink (standard output by default).
#include <exception>
#include <functional>
#include <string>

namespace engine {

enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

/// The engine's name of a log type ("Error", "Exception", ...).
const char* logTypeName(LogType t);

class Debug {
public:
    static void log(const std::string& text);
    static void logWarning(const std::string& text);
    static void logError(const std::string& text);
    /// An exception caught by the engine: logged with its stack text.
    static void logException(const std::string& text, const std::string& stack = "");

    using Sink = std::function<void(LogType, const std::string& text)>;
    /// Replaces where lines are printed; null restores standard output. Reset, like
    /// silence(), by Singletons::destroyAll().
    static void setSink(Sink sink);
    /// Prints nothing (tests that only watch the log signal).
    static void silence();

    /// Runs an engine callback, logging what it throws as an engine exception.
    template <class F>
    static void guarded(F&& f) {
        try {
            f();
        } catch (const std::exception& e) {
            logException(e.what());
        } catch (...) {
            logException("unknown exception");
        }
    }

private:
    static void emit(LogType type, const std::string& text, const std::string& stack);
};

}  // namespace engine
