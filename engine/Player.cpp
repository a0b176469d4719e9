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
    // Destruction asked for since the last frame still happens.
    flushDestroyQueue();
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

std::vector<std::shared_ptr<Behaviour>> Player::sceneBehaviours(bool activeOnly) {
    std::vector<std::shared_ptr<Behaviour>> all;
    auto roots = EngineState::get().roots;
    for (auto& r : roots) r->collectBehaviours(all, activeOnly);
    return all;
}

void Player::forEachStarted(const std::function<void(Behaviour&)>& f) {
    for (auto& b : sceneBehaviours(true)) {
        if (!b->started_ || !b->isActiveAndEnabled()) continue;
        guarded([&] { f(*b); });
    }
}

void Player::forEachAwoken(const std::function<void(Behaviour&)>& f) {
    for (auto& b : sceneBehaviours(false)) {
        if (!b->awoken_ || b->isDestroyed()) continue;
        guarded([&] { f(*b); });
    }
}

void Player::startPending() {
    for (auto& b : sceneBehaviours(true)) {
        if (b->started_ || !b->isActiveAndEnabled()) continue;
        b->started_ = true;
        guarded([&] { b->start(); });
    }
}

void Player::runFrame() {
    int fps = Application::targetFrameRate();
    if (advancePerFrame_ && frameCount_ > 0) {
        if (auto* manual = dynamic_cast<ManualClock*>(&clock_)) manual->advance(1.0 / (fps > 0 ? fps : 60));
    }
    double now = clock_.now();
    if (paced_ && fps > 0 && lastFrameAt_ >= 0) {
        double next = lastFrameAt_ + 1.0 / fps;
        if (next > now) {
            clock_.sleepUntil(next);
            now = clock_.now();
        }
    }
    deltaTime_ = lastFrameAt_ < 0 ? 0.0 : std::clamp(now - lastFrameAt_, 0.0, double{kMaximumDeltaTime});
    lastFrameAt_ = now;
    time_ += deltaTime_;
    ++frameCount_;

    Input::beginFrame();
    Resources::tick();
    WebRequests::poll();

    startPending();

    // Fixed steps that have come due by this frame's time.
    constexpr double kStep = 0.02;
    while (static_cast<double>(fixedSteps_ + 1) * kStep <= time_ + 1e-9) {
        ++fixedSteps_;
        forEachStarted([](Behaviour& b) { b.fixedUpdate(); });
    }
    forEachStarted([](Behaviour& b) { b.update(); });
    forEachStarted([](Behaviour& b) { b.runRoutines(); });
    forEachStarted([](Behaviour& b) { b.lateUpdate(); });
    GUI::beginPass();
    forEachStarted([](Behaviour& b) { b.onGUI(); });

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
    forEachAwoken([paused](Behaviour& b) { b.onApplicationPause(paused); });
}

void Player::quit() {
    if (quit_) return;
    quit_ = true;
    forEachAwoken([](Behaviour& b) { b.onApplicationQuit(); });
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
