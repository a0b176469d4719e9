/*
 * Keeps two lists of callbacks, one that ends workers and one that destroys singletons, and runs
 * them in that order on teardown. Singletons::get fills both as instances are made.
 */
#include "Singletons.h"

#ifdef RPG_SINGLETONS_CHECK_THREAD
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <thread>
#endif

namespace engine {

namespace {
std::vector<std::function<void()>>& destroyers() {
    static std::vector<std::function<void()>> list;
    return list;
}
std::vector<std::function<void()>>& workerEnds() {
    static std::vector<std::function<void()>> list;
    return list;
}
#ifdef RPG_SINGLETONS_CHECK_THREAD
std::atomic<std::thread::id>& owner() {
    static std::atomic<std::thread::id> id{};
    return id;
}
#endif
}  // namespace

#ifdef RPG_SINGLETONS_CHECK_THREAD
void Singletons::checkThread() {
    const std::thread::id self = std::this_thread::get_id();
    std::thread::id held = owner().load(std::memory_order_relaxed);
    if (held == self) return;
    // The first caller claims the registry. If another thread gets there first, the exchange loads
    // that thread's id into held and the program aborts.
    if (held == std::thread::id{} && owner().compare_exchange_strong(held, self)) return;
    if (held == self) return;
    std::fputs("Singletons: a singleton was used off the thread that owns the registry\n", stderr);
    std::abort();
}
#endif

void Singletons::registerDestroyer(std::function<void()> destroyer) {
    destroyers().push_back(std::move(destroyer));
}

void Singletons::registerWorkerEnd(std::function<void()> end) { workerEnds().push_back(std::move(end)); }

void Singletons::destroyAll() {
    // Every worker ends before any state it may have been started from goes.
    auto ends = std::move(workerEnds());
    // The callbacks run from a local list, so one that registers another does not disturb the
    // loop.
    workerEnds().clear();
    for (auto& end : ends) end();
    auto& list = destroyers();
    // A destroyer may create or destroy others; drain until empty.
    while (!list.empty()) {
        // Taken off the list before it runs, so singletons made by the destroyer land at the back
        // and are drained next.
        auto d = std::move(list.back());
        list.pop_back();
        d();
    }
    // Drops worker callbacks registered during the drain, whose singletons are already destroyed.
    workerEnds().clear();
#ifdef RPG_SINGLETONS_CHECK_THREAD
    owner() = std::thread::id{};
#endif
}

size_t Singletons::count() { return destroyers().size(); }

}  // namespace engine
