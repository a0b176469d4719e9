// One tick of the timer list with 100, 1,000 and 10,000 timers, with none due and with every
// tenth timer due on every tick, against a plain vector of (last time, interval, function).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "RatioReporter.h"
#include "core/FrameTimerManager.h"
#include "engine/Clock.h"
#include "engine/Player.h"
#include "engine/Singletons.h"
#include "engine/Time.h"

namespace {

// An interval the manual clock does not reach in a run, so such a timer costs its check and
// nothing more.
constexpr float kNever = 1e9f;
const int kSizes[] = {100, 1000, 10000};
const int kDueEvery[] = {0, 10};  // 0: none due

struct Sink : engine::LifetimeOwner {
    int64_t hits = 0;
    void onTick(float) { ++hits; }
};

// The test for 0 comes first and keeps the modulo from dividing by zero. With 100 timers and 10,
// the due ones are 0, 10, 20 and so on to 90.
bool isDue(int i, int dueEvery) { return dueEvery > 0 && i % dueEvery == 0; }

void BM_TimerTick(benchmark::State& state) {
    // Clears what an earlier benchmark left, so the list holds exactly the n timers added below.
    engine::Singletons::destroyAll();
    engine::ManualClock clock;
    engine::Player player(clock);
    const int n = static_cast<int>(state.range(0));
    const int dueEvery = static_cast<int>(state.range(1));
    // Sized once and never grown, since the timers hold pointers to its elements.
    std::vector<Sink> sinks(static_cast<size_t>(n));
    auto* timers = FrameTimerManager::getInstance();
    for (int i = 0; i < n; ++i)
        timers->add("bench", isDue(i, dueEvery) ? 0.0f : kNever, OnTick0::bind<&Sink::onTick>(&sinks[static_cast<size_t>(i)]), -1);
    for (auto _ : state) {
        // Time has to move before each tick, so that a timer with interval 0 has some elapsed time
        // to be due on.
        clock.advance(engine::Time::fixedDeltaTime());
        timers->frameHandle();
    }
    benchmark::DoNotOptimize(sinks.data());
    // Runs while the sinks still exist, so the timer list goes before the objects its callbacks
    // point to.
    engine::Singletons::destroyAll();
}

struct PeerTimer {
    float last;
    float delay;
    std::function<void(float)> fn;
};

// The same timers, clock steps and callbacks as BM_TimerTick, with the least bookkeeping that can
// do the job.
void BM_PeerTick(benchmark::State& state) {
    engine::ManualClock clock;
    engine::Player player(clock);
    const int n = static_cast<int>(state.range(0));
    const int dueEvery = static_cast<int>(state.range(1));
    std::vector<Sink> sinks(static_cast<size_t>(n));
    std::vector<PeerTimer> timers;
    for (int i = 0; i < n; ++i) {
        Sink* s = &sinks[static_cast<size_t>(i)];
        timers.push_back({0.0f, isDue(i, dueEvery) ? 0.0f : kNever, [s](float dt) { s->onTick(dt); }});
    }
    for (auto _ : state) {
        clock.advance(engine::Time::fixedDeltaTime());
        const float now = engine::Time::realtimeSinceStartup();
        // Walks from the last timer to the first; testing before the decrement ends the loop at 0
        // without the unsigned index wrapping, also for an empty list.
        for (size_t i = timers.size(); i-- > 0;) {
            auto& t = timers[i];
            // Strictly greater, so interval 0 fires only once time has passed. After a step of
            // 0.02 a due timer sees 0.02 > 0 and gets 0.02 as its dt.
            if (now - t.last > t.delay) {
                const float dt = now - t.last;
                t.last = now;
                t.fn(dt);
            }
        }
    }
    benchmark::DoNotOptimize(sinks.data());
}

}  // namespace

int main(int argc, char** argv) {
    // Ours and the peer side by side for each case, so clock drift touches both alike.
    for (int d : kDueEvery) {
        for (int n : kSizes) {
            benchmark::RegisterBenchmark("BM_TimerTick", BM_TimerTick)->Args({n, d});
            benchmark::RegisterBenchmark("BM_PeerTick", BM_PeerTick)->Args({n, d});
        }
    }
    RatioReporter reporter;
    // A nonzero result ends the program before any ratio is printed.
    if (const int rc = reporter.run(argc, argv)) return rc;
    for (int d : kDueEvery) {
        for (int n : kSizes) {
            // Rebuilds the suffix the library appends for Args, such as /1000/10, since the
            // results are looked up by full name.
            const std::string arg = std::string("/").append(std::to_string(n)).append("/").append(std::to_string(d));
            reporter.printRatio("timers/peer timers=" + std::to_string(n) + (d ? " tenth-due" : " none-due"),
                                "BM_TimerTick" + arg, "BM_PeerTick" + arg);
        }
    }
    benchmark::Shutdown();
    return 0;
}
