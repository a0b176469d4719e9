#pragma once
// Stands for the engine's profiler recorders: a recorder started on a counter (category and
// name) reads the counter's last sample. Counters exist only once set (tests set them, as
// the engine would publish them); a recorder on an unknown counter is not valid and reads 0.
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

enum class ProfilerCategory { Render, Memory };

class ProfilerRecorder {
public:
    ProfilerRecorder() = default;
    /// Starts a recorder on the counter, keeping `capacity` samples (the last one is read).
    static ProfilerRecorder StartNew(ProfilerCategory category, const std::string& statName, int capacity = 1);

    /// Started on a counter that exists, and not disposed.
    bool valid() const;
    /// The counter's last sample; 0 when not valid.
    int64_t LastValue() const;
    void Dispose();

    /// Publishes a counter's current value (creating the counter).
    static void setCounter(ProfilerCategory category, const std::string& statName, int64_t value);
    /// Forgets every counter; recorders started on them become invalid.
    static void clearCounters();

    struct Counter;

private:
    std::shared_ptr<Counter> counter_;
};

}  // namespace engine
