#pragma once
// Stands for the engine's device facts: the system memory size and mip streaming support.
namespace engine {

class SystemInfo {
public:
    /// Megabytes of system memory (set by tests; 4096 at start).
    static int systemMemorySize();
    static void setSystemMemorySize(int mb);
    static bool supportsMipStreaming();
    static void setSupportsMipStreaming(bool on);
};

}  // namespace engine
