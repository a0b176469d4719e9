#include "android/MainThreadQueue.h"

#include <deque>
#include <mutex>

#include "engine/Debug.h"
#include "engine/Player.h"

namespace android {

namespace {
std::mutex& lock() {
    static std::mutex m;
    return m;
}
std::deque<std::function<void()>>& queue() {
    static std::deque<std::function<void()>> q;
    return q;
}
}  // namespace

void MainThreadQueue::post(std::function<void()> work) {
    std::lock_guard<std::mutex> g(lock());
    queue().push_back(std::move(work));
}

void MainThreadQueue::ensurePumping() {
    engine::Player::addStep(engine::FramePhase::EarlyUpdate, engine::FrameStep::function<&MainThreadQueue::drain>());
}

void MainThreadQueue::clear() {
    std::lock_guard<std::mutex> g(lock());
    queue().clear();
}

void MainThreadQueue::drain() {
    std::deque<std::function<void()>> work;
    {
        std::lock_guard<std::mutex> g(lock());
        work.swap(queue());
    }
    for (auto& w : work) {
        try {
            w();
        } catch (const std::exception& e) {
            engine::Debug::logException(e.what());
        }
    }
}

}  // namespace android
