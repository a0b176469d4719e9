#pragma once
// Stands for the engine's web transport loop: every sent web request that has not finished
// is advanced here, once a frame, on the main thread (the Player calls poll()).
#include <cstddef>
#include <memory>

namespace engine {

class WebRequest;

class WebRequests {
public:
    /// Advances every running request: curl transfers move, pieces reach the handlers,
    /// finished requests become done, time-outs fire. Never blocks.
    static void poll();
    /// Waits up to `maxMilliseconds` of wall time for network activity (tests and the
    /// runner when idle); returns at once when nothing is running.
    static void waitForActivity(int maxMilliseconds);
    /// Requests sent and not yet done.
    static size_t activeCount();
    /// Seconds on the Player's clock (a steady clock without a Player); time-outs use it.
    static double now();

private:
    friend class WebRequest;
    struct State;
    static State& state();
    static void add(const std::shared_ptr<WebRequest>& r);
    static void remove(WebRequest* r);
    static void detachEasy(void* easy);
};

}  // namespace engine
