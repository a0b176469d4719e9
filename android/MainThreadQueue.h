#pragma once
// Stands for the engine's hand-over from the platform's threads to the main thread: work
// posted from any thread runs on the main thread in the next frame's EarlyUpdate phase.
#include <functional>

namespace android {

class MainThreadQueue {
public:
    /// Queues work; safe from any thread.
    static void post(std::function<void()> work);
    /// Adds the draining step to the frame loop (main thread; once is enough).
    static void ensurePumping();
    /// Runs the queued work now, in order (main thread).
    static void drain();
    /// Drops the queued work (tests' tear-down).
    static void clear();
};

}  // namespace android
