#include "Player.h"

#include <algorithm>
#include <exception>

#include "Application.h"
#include "Behaviour.h"
#include "Debug.h"
#include "EngineState.h"
#include "GUI.h"
#include "Input.h"
#include "Resources.h"
#include "SceneObject.h"
#include "WebRequests.h"

namespace engine {

namespace {
Player* g_current = nullptr;
}

Player::Player(Clock& clock) : clock_(clock), origin_(clock.now()) { g_current = this; }

Player::~Player() {
    if (g_current == this) g_current = nullptr;
}

Player* Player::current() { return g_current; }

template <class F>
void Player::guarded(F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Debug::logException(e.what());
    } catch (...) {
        Debug::logException("unknown exception");
    }
}

void Player::forEachBehaviour(bool activeOnly, const std::function<void(Behaviour&)>& f) {
    std::vector<std::shared_ptr<Behaviour>> all;
    auto roots = EngineState::get().roots;
    for (auto& r : roots) r->collectBehaviours(all, activeOnly);
    for (auto& b : all) {
        if (activeOnly && !b->isActiveAndEnabled()) continue;
        if (b->isDestroyed()) continue;
        guarded([&] { f(*b); });
    }
}

void Player::startPending(std::vector<std::shared_ptr<Behaviour>>& all) {
    for (auto& b : all) {
        if (b->started_ || !b->isActiveAndEnabled()) continue;
        b->started_ = true;
        guarded([&] { b->start(); });
    }
}

void Player::runFrame() {
    if (advancePerFrame_ && frameCount_ > 0) {
        int fps = Application::targetFrameRate();
        auto* manual = dynamic_cast<ManualClock*>(&clock_);
        if (manual) manual->advance(1.0 / (fps > 0 ? fps : 60));
    }
    double now = clock_.now();
    if (paced_ && lastFrameAt_ >= 0) {
        int fps = Application::targetFrameRate();
        double next = lastFrameAt_ + 1.0 / (fps > 0 ? fps : 60);
        if (next > now) {
            clock_.sleepUntil(next);
            now = clock_.now();
        }
    }
    deltaTime_ = lastFrameAt_ < 0 ? 0.0f : static_cast<float>(now - lastFrameAt_);
    if (deltaTime_ > kMaximumDeltaTime) deltaTime_ = kMaximumDeltaTime;
    lastFrameAt_ = now;
    time_ += deltaTime_;
    ++frameCount_;

    Input::beginFrame();
    Resources::tick();
    WebRequests::poll();

    std::vector<std::shared_ptr<Behaviour>> all;
    {
        auto roots = EngineState::get().roots;
        for (auto& r : roots) r->collectBehaviours(all, true);
    }
    startPending(all);

    // Fixed steps that have come due by this frame's time.
    while (fixedTime_ + kFixedDeltaTime <= time_ + 1e-6f) {
        fixedTime_ += kFixedDeltaTime;
        forEachBehaviour(true, [](Behaviour& b) { b.fixedUpdate(); });
    }
    forEachBehaviour(true, [](Behaviour& b) { b.update(); });
    forEachBehaviour(true, [](Behaviour& b) { b.runRoutines(); });
    forEachBehaviour(true, [](Behaviour& b) { b.lateUpdate(); });
    GUI::beginPass();
    forEachBehaviour(true, [](Behaviour& b) { b.onGUI(); });

    flushDestroyQueue();
    Input::endFrame();
}

void Player::runFrames(int n) {
    for (int i = 0; i < n && !quit_; ++i) {
        runFrame();
        if (Application::quitRequested()) quit();
    }
}

int64_t Player::runUntil(const std::function<bool()>& stop, int64_t maxFrames) {
    int64_t n = 0;
    while (!quit_ && (maxFrames < 0 || n < maxFrames)) {
        runFrame();
        ++n;
        if (Application::quitRequested()) {
            quit();
            break;
        }
        if (stop && stop()) break;
    }
    return n;
}

void Player::setPaused(bool paused) {
    forEachBehaviour(false, [paused](Behaviour& b) {
        if (b.awoken_) b.onApplicationPause(paused);
    });
}

void Player::quit() {
    if (quit_) return;
    quit_ = true;
    forEachBehaviour(false, [](Behaviour& b) {
        if (b.awoken_) b.onApplicationQuit();
    });
    Application::setPlaying(false);
}

void Player::queueDestroy(std::shared_ptr<SceneObject> obj) {
    if (std::find(destroyObjects_.begin(), destroyObjects_.end(), obj) == destroyObjects_.end())
        destroyObjects_.push_back(std::move(obj));
}

void Player::queueDestroy(std::shared_ptr<Component> comp) {
    if (std::find(destroyComponents_.begin(), destroyComponents_.end(), comp) == destroyComponents_.end())
        destroyComponents_.push_back(std::move(comp));
}

void Player::flushDestroyQueue() {
    // Destruction may queue more; run until the queues are empty.
    while (!destroyComponents_.empty() || !destroyObjects_.empty()) {
        auto comps = std::move(destroyComponents_);
        destroyComponents_.clear();
        for (auto& c : comps) SceneObject::destroyImmediate(c.get());
        auto objs = std::move(destroyObjects_);
        destroyObjects_.clear();
        for (auto& o : objs) o->destroyNow();
    }
}

}  // namespace engine
