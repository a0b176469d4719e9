#pragma once
// Stands for the engine's player loop: runs frames on an injected clock, paced to the
// target frame rate, with a fixed step of 0.02 s.
//
// Frame order: input, pending asynchronous operations, web requests, start of new behaviours, the fixed steps that are due, update,
// routines, late update, the GUI pass, then the destruction queued during the frame.
// Every callback is guarded: an exception is logged as an engine exception and the
// remaining callbacks of the frame still run.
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
    static constexpr float kFixedDeltaTime = 0.02f;
    static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

    explicit Player(Clock& clock);
    ~Player();
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    /// The Player that is running, or null.
    static Player* current();

    /// With a manual clock: advance it by one frame of the target rate before each frame.
    void setAdvanceClockPerFrame(bool on) { advancePerFrame_ = on; }
    /// With the steady clock: sleep between frames to keep the target rate.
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
    float deltaTime() const { return deltaTime_; }
    float time() const { return time_; }
    int64_t frameCount() const { return frameCount_; }
    Clock& clock() { return clock_; }

    /// Queues an object or component for destruction at the end of the frame.
    void queueDestroy(std::shared_ptr<SceneObject> obj);
    void queueDestroy(std::shared_ptr<Component> comp);

private:
    template <class F>
    void guarded(F&& f);
    void forEachBehaviour(bool activeOnly, const std::function<void(Behaviour&)>& f);
    void startPending(std::vector<std::shared_ptr<Behaviour>>& all);
    void flushDestroyQueue();

    Clock& clock_;
    double origin_;
    double lastFrameAt_ = -1;
    float deltaTime_ = 0;
    float time_ = 0;
    float fixedTime_ = 0;
    int64_t frameCount_ = 0;
    bool advancePerFrame_ = false;
    bool paced_ = false;
    bool quit_ = false;
    std::vector<std::shared_ptr<SceneObject>> destroyObjects_;
    std::vector<std::shared_ptr<Component>> destroyComponents_;
};

}  // namespace engine
