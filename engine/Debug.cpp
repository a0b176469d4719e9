#include "Debug.h"

#include <cstdio>
#include <mutex>

#include "EngineState.h"

namespace engine {

namespace {
std::mutex g_sinkMutex;
}  // namespace

const char* logTypeName(LogType t) {
    switch (t) {
        case LogType::Error: return "Error";
        case LogType::Assert: return "Assert";
        case LogType::Warning: return "Warning";
        case LogType::Log: return "Log";
        case LogType::Exception: return "Exception";
    }
    return "Log";
}

void Debug::setSink(Sink sink) {
    std::lock_guard<std::mutex> lock(g_sinkMutex);
    auto& s = EngineState::get();
    s.debugSink = std::move(sink);
    s.debugSilent = false;
}

void Debug::silence() {
    std::lock_guard<std::mutex> lock(g_sinkMutex);
    auto& s = EngineState::get();
    s.debugSink = nullptr;
    s.debugSilent = true;
}

void Debug::emit(LogType type, const std::string& text, const std::string& stack) {
    {
        std::lock_guard<std::mutex> lock(g_sinkMutex);
        auto& s = EngineState::get();
        if (s.debugSink) {
            s.debugSink(type, text);
        } else if (!s.debugSilent) {
            FILE* out = (type == LogType::Log) ? stdout : stderr;
            if (type == LogType::Log)
                std::fprintf(out, "%s\n", text.c_str());
            else
                std::fprintf(out, "[%s] %s\n", logTypeName(type), text.c_str());
            std::fflush(out);
        }
    }
    EngineState::get().logMessage.emit(text, stack, type);
}

void Debug::log(const std::string& text) { emit(LogType::Log, text, ""); }
void Debug::logWarning(const std::string& text) { emit(LogType::Warning, text, ""); }
void Debug::logError(const std::string& text) { emit(LogType::Error, text, ""); }
void Debug::logException(const std::string& text, const std::string& stack) {
    emit(LogType::Exception, text, stack);
}

}  // namespace engine
