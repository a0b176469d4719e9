#pragma once
// Stands for the engine's player loop: runs frames on an injected clock, paced to the
// target frame rate, with a fixed step of 0.02 s.
//
// Frame order: input, pending asynchronous operations, web requests, start of new behaviours, the fixed steps that are due, update,
// routines, late update, the GUI pass, then the destruction queued during the frame.
// Every callback is guarded: an exception is logged as an engine exception and the
// remaining callbacks of the frame still run. A behaviour added or enabled during a frame
// is started at the next frame; no pass of the current frame reaches it before that.
#include <functional>
#include <memory>
#include <vector>

#include "Clock.h"

namespace engine {

class Behaviour;
class SceneObject;
class Component;

class Player {
public:
    /// Seconds of game time per fixed step.
    static constexpr float kFixedDeltaTime = 0.02f;
    /// Longest frame the game time counts, in seconds; longer frames are clamped to it.
    static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

    explicit Player(Clock& clock);
    ~Player();
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    /// The Player that is running, or null.
    static Player* current();

    /// With a manual clock: advance it by one frame of the target rate (60 fps when the
    /// target is unset) before each frame but the first.
    void setAdvanceClockPerFrame(bool on) { advancePerFrame_ = on; }
    /// Sleep between frames to keep the target rate (no pacing when the target is unset).
    void setPaced(bool on) { paced_ = on; }

    void runFrame();
    void runFrames(int n);
    /// Runs frames until `stop` answers true after a frame, quit is asked, or `maxFrames`
    /// have run (negative: no limit). Returns the number of frames run.
    int64_t runUntil(const std::function<bool()>& stop, int64_t maxFrames);

    /// Pauses or resumes the application (pause callbacks).
    void setPaused(bool paused);
    /// Runs the quit callbacks of every behaviour (once).
    void quit();
    bool hasQuit() const { return quit_; }

    // Time values (read through engine::Time).
    double realtimeSinceStartup() const { return clock_.now() - origin_; }
    float deltaTime() const { return static_cast<float>(deltaTime_); }
    float time() const { return static_cast<float>(time_); }
    int64_t frameCount() const { return frameCount_; }
    Clock& clock() { return clock_; }

    /// Queues an object or component for destruction at the end of the frame.
    void queueDestroy(std::shared_ptr<SceneObject> obj);
    void queueDestroy(std::shared_ptr<Component> comp);

private:
    template <class F>
    void guarded(F&& f);
    // Frame passes reach only started, active and enabled behaviours; pause and quit
    // reach every awoken one.
    static std::vector<std::shared_ptr<Behaviour>> sceneBehaviours(bool activeOnly);
    void forEachStarted(const std::function<void(Behaviour&)>& f);
    void forEachAwoken(const std::function<void(Behaviour&)>& f);
    void startPending();
    void flushDestroyQueue();

    Clock& clock_;
    double origin_;
    double lastFrameAt_ = -1;
    // Game time is kept in double so fixed steps stay exact over long runs.
    double deltaTime_ = 0;
    double time_ = 0;
    int64_t fixedSteps_ = 0;
    int64_t frameCount_ = 0;
    bool advancePerFrame_ = false;
    bool paced_ = false;
    bool quit_ = false;
    std::vector<std::shared_ptr<SceneObject>> destroyObjects_;
    std::vector<std::shared_ptr<Component>> destroyComponents_;
};

}  // namespace engine
