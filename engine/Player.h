#pragma once
// Stands for the engine's player loop: runs frames on an injected clock, paced to the
// target frame rate, with a fixed step of 0.02 s.
//
// A frame, in order:
//   input, pending asynchronous operations, web requests
//   EarlyUpdate steps
//   start of the behaviours enabled since the last frame (start before any pass reaches them)
//   per fixed step that is due: fixedUpdate, then the FixedUpdate steps
//   PreUpdate steps, update, routines, Update steps
//   PreLateUpdate steps, lateUpdate, PostLateUpdate steps
//   PreRender steps, the GUI pass (onGUI), EndOfFrame steps
//   the destruction queued during the frame
// Engine systems take their place as steps of a phase instead of editing the frame: physics
// in FixedUpdate, the UI event system in PreUpdate, tweens in Update, the animator and the
// timeline director in PreLateUpdate, particles, audio and video in PostLateUpdate, the UI
// canvas rebuild in PreRender. Steps of a phase run by their order number, then in the order
// they were added; a step added while its phase runs first runs at the next frame.
//
// Every callback and step is guarded: an exception is logged as an engine exception and the
// remaining callbacks of the frame still run. A behaviour added or enabled during a frame is
// started at the next frame; no pass of the current frame reaches it before that.
//
// The passes walk live lists rather than the scene tree: a behaviour joins the list of a
// callback when it is awake, enabled, active in the hierarchy and started, and only when its
// class overrides that callback (worked out when it is added with addComponent); it leaves
// when it is disabled, deactivated or destroyed. A pass costs one call per behaviour in its
// list and allocates nothing. Within a pass behaviours run in the order they joined the
// list. Leaving only blanks the entry; a pass compacts its list before it starts.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "Clock.h"
#include "Delegate.h"

namespace engine {

class Behaviour;
class SceneObject;
class Component;

/// The named phases of a frame that engine systems add steps to (see the frame above).
enum class FramePhase : uint8_t {
    EarlyUpdate,
    FixedUpdate,
    PreUpdate,
    Update,
    PreLateUpdate,
    PostLateUpdate,
    PreRender,
    EndOfFrame,
};

/// One step of an engine system, run once per frame (FixedUpdate: once per fixed step).
using FrameStep = Delegate<void()>;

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

    /// Adds a step to a phase of every frame; lower `order` runs first. The step ends with
    /// its owner (see Delegate.h). A null step is ignored; an equal step is added once.
    static void addStep(FramePhase phase, const FrameStep& step, int order = 0);
    /// Removes the equal step of the phase.
    static void removeStep(FramePhase phase, const FrameStep& step);
    /// Steps listed in a phase (those whose owner is gone count until the phase next runs).
    static size_t stepCount(FramePhase phase);
    /// Behaviours the pass of a frame callback reaches now (a flag of Behaviour::Callback).
    static size_t liveCount(uint8_t callback);

    struct Loop;

private:
    // Pause and quit reach every awoken behaviour, in the order of the scene tree.
    static std::vector<std::shared_ptr<Behaviour>> sceneBehaviours();
    void forEachAwoken(const std::function<void(Behaviour&)>& f);
    void flushDestroyQueue();

    // Kept up to date by behaviours and scene objects (see Behaviour.cpp, SceneObject.cpp).
    friend class Behaviour;
    friend class SceneObject;
    /// Puts the behaviour in or out of each live list after a change of its state.
    static void sync(Behaviour& b);
    /// Takes the behaviour out of every live list (it is destroyed or torn down).
    static void leave(Behaviour& b);
    /// Keeps a component that is destroyed while a pass runs alive until the pass ends, so
    /// the behaviour being called is never freed under its own callback.
    static void holdThroughPass(std::shared_ptr<Component> comp);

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
