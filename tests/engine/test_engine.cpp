// Tests of the engine kernel stand-in: the frame loop and its callbacks, scene objects and
// components, deferred destruction, routines, input, GUI recording, delegates, signals,
// the singleton registry and the small static facilities.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/Application.h"
#include "engine/AudioClip.h"
#include "engine/Behaviour.h"
#include "engine/Camera.h"
#include "engine/Clock.h"
#include "engine/Debug.h"
#include "engine/Delegate.h"
#include "engine/GUI.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/Microphone.h"
#include "engine/Player.h"
#include "engine/RectTransform.h"
#include "engine/Renderer.h"
#include "engine/RenderPipeline.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/Screen.h"
#include "engine/Signal.h"
#include "engine/Singletons.h"
#include "engine/Sprite.h"
#include "engine/SpriteAtlasManager.h"
#include "engine/Texture2D.h"
#include "engine/Time.h"

namespace {

using engine::SceneObject;
using Journal = std::vector<std::string>;

// A behaviour that notes every callback as "tag.callback" and then runs an optional hook.
class Probe : public engine::Behaviour {
    // Gives the class the type name by which components can be looked up with a string, here
    // "Probe".
    ENGINE_COMPONENT(Probe)
public:
    // Disabling in the constructor happens before the probe is attached, so it wakes already
    // disabled: its journal then holds "awake" and no "onEnable".
    Probe(Journal& journal, std::string tag, bool startEnabled = true) : journal_(journal), tag_(std::move(tag)) {
        if (!startEnabled) setEnabled(false);
    }
    /// Runs after each noted callback with the callback's name.
    std::function<void(const std::string&)> hook;

    // Every callback is overridden so that the probe is listed for each pass. A class that
    // overrides fewer is left out of the other passes, which the callback mask tests rely on.
    void awake() override { note("awake"); }
    void start() override { note("start"); }
    void fixedUpdate() override { note("fixedUpdate"); }
    void update() override { note("update"); }
    void lateUpdate() override { note("lateUpdate"); }
    void onGUI() override { note("onGUI"); }
    void onApplicationPause(bool paused) override { note(paused ? "pause(true)" : "pause(false)"); }
    void onApplicationQuit() override { note("onApplicationQuit"); }
    void onDestroy() override { note("onDestroy"); }
    void onEnable() override { note("onEnable"); }
    void onDisable() override { note("onDisable"); }

    const std::string& tag() const { return tag_; }

private:
    // The entry is written before the hook runs, so a callback whose hook throws still shows in
    // the journal. The hook runs inside the callback, which lets a test destroy objects, start
    // routines or throw at that exact point of the frame.
    void note(const std::string& what) {
        journal_.push_back(tag_ + "." + what);
        if (hook) hook(what);
    }
    // Only a reference is kept, so the journal has to outlive every callback of the probe.
    Journal& journal_;
    std::string tag_;
};

// Derives from Probe but has its own type name, to tell apart a lookup by type, which also matches
// derived classes, and a lookup by name, which does not.
class Special : public Probe {
    ENGINE_COMPONENT(Special)
public:
    using Probe::Probe;
};

// Fails on waking, to show that adding a component survives it.
class ThrowsInAwake : public engine::Behaviour {
    ENGINE_COMPONENT(ThrowsInAwake)
public:
    void awake() override { throw std::runtime_error("awake failed"); }
};

// A plain owner of method delegates.
struct Counter : engine::LifetimeOwner {
    int hits = 0;
    void add(int n) { hits += n; }
    int twice(int n) { return 2 * n; }
    // Ends the lifetime while the object stays allocated, so a test can see its delegates expire
    // and still read its fields.
    void finish() { endLifetime(); }
};

// Entries of `j` that belong to `tag`.
Journal of(const Journal& j, const std::string& tag) {
    Journal out;
    // Finding the text at position 0 makes this a prefix test. The dot belongs to the prefix so
    // that tag "a" does not also take entries of a tag such as "ab".
    for (auto& e : j)
        if (e.rfind(tag + ".", 0) == 0) out.push_back(e);
    return out;
}

// Counts whole entries, tag included: "a.update" does not match "a.lateUpdate".
int countOf(const Journal& j, const std::string& entry) {
    return static_cast<int>(std::count(j.begin(), j.end(), entry));
}

// Journal entries added since `from`.
Journal since(const Journal& j, size_t from) { return Journal(j.begin() + static_cast<long>(from), j.end()); }

struct LogLine {
    std::string text;
    std::string stack;
    engine::LogType type;
};

// Collects every message raised on the application's log signal while it lives.
struct LogCapture {
    using Handler = engine::Delegate<void(const std::string&, const std::string&, engine::LogType)>;
    std::vector<LogLine> lines;
    // Kept as a member because removal compares delegates: two delegates made from the same lambda
    // are not equal, so the destructor needs the very one that was added.
    Handler handler = [this](const std::string& t, const std::string& s, engine::LogType ty) {
        lines.push_back({t, s, ty});
    };
    LogCapture() { engine::Application::logMessageReceived().add(handler); }
    ~LogCapture() { engine::Application::logMessageReceived().remove(handler); }
    // The handler captures this object's address, so a copy would write its messages into the
    // original.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    std::vector<std::string> texts(engine::LogType type) const {
        std::vector<std::string> out;
        for (auto& l : lines)
            if (l.type == type) out.push_back(l.text);
        return out;
    }
};

class EngineTest : public ::testing::Test {
protected:
    // Clearing resets the debug output as well, so silencing has to come second. Starting from an
    // empty registry keeps tests independent of what ran before them.
    void SetUp() override {
        engine::Singletons::destroyAll();
        engine::Debug::silence();
    }
    void TearDown() override { engine::Singletons::destroyAll(); }

    Journal journal;
};

class PlayerTest : public EngineTest {
protected:
    // The base clears the registry first; a player made before that would lose the state it
    // depends on.
    void SetUp() override {
        EngineTest::SetUp();
        player = std::make_unique<engine::Player>(clock);
    }
    // The reverse of the set-up: the player goes while the registry still holds the engine state.
    void TearDown() override {
        player.reset();
        EngineTest::TearDown();
    }

    // A root object carrying a probe.
    std::shared_ptr<Probe> probeOn(const std::string& objectName, const std::string& tag,
                                   SceneObject* parent = nullptr) {
        auto obj = SceneObject::create(objectName, parent);
        return obj->addComponent<Probe>(journal, tag);
    }

    // Declared before the player so that it outlives it; tests move it by hand to make time pass.
    engine::ManualClock clock;
    std::unique_ptr<engine::Player> player;
};

// ---------------------------------------------------------------------------------------
// Frame loop

TEST_F(PlayerTest, CallbacksOfAFrameRunPassByPassWithStartOnceBeforeTheFirstStep) {
    engine::Application::setTargetFrameRate(50);  // one fixed step per frame after the first
    player->setAdvanceClockPerFrame(true);
    auto a = probeOn("A", "a");
    auto b = probeOn("B", "b");
    a->hook = [&](const std::string& cb) {
        // Starting a routine runs its first step at once, inside this callback. That is why
        // "a.routine" stands before "b.start" in the first frame.
        if (cb == "start") a->startRoutine([&] {
            journal.push_back("a.routine");
            return true;
        });
    };
    EXPECT_EQ(journal, (Journal{"a.awake", "a.onEnable", "b.awake", "b.onEnable"}));

    journal.clear();
    player->runFrame();
    // The first frame has no elapsed time and so no fixed step. The routine does not step again in
    // the frame that started it.
    EXPECT_EQ(journal, (Journal{"a.start", "a.routine", "b.start", "a.update", "b.update", "a.lateUpdate",
                                "b.lateUpdate", "a.onGUI", "b.onGUI"}));

    for (int frame = 2; frame <= 3; ++frame) {
        SCOPED_TRACE(frame);
        journal.clear();
        player->runFrame();
        // From the second frame on, each frame is 0.02 s long and holds one fixed step. Routines
        // resume between the update and late update passes, and no start comes back.
        EXPECT_EQ(journal, (Journal{"a.fixedUpdate", "b.fixedUpdate", "a.update", "b.update", "a.routine",
                                    "a.lateUpdate", "b.lateUpdate", "a.onGUI", "b.onGUI"}));
    }
}

// A tiled image far from its pivot (here 1e9 units, where a float's step is 64, far more
// than a tile) counts its tiles instead of stepping towards the edge, so building its mesh
// ends: with the tiles that float positions there can still tell apart.
TEST_F(EngineTest, ATiledImageFarFromItsPivotStillBuildsItsMesh) {
    struct Case {
        engine::Vector2 pivot;
        bool near;  // every tile of 20 x 10 is told apart
    } cases[] = {{{0.5f, 0.5f}, true}, {{0.5f, -1.7e7f}, false}, {{-1e7f, 0.5f}, false}};
    for (auto& c : cases) {
        auto o = SceneObject::create("tiled");
        auto rt = o->addComponent<engine::RectTransform>();
        // 100 x 60 units filled with tiles of 20 x 10 take 5 columns and 6 rows, the 30 quads
        // expected below.
        rt->setSizeDelta({100, 60});
        rt->setPivot(c.pivot);
        auto img = o->addComponent<engine::Image>();
        auto s = std::make_shared<engine::Sprite>();
        s->texture = std::make_shared<engine::Texture2D>(40, 40);
        s->rect = {10, 20, 20, 10};
        img->setSprite(s);
        img->setType(engine::ImageType::Tiled);
        // Builds the mesh directly, without a player or a frame.
        img->rebuild();
        const int quads = img->mesh().quadCount();
        // Far from the pivot neighbouring tile edges can round to the same float, so fewer quads
        // are accepted there but not more.
        if (c.near) EXPECT_EQ(quads, 30);
        else EXPECT_LE(quads, 30) << c.pivot.x << " " << c.pivot.y;
    }
}

// A clip is made only up to its value cap: sizes from files and microphones beyond it are
// refused (logged) before any memory is taken, and a product that overflows int is too.
TEST_F(EngineTest, AudioClipsBeyondTheValueCapAreRefused) {
    std::vector<std::string> errors;
    engine::Debug::setSink([&](engine::LogType t, const std::string& s) {
        if (t == engine::LogType::Error) errors.push_back(s);
    });
    struct Case {
        int samples, channels;
        bool made;
    } cases[] = {{44100, 2, true}, {(1 << 26) + 1, 2, false}, {2147483647, 8, false}};
    for (auto& c : cases) {
        // Cleared per case, because each refused clip must log exactly one error and an accepted
        // one none.
        errors.clear();
        auto clip = engine::AudioClip::create("c", c.samples, c.channels, 44100, false);
        EXPECT_EQ(clip != nullptr, c.made) << c.samples << " x " << c.channels;
        EXPECT_EQ(errors.size(), c.made ? 0u : 1u) << c.samples << " x " << c.channels;
    }
    engine::Microphone::devices() = {"mic"};
    // 100000 s at 100000 samples a second is 10^10 samples, more than an int holds.
    EXPECT_EQ(engine::Microphone::Start("mic", false, 100000, 100000), nullptr) << "100000 s at 100 kHz";
    // The sink refers to a local list, so it is taken out before that list goes out of scope and
    // later messages could reach it.
    engine::Debug::setSink(nullptr);
}

TEST_F(EngineTest, FixedStepsFollowElapsedGameTime) {
    struct Case {
        int fps;
        int frames;
        int fixedSteps;
    };
    // The first frame has no elapsed time; each later frame adds 1/fps seconds.
    const Case cases[] = {
        {60, 1, 0}, {60, 6, 4}, {60, 7, 5}, {60, 601, 500}, {30, 4, 5}, {50, 51, 50}, {120, 13, 5}, {10, 3, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fps << " fps, " << c.frames << " frames");
        // Each case needs a fresh registry: frame count, game time and the target rate would
        // otherwise carry over from the case before.
        engine::Singletons::destroyAll();
        engine::Debug::silence();
        Journal j;
        engine::ManualClock clock;
        engine::Player player(clock);
        player.setAdvanceClockPerFrame(true);
        engine::Application::setTargetFrameRate(c.fps);
        SceneObject::create("A")->addComponent<Probe>(j, "a");
        player.runFrames(c.frames);
        // With 60 fps, 6 frames hold 5/60 = 0.083 s and so 4 steps of 0.02 s; the seventh brings
        // 0.1 s and the fifth step. The 601 frame case covers 10 s, long enough for a drift in the
        // running sum to show as a step too many or too few.
        EXPECT_EQ(countOf(j, "a.fixedUpdate"), c.fixedSteps);
        EXPECT_NEAR(clock.now(), (c.frames - 1) / static_cast<double>(c.fps), 1e-9);
    }
}

TEST_F(PlayerTest, SixtyFramesPerSecondGiveFiveFixedStepsInEverySixFrames) {
    engine::Application::setTargetFrameRate(60);
    player->setAdvanceClockPerFrame(true);
    probeOn("A", "a");
    // Run apart because it has no elapsed time; counting it would leave the first window a frame
    // short.
    player->runFrame();
    for (int window = 0; window < 200; ++window) {
        size_t before = journal.size();
        player->runFrames(6);
        // Six frames are 0.1 s, which is five steps of 0.02 s. Checking each of the 200 windows,
        // rather than one total, also catches a step that slips from one window into the next.
        ASSERT_EQ(countOf(since(journal, before), "a.fixedUpdate"), 5) << "window " << window;
    }
}

TEST_F(PlayerTest, LongFrameIsClampedToTheMaximumDelta) {
    probeOn("A", "a");
    player->runFrame();
    clock.advance(5.0);
    player->runFrame();
    // Five seconds passed on the clock, but the frame counts only the maximum. Game time therefore
    // falls behind real time, which still reads 5, and the number of catch-up steps stays bounded.
    EXPECT_FLOAT_EQ(engine::Time::deltaTime(), engine::Player::kMaximumDeltaTime);
    EXPECT_FLOAT_EQ(engine::Time::time(), engine::Player::kMaximumDeltaTime);
    EXPECT_DOUBLE_EQ(engine::Time::realtimeSinceStartupAsDouble(), 5.0);
    EXPECT_EQ(countOf(journal, "a.fixedUpdate"), 16);  // floor((1/3) / 0.02)
}

TEST_F(EngineTest, PacingWaitsForTheTargetFrameRateOnlyWhenOneIsSet) {
    struct Case {
        int fps;
        double realtimeAfterThreeFrames;
    };
    // Three frames have two waits between them: 2/50 = 0.04 s and 2/25 = 0.08 s. A rate of -1
    // means no target, so the clock does not move.
    for (const Case& c : {Case{50, 0.04}, Case{25, 0.08}, Case{-1, 0.0}}) {
        SCOPED_TRACE(c.fps);
        engine::ManualClock manual;
        engine::Player paced(manual);
        // With pacing on, waiting is what moves the manual clock; the test does not advance it
        // itself.
        paced.setPaced(true);
        engine::Application::setTargetFrameRate(c.fps);
        paced.runFrames(3);
        EXPECT_NEAR(manual.now(), c.realtimeAfterThreeFrames, 1e-9);
    }
}

TEST_F(PlayerTest, BehaviourAddedDuringAFrameStartsAtTheNextFrameBeforeItsFirstPass) {
    engine::Application::setTargetFrameRate(50);
    player->setAdvanceClockPerFrame(true);
    auto spawner = probeOn("Spawner", "s");
    auto host = SceneObject::create("Host");
    spawner->hook = [&](const std::string& cb) {
        if (cb == "update" && engine::Time::frameCount() == 1) host->addComponent<Probe>(journal, "n");
    };
    player->runFrame();
    // Waking and enabling happen at once, inside the host frame's update. The late update and GUI
    // passes of that same frame leave the newcomer out because it has not started.
    EXPECT_EQ(of(journal, "n"), (Journal{"n.awake", "n.onEnable"}));

    journal.clear();
    player->runFrame();
    // Start comes even before the fixed step, so no pass reaches a behaviour that has not started.
    EXPECT_EQ(of(journal, "n"), (Journal{"n.start", "n.fixedUpdate", "n.update", "n.lateUpdate", "n.onGUI"}));
}

TEST_F(PlayerTest, DisabledBehaviourWakesButNeitherEnablesNorRunsUntilEnabled) {
    auto obj = SceneObject::create("A");
    auto d = obj->addComponent<Probe>(journal, "d", false);
    EXPECT_EQ(journal, (Journal{"d.awake"}));
    EXPECT_FALSE(d->isActiveAndEnabled());
    player->runFrames(2);
    EXPECT_EQ(journal, (Journal{"d.awake"}));

    journal.clear();
    d->setEnabled(true);
    EXPECT_EQ(journal, (Journal{"d.onEnable"}));
    player->runFrame();
    // Enabling runs onEnable at once but leaves start to the next frame.
    EXPECT_EQ(journal, (Journal{"d.onEnable", "d.start", "d.update", "d.lateUpdate", "d.onGUI"}));

    journal.clear();
    d->setEnabled(false);
    player->runFrame();
    d->setEnabled(true);
    player->runFrame();
    // Start belongs to the first enabling only; switching off and on again repeats just the enable
    // and disable callbacks.
    EXPECT_EQ(journal, (Journal{"d.onDisable", "d.onEnable", "d.update", "d.lateUpdate", "d.onGUI"}));
}

class UpdateOnly : public engine::Behaviour {
    ENGINE_COMPONENT(UpdateOnly)
public:
    void update() override { ++updates; }
    int updates = 0;
};

// Inherits its update from UpdateOnly, to show that an override in a class between this one and
// Behaviour counts as well.
class LateAndGui : public UpdateOnly {
    ENGINE_COMPONENT(LateAndGui)
public:
    // The bodies are empty on purpose: it is the override that puts the class on a pass's list,
    // not what it does.
    void lateUpdate() override {}
    void onGUI() override {}
};

// Overrides only start, which is not one of the per-frame passes, so its mask is 0 although start
// still runs.
class DataOnly : public engine::Behaviour {
    ENGINE_COMPONENT(DataOnly)
public:
    void start() override { started = true; }
    bool started = false;
};

TEST(Behaviour, CallbacksOfAClassAreTheOnesItOrABaseBelowBehaviourOverrides) {
    using B = engine::Behaviour;
    EXPECT_EQ(B::callbacksOf<DataOnly>(), 0);
    EXPECT_EQ(B::callbacksOf<UpdateOnly>(), B::kUpdate);
    EXPECT_EQ(B::callbacksOf<LateAndGui>(), B::kUpdate | B::kLateUpdate | B::kOnGUI);
    EXPECT_EQ(B::callbacksOf<Probe>(), B::kAllCallbacks);
}

TEST_F(PlayerTest, PassesReachOnlyTheBehavioursThatOverrideTheirCallbackWhileTheyRun) {
    using B = engine::Behaviour;
    // The parent is there so that the object can be switched off through its hierarchy, with its
    // own active flag left alone.
    auto root = SceneObject::create("root");
    auto obj = SceneObject::create("obj", root.get());
    auto u = obj->addComponent<UpdateOnly>();
    auto lg = obj->addComponent<LateAndGui>();
    auto d = obj->addComponent<DataOnly>();
    auto p = obj->addComponent<Probe>(journal, "p");
    struct Counts {
        size_t fixed, update, late, gui;
        bool operator==(const Counts&) const = default;
    };
    auto counts = [] {
        // Reads how many behaviours each pass would reach now. The mask alone is not enough to be
        // counted: a behaviour must also have started and be active and enabled.
        return Counts{engine::Player::liveCount(B::kFixedUpdate), engine::Player::liveCount(B::kUpdate),
                      engine::Player::liveCount(B::kLateUpdate), engine::Player::liveCount(B::kOnGUI)};
    };
    struct Step {
        const char* what;
        std::function<void()> act;
        Counts expected;
    };
    // After the first frame, update reaches the two small classes and the probe, 3 in all; late
    // update and GUI reach LateAndGui and the probe, 2; the fixed pass reaches the probe alone.
    // Each later step changes the state the one before it left, so the order matters.
    const std::vector<Step> steps = {
        {"awake but not started", [] {}, {0, 0, 0, 0}},
        {"started by the first frame", [&] { player->runFrame(); }, {1, 3, 2, 2}},
        {"one disabled", [&] { lg->setEnabled(false); }, {1, 2, 1, 1}},
        {"object deactivated", [&] { root->setActive(false); }, {0, 0, 0, 0}},
        {"object activated again", [&] { root->setActive(true); }, {1, 2, 1, 1}},
        {"enabled again", [&] { lg->setEnabled(true); }, {1, 3, 2, 2}},
        {"one destroyed at once", [&] { SceneObject::destroyImmediate(u.get()); }, {1, 2, 2, 2}},
        {"the object destroyed", [&] {
             // With a player this only marks the object, and a frame has to run before the counts
             // fall to 0.
             SceneObject::destroy(obj.get());
             player->runFrame();
         },
         {0, 0, 0, 0}},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        EXPECT_EQ(counts(), s.expected);
    }
    // In no pass's list, yet started like the others.
    EXPECT_TRUE(d->started);
    EXPECT_EQ(lg->updates, 2);  // the first frame and the one that destroyed it
}

// Destroys its own object at once from update, then reads its own members.
// (Nothing else may hold it, not even weakly, so that its memory really goes when it dies.)
class SelfDestroyer : public engine::Behaviour {
    ENGINE_COMPONENT(SelfDestroyer)
public:
    explicit SelfDestroyer(bool& gone) : gone_(gone) {}
    // Reports through the reference the moment the memory really goes, which a flag inside the
    // object could not do.
    ~SelfDestroyer() override { gone_ = true; }
    void update() override {
        // The member is touched after the object has been destroyed, so the pass has to keep the
        // behaviour alive until it is over. Frame 2 is used so that frame 1 can show it running
        // normally.
        if (engine::Time::frameCount() == 2) SceneObject::destroyImmediate(sceneObject());
        ++updates;
    }
    int updates = 0;

private:
    bool& gone_;
};

TEST_F(PlayerTest, BehaviourDestroyingItsObjectAtOnceLivesUntilThePassEndsAndTheRestStillRun) {
    bool gone = false;
    // The returned pointer is dropped on purpose: holding it would keep the behaviour alive and
    // hide a premature release.
    SceneObject::create("doomed")->addComponent<SelfDestroyer>(gone);
    auto after = probeOn("after", "a");
    player->runFrame();
    EXPECT_FALSE(gone);
    player->runFrame();
    EXPECT_TRUE(gone);
    // The probe listed after the destroyed one still got its update in both frames, so the removal
    // did not make the pass skip an entry.
    EXPECT_EQ(countOf(journal, "a.update"), 2);
}

TEST_F(PlayerTest, EngineSystemStepsRunInTheirPhasesInFrameOrder) {
    using engine::FramePhase;
    engine::Application::setTargetFrameRate(50);  // one fixed step per frame after the first
    player->setAdvanceClockPerFrame(true);
    auto p = probeOn("P", "p");
    // Makes a step that writes its name to the journal. The name is copied into the step because
    // the argument is gone by the time the step runs.
    auto step = [&](const std::string& name) { return engine::FrameStep([&journal = journal, name] { journal.push_back(name); }); };
    const std::pair<FramePhase, const char*> phases[] = {
        {FramePhase::EndOfFrame, "end"},          {FramePhase::PreRender, "preRender"},
        {FramePhase::PostLateUpdate, "postLate"}, {FramePhase::PreLateUpdate, "preLate"},
        {FramePhase::Update, "update"},           {FramePhase::PreUpdate, "preUpdate"},
        {FramePhase::FixedUpdate, "fixed"},       {FramePhase::EarlyUpdate, "early"},
    };
    // Registered in reverse frame order, so the journal can only come out right if the phase
    // decides and not the order of adding.
    for (auto& [phase, name] : phases) engine::Player::addStep(phase, step(name));
    // Added after the other update step but with order -1, so it runs before it. Both still follow
    // the behaviours' own update.
    engine::Player::addStep(FramePhase::Update, step("update first"), -1);
    // Runs ahead because the first frame has no fixed step; the second one passes through all the
    // phases.
    player->runFrame();
    journal.clear();
    player->runFrame();
    EXPECT_EQ(journal, (Journal{"early", "p.fixedUpdate", "fixed", "preUpdate", "p.update", "update first", "update",
                                "preLate", "p.lateUpdate", "postLate", "preRender", "p.onGUI", "end"}));
}

TEST_F(PlayerTest, StepsAddedOrRemovedWhileTheirPhaseRunsAndStepsWhoseOwnerIsGone) {
    using engine::FramePhase;
    Journal steps;
    auto owner = std::make_unique<Counter>();
    const engine::FrameStep owned =
        engine::Delegate<void()>::bind<&Counter::finish>(owner.get());  // never reached: its owner goes first
    engine::FrameStep late = [&] { steps.push_back("late"); };
    // Declared before it is assigned because its own body names it: removal needs an equal
    // delegate, and the lambda reaches it by reference.
    engine::FrameStep once;
    once = [&] {
        steps.push_back("once");
        engine::Player::removeStep(FramePhase::Update, once);
        engine::Player::addStep(FramePhase::Update, late);
    };
    engine::Player::addStep(FramePhase::Update, once);
    engine::Player::addStep(FramePhase::Update, once);  // an equal step is listed once
    engine::Player::addStep(FramePhase::Update, owned);
    engine::Player::addStep(FramePhase::Update, nullptr);
    // Only the self-removing step and the owned one are listed: the repeated step and the null one
    // add nothing.
    EXPECT_EQ(engine::Player::stepCount(FramePhase::Update), 2u);
    // The owner dies while its step is still listed. The step is then dropped without being
    // called.
    owner.reset();
    player->runFrames(2);
    // The step added while the phase runs waits for the next frame, so the first frame notes
    // "once" and the second "late".
    EXPECT_EQ(steps, (Journal{"once", "late"}));
    EXPECT_EQ(engine::Player::stepCount(FramePhase::Update), 1u);
    engine::Player::removeStep(FramePhase::Update, late);
    player->runFrame();
    EXPECT_EQ(steps.size(), 2u);
}

// ---------------------------------------------------------------------------------------
// Activation

TEST_F(PlayerTest, AwakeWaitsUntilTheObjectBecomesActiveInTheHierarchy) {
    auto parent = SceneObject::create("Parent");
    parent->setActive(false);
    // Made under an inactive parent: its own flag is on, but activity in the hierarchy needs every
    // ancestor on too, so its probe does not even wake.
    auto child = SceneObject::create("Child", parent.get());
    auto c = child->addComponent<Probe>(journal, "c");
    player->runFrame();
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_FALSE(c->isActiveAndEnabled());

    parent->setActive(true);
    // Waking happens inside the call that activates the parent, without waiting for a frame; only
    // start waits.
    EXPECT_EQ(journal, (Journal{"c.awake", "c.onEnable"}));
    player->runFrame();
    EXPECT_EQ(of(journal, "c"), (Journal{"c.awake", "c.onEnable", "c.start", "c.update", "c.lateUpdate", "c.onGUI"}));

    journal.clear();
    parent->setActive(false);
    parent->setActive(true);
    player->runFrame();
    // The second activation brings neither awake nor start again.
    EXPECT_EQ(journal, (Journal{"c.onDisable", "c.onEnable", "c.update", "c.lateUpdate", "c.onGUI"}));
}

TEST_F(EngineTest, EnableAndDisableFollowTheObjectsActiveStateInTheHierarchy) {
    auto root = SceneObject::create("Root");
    auto kid = SceneObject::create("Kid", root.get());
    auto grand = SceneObject::create("Grand", kid.get());
    auto off = SceneObject::create("Off");
    off->setActive(false);
    // One probe on the middle object and one on its child show both how far a change travels and
    // in which order, parent before child.
    auto k = kid->addComponent<Probe>(journal, "k");
    grand->addComponent<Probe>(journal, "g");

    struct Step {
        const char* what;
        std::function<void()> act;
        Journal expected;
    };
    // A callback is due only when the combined state changes: own enabled flag, own active flag
    // and those of all ancestors. Switching the root off under an inactive kid changes nothing for
    // the probes, so that step expects no entries, and the kid only comes back once the root is
    // on.
    const std::vector<Step> steps = {
        {"kid off", [&] { kid->setActive(false); }, {"k.onDisable", "g.onDisable"}},
        {"root off under inactive kid", [&] { root->setActive(false); }, {}},
        {"kid on under inactive root", [&] { kid->setActive(true); }, {}},
        {"root on", [&] { root->setActive(true); }, {"k.onEnable", "g.onEnable"}},
        {"grand off", [&] { grand->setActive(false); }, {"g.onDisable"}},
        {"root off over inactive grand", [&] { root->setActive(false); }, {"k.onDisable"}},
        {"root on over inactive grand", [&] { root->setActive(true); }, {"k.onEnable"}},
        {"grand on", [&] { grand->setActive(true); }, {"g.onEnable"}},
        {"grand moved under inactive", [&] { grand->setParent(off.get()); }, {"g.onDisable"}},
        {"grand moved back", [&] { grand->setParent(kid.get()); }, {"g.onEnable"}},
        {"behaviour disabled", [&] { k->setEnabled(false); }, {"k.onDisable"}},
        {"root off with disabled behaviour", [&] { root->setActive(false); }, {"g.onDisable"}},
        {"root on with disabled behaviour", [&] { root->setActive(true); }, {"g.onEnable"}},
        {"behaviour enabled", [&] { k->setEnabled(true); }, {"k.onEnable"}},
        {"same state again", [&] {
             root->setActive(true);
             k->setEnabled(true);
         },
         {}},
    };
    // Drops the entries from set-up, so that the check after the loop can show that no step woke a
    // probe a second time.
    journal.clear();
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        size_t before = journal.size();
        s.act();
        EXPECT_EQ(since(journal, before), s.expected);
    }
    EXPECT_EQ(countOf(journal, "k.awake") + countOf(journal, "g.awake"), 0);
}

TEST_F(EngineTest, ParentCannotBecomeItsOwnDescendant) {
    LogCapture log;
    auto a = SceneObject::create("a");
    auto b = SceneObject::create("b", a.get());
    auto c = SceneObject::create("c", b.get());
    // Both this move, below its own grandchild, and the next one, below itself, are refused and
    // leave the object a root. Accepting either would make a loop that a walk up the parents could
    // not leave. Together they log one error.
    a->setParent(c.get());
    a->setParent(a.get());
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(c->root(), a.get());
    EXPECT_EQ(log.texts(engine::LogType::Error).size(), 1u);

    // A null parent makes the object a root, listed after the existing ones.
    c->setParent(nullptr);
    EXPECT_EQ(c->parent(), nullptr);
    EXPECT_EQ(b->childCount(), 0);
    EXPECT_EQ(SceneObject::roots().back(), c);
}

TEST_F(EngineTest, ChildTakesItsParentsLayerWhenMade) {
    auto p = SceneObject::create("p");
    // The layer is copied at creation; an object made without a parent has layer 0.
    p->setLayer(5);
    EXPECT_EQ(SceneObject::create("c", p.get())->layer(), 5);
    EXPECT_EQ(SceneObject::create("r")->layer(), 0);
}

// ---------------------------------------------------------------------------------------
// Destruction

TEST_F(PlayerTest, DestroyedObjectStaysUsableUntilTheEndOfTheFrame) {
    auto killer = probeOn("Killer", "a");
    auto victim = SceneObject::create("Victim");
    auto kid = SceneObject::create("Kid", victim.get());
    auto v = victim->addComponent<Probe>(journal, "v");
    auto k = kid->addComponent<Probe>(journal, "k");
    std::weak_ptr<SceneObject> weakKid = kid;

    killer->hook = [&](const std::string& cb) {
        // Destroys once, in the middle of the first frame, when the victim has started but still
        // has passes ahead of it.
        if (cb != "update" || engine::Time::frameCount() != 1) return;
        SceneObject::destroy(victim.get());
        // Until the end of the frame nothing about the victim changes: it counts as alive, keeps
        // its components and can be found by name and path.
        EXPECT_TRUE(engine::alive(victim));
        EXPECT_EQ(victim->getComponent<Probe>(), v);
        EXPECT_EQ(SceneObject::find("Victim"), victim);
        EXPECT_EQ(SceneObject::find("Victim/Kid"), kid);
    };
    player->runFrame();
    // The victim still gets the late update and GUI passes of its last frame; onDisable and
    // onDestroy follow after them. The child goes through the same sequence, since destroying an
    // object takes its children along.
    EXPECT_EQ(of(journal, "v"), (Journal{"v.awake", "v.onEnable", "v.start", "v.update", "v.lateUpdate", "v.onGUI",
                                         "v.onDisable", "v.onDestroy"}));
    EXPECT_EQ(of(journal, "k"), (Journal{"k.awake", "k.onEnable", "k.start", "k.update", "k.lateUpdate", "k.onGUI",
                                         "k.onDisable", "k.onDestroy"}));

    EXPECT_TRUE(victim->isDestroyed());
    EXPECT_FALSE(engine::alive(victim));
    // The test still holds the child, so the weak pointer has not expired. It reads as not alive
    // because the object is marked destroyed, not because its memory is gone.
    EXPECT_FALSE(engine::alive(weakKid));
    EXPECT_FALSE(engine::alive(v));
    // Links are cut in both directions, so a pointer still held cannot lead back into the scene.
    EXPECT_EQ(v->sceneObject(), nullptr);
    EXPECT_EQ(victim->childCount(), 0);
    EXPECT_EQ(kid->parent(), nullptr);
    EXPECT_EQ(SceneObject::find("Victim"), nullptr);
    EXPECT_EQ(SceneObject::find("Kid"), nullptr);
    const auto& roots = SceneObject::roots();
    EXPECT_EQ(std::find(roots.begin(), roots.end(), victim), roots.end());

    journal.clear();
    player->runFrame();
    EXPECT_TRUE(of(journal, "v").empty());
    EXPECT_TRUE(of(journal, "k").empty());
}

TEST_F(PlayerTest, TheObjectsRendererIsItsFirstListedRendererAsComponentsComeAndGo) {
    auto o = SceneObject::create("Drawn");
    EXPECT_EQ(o->renderer(), nullptr);
    o->addComponent<Probe>(journal, "p");
    EXPECT_EQ(o->renderer(), nullptr);
    // Two renderers in a known order: the first one listed answers until it leaves the list, then
    // the second takes over.
    auto mesh = o->addComponent<engine::MeshRenderer>();
    auto skin = o->addComponent<engine::SkinnedMeshRenderer>();
    EXPECT_EQ(o->renderer(), mesh.get());
    SceneObject::destroy(mesh.get());  // still listed until the frame ends
    EXPECT_EQ(o->renderer(), mesh.get());
    player->runFrame();
    EXPECT_EQ(o->renderer(), skin.get());
    // Goes at once, so the object's renderer must be cleared without waiting for a frame.
    SceneObject::destroyImmediate(skin.get());
    EXPECT_EQ(o->renderer(), nullptr);
    auto again = o->addComponent<engine::MeshRenderer>();
    EXPECT_EQ(o->renderer(), again.get());
    SceneObject::destroyImmediate(o.get());
    EXPECT_EQ(o->renderer(), nullptr);
}

TEST_F(EngineTest, DestroyWithoutAPlayerIsImmediateAndDetachesFromTheParent) {
    auto parent = SceneObject::create("Parent");
    auto child = SceneObject::create("Child", parent.get());
    child->addComponent<Probe>(journal, "c");
    // No player exists here to reach an end of frame, so the deferred form of destruction acts
    // immediately.
    SceneObject::destroy(child.get());
    EXPECT_TRUE(child->isDestroyed());
    EXPECT_EQ(parent->childCount(), 0);
    EXPECT_TRUE(engine::alive(parent));
    EXPECT_EQ(journal, (Journal{"c.awake", "c.onEnable", "c.onDisable", "c.onDestroy"}));
}

TEST_F(PlayerTest, DestroyedComponentGoesAtTheEndOfTheFrameAndLeavesItsObject) {
    auto obj = SceneObject::create("A");
    auto p = obj->addComponent<Probe>(journal, "p");
    p->hook = [&](const std::string& cb) {
        if (cb != "update") return;
        // Repeated requests do no harm: the component keeps running for the rest of the frame and
        // ends once.
        SceneObject::destroy(p.get());
        SceneObject::destroy(&obj->transform());  // a transform only goes with its object
        EXPECT_EQ(obj->getComponent<Probe>(), p);
    };
    player->runFrame();
    // The first two entries, awake and onEnable, came before the frame and are skipped.
    EXPECT_EQ(since(journal, 2), (Journal{"p.start", "p.update", "p.lateUpdate", "p.onGUI", "p.onDisable", "p.onDestroy"}));
    EXPECT_TRUE(p->isDestroyed());
    EXPECT_EQ(p->sceneObject(), nullptr);
    EXPECT_EQ(obj->getComponent<Probe>(), nullptr);
    EXPECT_EQ(obj->getComponent("Probe"), nullptr);
    EXPECT_TRUE(engine::alive(obj));
    EXPECT_EQ(obj->getComponent<engine::Transform>().get(), &obj->transform());
    // Just the transform is left, which also shows that the request to destroy it had no effect.
    EXPECT_EQ(obj->components().size(), 1u);
}

TEST_F(EngineTest, OnDestroyRunsOnceEvenWhenItDestroysAgainOrMakesChildren) {
    auto obj = SceneObject::create("A");
    auto p = obj->addComponent<Probe>(journal, "p");
    std::shared_ptr<SceneObject> lateChild;
    // Re-enters destruction from inside its own callbacks, at both stages. Each nested call has to
    // notice that the work is already under way; otherwise onDisable or onDestroy would run again
    // or the calls would never end.
    p->hook = [&](const std::string& cb) {
        if (cb == "onDisable") SceneObject::destroyImmediate(p.get());
        if (cb != "onDestroy") return;
        SceneObject::destroyImmediate(obj.get());
        SceneObject::destroyImmediate(p.get());
        lateChild = SceneObject::create("Late", obj.get());
    };
    SceneObject::destroyImmediate(obj.get());
    EXPECT_EQ(journal, (Journal{"p.awake", "p.onEnable", "p.onDisable", "p.onDestroy"}));
    EXPECT_TRUE(obj->isDestroyed());
    ASSERT_NE(lateChild, nullptr);
    // A child made under a dying object is destroyed with it, so it cannot stay behind as an
    // orphan or a root.
    EXPECT_TRUE(lateChild->isDestroyed());
    EXPECT_TRUE(SceneObject::roots().empty());
}

TEST_F(EngineTest, InactiveObjectIsDestroyedWithoutCallbacksToBehavioursThatNeverWoke) {
    auto obj = SceneObject::create("A");
    obj->setActive(false);
    // Added to an inactive object, so it never woke; callbacks that would undo what awake or
    // onEnable did are therefore not due.
    auto p = obj->addComponent<Probe>(journal, "p");
    SceneObject::destroy(obj.get());
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(p->isDestroyed());
}

TEST_F(PlayerTest, EngineTearDownMarksHeldObjectsDestroyedWithoutCallbacks) {
    auto p = probeOn("A", "p");
    auto obj = p->sceneObjectPtr();
    auto child = SceneObject::create("B", obj.get());
    player->runFrame();
    journal.clear();
    // Tearing down the engine differs from destroying objects: no callbacks run, but pointers
    // still held must read as no longer alive.
    engine::Singletons::destroyAll();
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(engine::alive(obj));
    EXPECT_FALSE(engine::alive(child));
    EXPECT_FALSE(engine::alive(p));
    EXPECT_TRUE(SceneObject::roots().empty());
}

TEST_F(EngineTest, DestroyAllRootsDestroysEveryObjectWithCallbacks) {
    SceneObject::create("A")->addComponent<Probe>(journal, "a");
    auto b = SceneObject::create("B");
    SceneObject::create("C", b.get())->addComponent<Probe>(journal, "c");
    journal.clear();
    SceneObject::destroyAllRoots();
    // Roots go in the order they were made, each with the usual pair of callbacks; the probe on
    // the child of B is reached through its parent.
    EXPECT_EQ(journal, (Journal{"a.onDisable", "a.onDestroy", "c.onDisable", "c.onDestroy"}));
    EXPECT_TRUE(SceneObject::roots().empty());
    EXPECT_TRUE(b->isDestroyed());
}

// ---------------------------------------------------------------------------------------
// Finding objects and components

class FindTest : public EngineTest {
protected:
    // Builds a(b(c), off(deep)), hidden(x) and a second root a(only2), with "off" and "hidden"
    // inactive. Two roots share a name so that a path has to be tried on both.
    void SetUp() override {
        EngineTest::SetUp();
        a1 = SceneObject::create("a");
        b = SceneObject::create("b", a1.get());
        c = SceneObject::create("c", b.get());
        off = SceneObject::create("off", a1.get());
        off->setActive(false);
        deep = SceneObject::create("deep", off.get());
        hidden = SceneObject::create("hidden");
        hidden->setActive(false);
        x = SceneObject::create("x", hidden.get());
        a2 = SceneObject::create("a");
        only2 = SceneObject::create("only2", a2.get());
    }
    std::shared_ptr<SceneObject> a1, b, c, off, deep, hidden, x, a2, only2;
};

TEST_F(FindTest, FindReachesOnlyActiveObjectsByNameOrRootPath) {
    // A bare name matches an active object at any depth, while a path has to start at a root, so
    // "b/c" finds nothing. "a/only2" is found although the first root "a" has no such child. An
    // inactive object hides everything below it.
    const std::vector<std::pair<std::string, std::shared_ptr<SceneObject>>> cases = {
        {"a", a1},          {"c", c},           {"a/b", b},        {"a/b/c", c},      {"/a/b/c", c},
        {"only2", only2},   {"a/only2", only2}, {"deep", nullptr}, {"a/off", nullptr}, {"a/off/deep", nullptr},
        {"hidden", nullptr}, {"x", nullptr},     {"hidden/x", nullptr}, {"a/b/missing", nullptr},
        {"b/c", nullptr},   {"", nullptr},      {"nothing", nullptr},
    };
    for (const auto& [query, expected] : cases) {
        SCOPED_TRACE(query);
        EXPECT_EQ(SceneObject::find(query), expected);
    }
}

TEST_F(FindTest, FindChildFollowsAPathBelowTheObjectIncludingInactiveOnes) {
    struct Case {
        SceneObject* from;
        std::string path;
        std::shared_ptr<SceneObject> expected;
    };
    // Here each part names a direct child, so "c" is not found from the root without "b/". Empty
    // parts, whether leading to "", "b/" or "b//c", match nothing.
    const std::vector<Case> cases = {
        {a1.get(), "b", b},          {a1.get(), "b/c", c},         {a1.get(), "off/deep", deep},
        {a1.get(), "off", off},      {hidden.get(), "x", x},       {a1.get(), "c", nullptr},
        {a1.get(), "", nullptr},     {a1.get(), "b/", nullptr},    {a1.get(), "b//c", nullptr},
        {a1.get(), "b/c/d", nullptr}, {a2.get(), "b", nullptr},
    };
    for (const auto& cs : cases) {
        SCOPED_TRACE(cs.from->name() + " : " + cs.path);
        EXPECT_EQ(cs.from->findChild(cs.path), cs.expected);
    }
    EXPECT_EQ(a1->child(0), b);
    EXPECT_EQ(a1->child(1), off);
    // An index outside the range gives null, also when negative.
    EXPECT_EQ(a1->child(2), nullptr);
    EXPECT_EQ(a1->child(-1), nullptr);
    EXPECT_EQ(c->root(), a1.get());
}

TEST_F(EngineTest, ComponentsAreFoundByTypeAndByTypeName) {
    auto obj = SceneObject::create("Holder");
    auto p = obj->addComponent<Probe>(journal, "p");
    auto s = obj->addComponent<Special>(journal, "s");
    auto cam = obj->addComponent<engine::Camera>();
    auto data = obj->addComponent<engine::CameraRenderData>();

    EXPECT_EQ(obj->getComponent<Probe>(), p);
    EXPECT_EQ(obj->getComponent<Special>(), s);
    // Asking for a base class gives the first component that derives from it, in the order they
    // were added.
    EXPECT_EQ(obj->getComponent<engine::Behaviour>(), p);
    EXPECT_EQ(obj->getComponents<Probe>(), (std::vector<std::shared_ptr<Probe>>{p, s}));
    EXPECT_EQ(obj->getComponent<engine::Camera>(), cam);
    EXPECT_EQ(obj->getComponent<engine::Transform>().get(), &obj->transform());

    // A name has to equal the component's own type name: base classes and other letter case do not
    // match, unlike the lookup by type.
    const std::vector<std::pair<std::string, std::shared_ptr<engine::Component>>> byName = {
        {"Probe", p}, {"Special", s}, {"Camera", cam}, {"CameraRenderData", data}, {"Transform", obj->getComponent<engine::Transform>()},
        {"Behaviour", nullptr}, {"probe", nullptr}, {"", nullptr},
    };
    for (const auto& [name, expected] : byName) {
        SCOPED_TRACE(name);
        EXPECT_EQ(obj->getComponent(name), expected);
    }

    EXPECT_EQ(p->sceneObject(), obj.get());
    EXPECT_EQ(p->sceneObjectPtr(), obj);
    EXPECT_EQ(p->name(), "Holder");
    EXPECT_STREQ(s->typeName(), "Special");

    SceneObject::destroyImmediate(p.get());
    // With the probe gone, the derived Special answers for the type Probe, but the name "Probe"
    // finds nothing.
    EXPECT_EQ(obj->getComponent<Probe>(), s);
    EXPECT_EQ(obj->getComponent("Probe"), nullptr);
    EXPECT_EQ(p->name(), "");
}

TEST_F(EngineTest, CameraRenderDataKeepsItsOverlayStack) {
    auto base = SceneObject::create("Base");
    auto baseCam = base->addComponent<engine::Camera>();
    auto data = base->addComponent<engine::CameraRenderData>();
    auto overlay = SceneObject::create("Overlay")->addComponent<engine::Camera>();
    EXPECT_EQ(data->renderType, engine::CameraRenderType::Base);
    // All bits set: every layer is drawn by default.
    EXPECT_EQ(baseCam->cullingMask, -1);
    data->cameraStack.push_back(overlay);
    EXPECT_EQ(base->getComponent<engine::CameraRenderData>()->cameraStack.front()->sceneObject()->name(), "Overlay");
}

// ---------------------------------------------------------------------------------------
// Exceptions

TEST_F(PlayerTest, ExceptionInACallbackIsLoggedAndTheFrameGoesOn) {
    const char* callbacks[] = {"start", "fixedUpdate", "update", "lateUpdate", "onGUI"};
    engine::Application::setTargetFrameRate(50);
    player->setAdvanceClockPerFrame(true);
    player->runFrame();  // the next frame has a fixed step
    // Each round lets one callback throw and then expects the full frame from both probes: the
    // thrower's own later passes go on just as the other probe's do.
    for (const char* failing : callbacks) {
        SCOPED_TRACE(failing);
        LogCapture log;
        auto thrower = probeOn("Thrower", "t");
        auto other = probeOn("Other", "o");
        thrower->hook = [failing](const std::string& cb) {
            if (cb == failing) throw std::runtime_error(std::string("boom in ") + failing);
        };
        // Leaves out awake and onEnable, which ran while the probes were being added.
        journal.clear();
        player->runFrame();
        EXPECT_EQ(log.texts(engine::LogType::Exception), (std::vector<std::string>{std::string("boom in ") + failing}));
        EXPECT_EQ(of(journal, "o"), (Journal{"o.start", "o.fixedUpdate", "o.update", "o.lateUpdate", "o.onGUI"}));
        EXPECT_EQ(of(journal, "t"), (Journal{"t.start", "t.fixedUpdate", "t.update", "t.lateUpdate", "t.onGUI"}));
        // Both are destroyed at once so that the next round starts with an empty scene and only
        // its own failure is logged.
        SceneObject::destroyImmediate(thrower->sceneObject());
        SceneObject::destroyImmediate(other->sceneObject());
    }
}

TEST_F(PlayerTest, ExceptionInAwakeIsLoggedAndTheComponentStaysAttached) {
    LogCapture log;
    auto obj = SceneObject::create("A");
    auto t = obj->addComponent<ThrowsInAwake>();
    EXPECT_EQ(log.texts(engine::LogType::Exception), (std::vector<std::string>{"awake failed"}));
    // The failure does not undo the attachment, and the frame below has to run with the component
    // in place.
    EXPECT_EQ(obj->getComponent("ThrowsInAwake"), t);
    player->runFrame();
}

// ---------------------------------------------------------------------------------------
// Routines

TEST_F(PlayerTest, RoutineStepsNowThenOncePerFrameAfterUpdateUntilItAnswersFalse) {
    auto p = probeOn("A", "p");
    int steps = 0;
    p->startRoutine([&] {
        journal.push_back("step" + std::to_string(++steps));
        return steps < 3;
    });
    // The first step ran inside the call itself. The journal's first two entries are awake and
    // onEnable.
    EXPECT_EQ(since(journal, 2), (Journal{"step1"}));
    EXPECT_EQ(p->routineCount(), 1u);

    journal.clear();
    player->runFrames(3);
    // Step 3 answers false, so the third frame has no routine step, and the routine is gone from
    // the count afterwards.
    EXPECT_EQ(journal, (Journal{"p.start", "p.update", "step2", "p.lateUpdate", "p.onGUI",  //
                                "p.update", "step3", "p.lateUpdate", "p.onGUI",             //
                                "p.update", "p.lateUpdate", "p.onGUI"}));
    EXPECT_EQ(p->routineCount(), 0u);
}

TEST_F(PlayerTest, RoutineStartedDuringAFrameResumesOnlyInTheNextFrame) {
    auto p = probeOn("A", "p");
    p->hook = [&](const std::string& cb) {
        // Started in the update pass, just before routines resume in the same frame. It must not
        // be stepped twice there: "step@1" comes from the start itself.
        if (cb == "update" && engine::Time::frameCount() == 1) p->startRoutine([&] {
            journal.push_back("step@" + std::to_string(engine::Time::frameCount()));
            return true;
        });
    };
    player->runFrames(3);
    EXPECT_EQ(since(journal, 2), (Journal{"p.start", "p.update", "step@1", "p.lateUpdate", "p.onGUI",  //
                                          "p.update", "step@2", "p.lateUpdate", "p.onGUI",              //
                                          "p.update", "step@3", "p.lateUpdate", "p.onGUI"}));
}

TEST_F(PlayerTest, RoutineStartedByARoutineWaitsForTheNextFrame) {
    auto p = probeOn("A", "p");
    Journal inner;
    p->startRoutine([&] {
        // The outer routine first steps before any frame, at count 0, and stays. In frame 1 it
        // starts the inner one and then answers false, so the list gains and loses an entry while
        // it is being walked.
        if (engine::Time::frameCount() == 1) p->startRoutine([&] {
            inner.push_back("inner@" + std::to_string(engine::Time::frameCount()));
            return engine::Time::frameCount() < 3;
        });
        return engine::Time::frameCount() < 1;
    });
    player->runFrames(5);
    // One entry a frame: the inner routine's first step is the one made by starting it in frame 1,
    // and in frame 3 it answers false.
    EXPECT_EQ(inner, (Journal{"inner@1", "inner@2", "inner@3"}));
    EXPECT_EQ(p->routineCount(), 0u);
}

TEST_F(PlayerTest, ThrowingRoutineIsLoggedAndDroppedWhileOthersGoOn) {
    LogCapture log;
    auto p = probeOn("A", "p");
    int good = 0;
    p->startRoutine([&] {
        // Throws on a resumed step, not on the first one, so the failure happens while the list of
        // routines is being walked and the other must still be reached.
        if (engine::Time::frameCount() == 2) throw std::runtime_error("routine failed");
        return true;
    });
    p->startRoutine([&] {
        ++good;
        return true;
    });
    player->runFrames(4);
    EXPECT_EQ(log.texts(engine::LogType::Exception), (std::vector<std::string>{"routine failed"}));
    EXPECT_EQ(good, 5);  // at once, then frames 1 to 4
    EXPECT_EQ(p->routineCount(), 1u);
}

TEST_F(PlayerTest, RoutinesStopWithTheirBehaviourAndReleaseWhatTheyHold) {
    auto obj = SceneObject::create("A");
    auto p = obj->addComponent<Probe>(journal, "p");
    std::weak_ptr<SceneObject> weak = obj;
    int steps = 0;
    // The routine holds the object that owns its behaviour, a cycle of shared pointers. It can
    // only be broken by dropping the routine when the behaviour is destroyed.
    p->startRoutine([&steps, held = obj] {
        ++steps;
        return true;
    });
    player->runFrame();
    EXPECT_EQ(steps, 2);
    SceneObject::destroy(obj.get());  // between frames: goes at the end of the next one
    player->runFrames(3);
    // One more step came in the frame that destroyed the object, and none after it.
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(p->routineCount(), 0u);
    // A destroyed behaviour takes no new routines: not even the immediate first step runs.
    p->startRoutine([&] {
        ++steps;
        return true;
    });
    EXPECT_EQ(steps, 3);
    // Lets go of the test's own pointers; if the weak one still held, a routine would have kept
    // the object.
    obj.reset();
    p.reset();
    EXPECT_TRUE(weak.expired());
}

// ---------------------------------------------------------------------------------------
// Application, quit and pause

TEST_F(PlayerTest, QuitFinishesTheFrameThenRunsOnApplicationQuitOnce) {
    auto a = probeOn("A", "a");
    auto sleeper = SceneObject::create("Sleeper");
    sleeper->setActive(false);
    // Sits on an inactive object and so never wakes; it must not hear about the quit either.
    sleeper->addComponent<Probe>(journal, "z");
    a->hook = [](const std::string& cb) {
        if (cb == "update" && engine::Time::frameCount() == 2) engine::Application::quit();
    };
    // Asked for ten frames but stops after the second, the one in which the quit was requested.
    player->runFrames(10);
    EXPECT_EQ(engine::Time::frameCount(), 2);
    EXPECT_TRUE(player->hasQuit());
    EXPECT_FALSE(engine::Application::isPlaying());
    ASSERT_GE(journal.size(), 2u);
    // The entry before the last shows that the frame ran through to its final pass before the quit
    // callback came.
    EXPECT_EQ(journal[journal.size() - 2], "a.onGUI");
    EXPECT_EQ(journal.back(), "a.onApplicationQuit");

    // Once it has quit, neither another quit nor more frames have any effect.
    player->quit();
    player->runFrames(3);
    EXPECT_EQ(player->runUntil(nullptr, 5), 0);
    EXPECT_EQ(engine::Time::frameCount(), 2);
    EXPECT_EQ(countOf(journal, "a.onApplicationQuit"), 1);
    EXPECT_TRUE(of(journal, "z").empty());
}

TEST_F(PlayerTest, RunUntilStopsOnTheConditionOrTheFrameLimit) {
    // The condition is tested after a frame, and the result is the number of frames run by this
    // call. A null condition leaves just the limit: 3 + 5 = 8 frames in all.
    EXPECT_EQ(player->runUntil([] { return engine::Time::frameCount() == 3; }, 100), 3);
    EXPECT_EQ(player->runUntil(nullptr, 5), 5);
    EXPECT_EQ(engine::Time::frameCount(), 8);
    EXPECT_FALSE(player->hasQuit());
}

TEST_F(PlayerTest, PauseAndResumeReachEveryAwokenBehaviourWithTheFlag) {
    // The returned pointer can be dropped, because the scene itself keeps the object.
    probeOn("A", "a");
    auto sleeper = SceneObject::create("Sleeper");
    sleeper->setActive(false);
    sleeper->addComponent<Probe>(journal, "z");
    journal.clear();
    player->setPaused(true);
    player->setPaused(false);
    EXPECT_EQ(journal, (Journal{"a.pause(true)", "a.pause(false)"}));
}

TEST_F(EngineTest, LogMessagesReachTheSignalWithTextStackAndType) {
    LogCapture log;
    std::vector<std::pair<engine::LogType, std::string>> printed;
    // Replaces the silenced output of the set-up, so that both ways out, the signal and the sink,
    // can be compared for the same messages.
    engine::Debug::setSink([&](engine::LogType t, const std::string& text) { printed.emplace_back(t, text); });
    engine::Debug::log("plain");
    engine::Debug::logWarning("careful");
    engine::Debug::logError("broken");
    engine::Debug::logException("thrown", "at frame 3");

    struct Expected {
        const char* text;
        const char* stack;
        engine::LogType type;
        const char* typeName;
    };
    const Expected expected[] = {
        {"plain", "", engine::LogType::Log, "Log"},
        {"careful", "", engine::LogType::Warning, "Warning"},
        {"broken", "", engine::LogType::Error, "Error"},
        {"thrown", "at frame 3", engine::LogType::Exception, "Exception"},
    };
    // These stop the test on a mismatch, since the loop indexes both lists.
    ASSERT_EQ(log.lines.size(), 4u);
    ASSERT_EQ(printed.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(expected[i].text);
        EXPECT_EQ(log.lines[i].text, expected[i].text);
        EXPECT_EQ(log.lines[i].stack, expected[i].stack);
        EXPECT_EQ(log.lines[i].type, expected[i].type);
        EXPECT_STREQ(engine::logTypeName(expected[i].type), expected[i].typeName);
        // The sink takes type and text but no stack, so an exception arrives there as its message
        // only.
        EXPECT_EQ(printed[i], std::make_pair(expected[i].type, std::string(expected[i].text)));
    }
    EXPECT_STREQ(engine::logTypeName(engine::LogType::Assert), "Assert");
}

TEST_F(EngineTest, LowMemorySignalReachesItsHandlers) {
    int calls = 0;
    engine::Application::lowMemory().add([&] { ++calls; });
    engine::Application::raiseLowMemory();
    engine::Application::raiseLowMemory();
    EXPECT_EQ(calls, 2);
}

TEST_F(EngineTest, ApplicationAndScreenSettingsKeepWhatIsSet) {
    using engine::Application;
    Application::setTargetFrameRate(30);
    Application::setRunInBackground(true);
    Application::setPersistentDataPath("/data/app");
    Application::setStreamingAssetsPath("/pkg/assets");
    EXPECT_EQ(Application::targetFrameRate(), 30);
    EXPECT_TRUE(Application::runInBackground());
    EXPECT_EQ(Application::persistentDataPath(), "/data/app");
    EXPECT_EQ(Application::streamingAssetsPath(), "/pkg/assets");
    EXPECT_EQ(Application::platform(), "LinuxPlayer");

    EXPECT_FALSE(Application::quitRequested());
    // Only records a request, which can be taken back; without a player nothing acts on it.
    Application::quit();
    EXPECT_TRUE(Application::quitRequested());
    Application::clearQuitRequest();
    EXPECT_FALSE(Application::quitRequested());

    // Set before the size on purpose: changing the size discards this area and makes it the full
    // screen.
    engine::Screen::setSafeArea({0, 40, 1280, 640});
    engine::Screen::setSize(800, 600);
    EXPECT_EQ(engine::Screen::width(), 800);
    EXPECT_EQ(engine::Screen::height(), 600);
    EXPECT_EQ(engine::Screen::safeArea(), (engine::Rect{0, 0, 800, 600}));
    engine::Screen::setSafeArea({0, 30, 800, 540});
    EXPECT_EQ(engine::Screen::safeArea(), (engine::Rect{0, 30, 800, 540}));
    EXPECT_EQ(engine::Screen::sleepTimeout(), engine::SleepTimeout::SystemSetting);
    engine::Screen::setSleepTimeout(engine::SleepTimeout::NeverSleep);
    EXPECT_EQ(engine::Screen::sleepTimeout(), engine::SleepTimeout::NeverSleep);
}

// ---------------------------------------------------------------------------------------
// Input and GUI

TEST_F(PlayerTest, InjectedKeyIsDownDuringExactlyTheNextFrame) {
    auto p = probeOn("A", "p");
    std::vector<std::string> seen;
    p->hook = [&](const std::string& cb) {
        if (cb != "update" && cb != "lateUpdate") return;
        // Noted in two passes, to show that a key stays down for the whole frame and not just for
        // the first reader.
        std::string s = std::to_string(engine::Time::frameCount()) + cb;
        if (engine::Input::getKeyDown(engine::KeyCode::Escape)) s += ":Escape";
        if (engine::Input::getKeyDown(engine::KeyCode::Home)) s += ":Home";
        seen.push_back(s);
        // Injected while frame 2 runs, so it must not show in that frame's late update, but in
        // frame 3.
        if (cb == "update" && engine::Time::frameCount() == 2) engine::Input::injectKeyDown(engine::KeyCode::Home);
    };
    engine::Input::injectKeyDown(engine::KeyCode::Escape);
    // An injected key waits for a frame and cannot be read before one has begun.
    EXPECT_FALSE(engine::Input::getKeyDown(engine::KeyCode::Escape));
    player->runFrames(4);
    EXPECT_EQ(seen, (std::vector<std::string>{"1update:Escape", "1lateUpdate:Escape", "2update", "2lateUpdate",
                                              "3update:Home", "3lateUpdate:Home", "4update", "4lateUpdate"}));
    EXPECT_FALSE(engine::Input::getKeyDown(engine::KeyCode::Home));
}

TEST_F(PlayerTest, GuiPassIsRecordedAndAnInjectedPressAnswersOnce) {
    auto p = probeOn("A", "p");
    int presses = 0;
    p->hook = [&](const std::string& cb) {
        if (cb != "onGUI") return;
        engine::GUI::label({10, 10, 100, 20}, "hello");
        // The color holds for the calls that follow it, so the label keeps white and only the
        // button is red. The next pass starts from white again.
        engine::GUI::color = engine::Color::red();
        if (engine::GUI::button({10, 40, 100, 20}, "OK")) ++presses;
    };
    player->runFrame();
    EXPECT_EQ(engine::GUI::texts(engine::GuiCall::Kind::Label), (std::vector<std::string>{"hello"}));
    EXPECT_EQ(engine::GUI::texts(engine::GuiCall::Kind::Button), (std::vector<std::string>{"OK"}));
    ASSERT_EQ(engine::GUI::calls().size(), 2u);
    EXPECT_EQ(engine::GUI::calls()[0].color, engine::Color::white());
    EXPECT_EQ(engine::GUI::calls()[1].color, engine::Color::red());
    EXPECT_EQ(engine::GUI::calls()[1].rect, (engine::Rect{10, 40, 100, 20}));

    // A press is matched by the button's text, so this one leaves "OK" unpressed.
    engine::GUI::pressButton("Cancel");
    player->runFrame();
    EXPECT_EQ(presses, 0);
    engine::GUI::pressButton("OK");
    player->runFrames(3);
    // Three passes drew the button, but the press was used up by the first.
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(engine::GUI::calls().size(), 2u);  // each pass starts a new record
    EXPECT_EQ(engine::GUI::calls()[0].color, engine::Color::white());
}

TEST_F(EngineTest, GuiLayoutCallsRecordStylesAndRunWindowContents) {
    engine::GuiStyle style;
    style.fontSize = 18;
    style.textColor = engine::Color::green();
    // Opens a record by hand, since no player runs the GUI pass here.
    engine::GUI::beginPass();
    int contentsFor = -1;
    // The contents function is called with the window's id, and has run by the time the pass is
    // checked.
    engine::GUI::window(7, {0, 0, 300, 200}, [&](int id) { contentsFor = id; }, "Console");
    engine::GUI::beginScrollView({0, 12});
    engine::GUI::beginVertical();
    engine::GUI::layoutLabel("styled", &style);
    engine::GUI::layoutLabel("plain");
    engine::GUI::space(4);
    // The press has to be waiting before the button is drawn, because the drawing call returns the
    // answer.
    engine::GUI::pressButton("Clear");
    EXPECT_TRUE(engine::GUI::layoutButton("Clear", 80, 30));
    engine::GUI::endVertical();
    engine::GUI::endScrollView();

    EXPECT_EQ(contentsFor, 7);
    using K = engine::GuiCall::Kind;
    std::vector<K> kinds;
    for (auto& c : engine::GUI::calls()) kinds.push_back(c.kind);
    EXPECT_EQ(kinds, (std::vector<K>{K::Window, K::BeginScroll, K::BeginVertical, K::Label, K::Label, K::Space,
                                     K::Button, K::EndVertical, K::EndScroll}));
    const auto& calls = engine::GUI::calls();
    EXPECT_EQ(calls[0].id, 7);
    EXPECT_EQ(calls[0].text, "Console");
    // The styled label takes size and color from its style; the plain one after it is back to
    // white, so a style does not leak into later calls.
    EXPECT_EQ(calls[3].fontSize, 18);
    EXPECT_EQ(calls[3].color, engine::Color::green());
    EXPECT_EQ(calls[4].color, engine::Color::white());
    // Layout gives the button no position, just the size that was asked for.
    EXPECT_EQ(calls[6].rect, (engine::Rect{0, 0, 80, 30}));
}

// ---------------------------------------------------------------------------------------
// Delegates and signals

struct Target : engine::LifetimeOwner {
    int hits = 0;
    void a(int n) { hits += n; }
    void b(int n) { hits -= n; }
};
int g_freeCalls = 0;
void freeA(int n) { g_freeCalls += n; }
void freeB(int) {}

TEST(Delegate, EqualityFollowsMethodAndObjectOrCallableIdentity) {
    using D = engine::Delegate<void(int)>;
    Target t1, t2;
    // A lambda has no address to compare, so identity comes from the delegate made of it: a copy
    // of that delegate is equal, a second delegate of the same lambda is not. Code that wants to
    // remove a lambda later has to keep the delegate.
    auto lambda = [](int) {};
    D fromLambda = lambda;
    D copyOfLambda = fromLambda;
    D sameLambdaAgain = lambda;
    struct Case {
        const char* what;
        D x, y;
        bool equal;
    };
    const Case cases[] = {
        {"same method, same object", D::bind<&Target::a>(&t1), D::bind<&Target::a>(&t1), true},
        {"same method, other object", D::bind<&Target::a>(&t1), D::bind<&Target::a>(&t2), false},
        {"other method, same object", D::bind<&Target::a>(&t1), D::bind<&Target::b>(&t1), false},
        {"free function and itself", D::function<&freeA>(), D::function<&freeA>(), true},
        {"two free functions", D::function<&freeA>(), D::function<&freeB>(), false},
        {"free function and method", D::function<&freeA>(), D::bind<&Target::a>(&t1), false},
        {"lambda and its copy", fromLambda, copyOfLambda, true},
        {"lambda and itself", fromLambda, fromLambda, true},
        {"two delegates of one lambda", fromLambda, sameLambdaAgain, false},
        {"lambda and method", fromLambda, D::bind<&Target::a>(&t1), false},
        {"empty and empty", D{}, D{nullptr}, true},
        {"empty and function", D{}, D::function<&freeA>(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Compared both ways round, since the two sides may hold different kinds of target.
        EXPECT_EQ(c.x == c.y, c.equal);
        EXPECT_EQ(c.y == c.x, c.equal);
    }
}

TEST(Delegate, CallsItsTargetAndNamesTheBoundObject) {
    using D = engine::Delegate<void(int)>;
    Target t;
    D m = D::bind<&Target::a>(&t);
    m(3);
    m(4);
    EXPECT_EQ(t.hits, 7);
    // Only a bound method has an object to name; the free function and the lambda below give null.
    EXPECT_EQ(m.target(), &t);

    // A global that other calls may have raised, so it is set before it is counted.
    g_freeCalls = 0;
    D f = D::function<&freeA>();
    f(5);
    EXPECT_EQ(g_freeCalls, 5);
    EXPECT_EQ(f.target(), nullptr);

    int seen = 0;
    D l = [&seen](int n) { seen = n; };
    l(9);
    EXPECT_EQ(seen, 9);
    EXPECT_EQ(l.target(), nullptr);

    D empty;
    EXPECT_FALSE(empty);
    EXPECT_TRUE(empty == nullptr);
    EXPECT_TRUE(m);
    EXPECT_FALSE(m == nullptr);

    engine::Delegate<int(int, int)> sum = [](int a, int b) { return a + b; };
    EXPECT_EQ(sum(2, 3), 5);
}

struct Listener : engine::LifetimeOwner {
    engine::Signal<int>* signal = nullptr;
    std::vector<std::string>* order = nullptr;
    std::string name;
    bool removeSelf = false;
    void on(int v) {
        // Written before the removal, so the call that removes the handler still shows in the
        // order.
        order->push_back(name + std::to_string(v));
        if (removeSelf) signal->remove(handler());
    }
    // Builds a new delegate each time. That works for removal because equality goes by method and
    // object.
    engine::Delegate<void(int)> handler() { return engine::Delegate<void(int)>::bind<&Listener::on>(this); }
};

TEST(Signal, HandlersRunInOrderAndRemoveTakesTheLastEqualOne) {
    engine::Signal<int> sig;
    std::vector<std::string> order;
    // The empty braces stand for the LifetimeOwner base, which comes first when the struct is
    // filled in this way.
    Listener a{{}, &sig, &order, "a"}, b{{}, &sig, &order, "b"};
    sig.add(a.handler());
    sig.add(b.handler());
    sig.add(a.handler());
    // A null handler is not listed, hence a size of 3.
    sig.add(nullptr);
    EXPECT_EQ(sig.size(), 3u);
    sig.emit(1);
    EXPECT_EQ(order, (std::vector<std::string>{"a1", "b1", "a1"}));

    order.clear();
    // The first listener is listed twice and the later entry goes. Had the earlier one gone, the
    // order would be "b2", "a2".
    sig.remove(a.handler());
    sig.emit(2);
    EXPECT_EQ(order, (std::vector<std::string>{"a2", "b2"}));

    Listener stranger{{}, &sig, &order, "x"};
    // Removing a handler that is not listed changes nothing.
    sig.remove(stranger.handler());
    EXPECT_EQ(sig.size(), 2u);
    EXPECT_TRUE(sig.contains(b.handler()));
    EXPECT_FALSE(sig.contains(stranger.handler()));
    sig.clear();
    EXPECT_EQ(sig.size(), 0u);
}

TEST(Signal, HandlerRemovingItselfDuringEmitLeavesTheOthersRunning) {
    engine::Signal<int> sig;
    std::vector<std::string> order;
    // The middle one removes itself, so a list that shifts during the emit would make the third
    // miss its turn.
    Listener a{{}, &sig, &order, "a"}, once{{}, &sig, &order, "once", true}, c{{}, &sig, &order, "c"};
    sig.add(a.handler());
    sig.add(once.handler());
    sig.add(c.handler());
    sig.emit(1);
    sig.emit(2);
    EXPECT_EQ(order, (std::vector<std::string>{"a1", "once1", "c1", "a2", "c2"}));
    EXPECT_FALSE(sig.contains(once.handler()));
}

TEST(Signal, HandlerAddedDuringEmitRunsFromTheNextEmit) {
    engine::Signal<int> sig;
    std::vector<int> late;
    bool added = false;
    sig.add([&](int) {
        // Keeps the second emit from adding another handler.
        if (added) return;
        added = true;
        sig.add([&](int v) { late.push_back(v); });
    });
    sig.emit(1);
    sig.emit(2);
    // The value 1 is missing: a handler added while an emit runs is not part of that emit.
    EXPECT_EQ(late, (std::vector<int>{2}));
}

class Holder : public engine::Behaviour {
    ENGINE_COMPONENT(Holder)
public:
    int hits = 0;
    void add(int n) { hits += n; }
};

TEST(Delegate, MethodDelegateReadsEmptyOnceItsOwnerIsGone) {
    using D = engine::Delegate<void(int)>;
    {
        // Freed owner: the delegate does nothing and says why.
        auto owner = std::make_unique<Counter>();
        D d = D::bind<&Counter::add>(owner.get());
        engine::Delegate<int(int)> r = engine::Delegate<int(int)>::bind<&Counter::twice>(owner.get());
        EXPECT_TRUE(d);
        EXPECT_EQ(r(4), 8);
        owner.reset();
        EXPECT_FALSE(d);
        EXPECT_TRUE(d.expired());
        // Expired is not the same as never bound: it tests false when asked whether it can be
        // called, but does not equal null.
        EXPECT_FALSE(d == nullptr);
        d(1);
        EXPECT_FALSE(r);
    }
    {
        // Ended early, and a component once destroyed: still allocated, no longer called.
        Counter c;
        D d = D::bind<&Counter::add>(&c);
        auto r = engine::Delegate<int(int)>::bind<&Counter::twice>(&c);
        // Ends the lifetime while the object still exists, so its fields can be read to prove that
        // the calls were not made.
        c.finish();
        d(1);
        EXPECT_EQ(c.hits, 0);
        EXPECT_EQ(r(4), 0);  // a result type's default
        EXPECT_TRUE(D::bind<&Counter::add>(&c) == d);  // the same callback, for removal
        // Binding to an owner whose lifetime has ended gives a delegate that cannot be called,
        // though it still compares equal for removal.
        EXPECT_FALSE(D::bind<&Counter::add>(&c));

        // This test has no fixture, so it clears the registry itself around its use of the scene.
        engine::Singletons::destroyAll();
        auto obj = SceneObject::create("o");
        auto h = obj->addComponent<Holder>();
        D hd = D::bind<&Holder::add>(h.get());
        hd(2);
        SceneObject::destroyImmediate(obj.get());
        hd(3);
        // Only the call before the destruction counted. The pointer held here keeps the
        // component's memory, so the delegate must go by its lifetime and not by its address.
        EXPECT_EQ(h->hits, 2);
        EXPECT_TRUE(hd.expired());
        engine::Singletons::destroyAll();
    }
    {
        // A later object at the same address is another owner.
        std::optional<Counter> slot;
        slot.emplace();
        D before = D::bind<&Counter::add>(&*slot);
        slot.reset();
        slot.emplace();
        D after = D::bind<&Counter::add>(&*slot);
        EXPECT_FALSE(before == after);
        EXPECT_TRUE(after);
        before(1);
        EXPECT_EQ(slot->hits, 0);
    }
    // Binding a null object gives an empty delegate rather than one that would fail when called.
    D none = D::bind<&Counter::add>(static_cast<Counter*>(nullptr));
    EXPECT_TRUE(none == nullptr);
}

TEST(Signal, HandlerWhoseOwnerIsGoneIsSkippedAndDropped) {
    engine::Signal<int> sig;
    Counter keep;
    auto gone = std::make_unique<Counter>();
    sig.add(engine::Delegate<void(int)>::bind<&Counter::add>(gone.get()));
    sig.add(engine::Delegate<void(int)>::bind<&Counter::add>(&keep));
    gone.reset();
    // The expired handler is still counted; it is the emit that notices it and drops it.
    EXPECT_EQ(sig.size(), 2u);
    sig.emit(5);
    EXPECT_EQ(keep.hits, 5);
    EXPECT_EQ(sig.size(), 1u);
}

// ---------------------------------------------------------------------------------------
// Singletons and engine state

std::vector<std::string>& destroyedOrder() {
    // A static and not a singleton, as the destructors that write here run while the registry is
    // being emptied. It lasts from test to test, so each one clears it first.
    static std::vector<std::string> order;
    return order;
}
struct First {
    int value = 0;
    ~First() { destroyedOrder().push_back("First"); }
};
struct Second {
    ~Second() { destroyedOrder().push_back("Second"); }
};
struct Ash {
    ~Ash() { destroyedOrder().push_back("Ash"); }
};
// Asks for another singleton while it is being destroyed itself, so the registry gains an entry in
// the middle of emptying.
struct Phoenix {
    ~Phoenix() {
        destroyedOrder().push_back("Phoenix");
        engine::Singletons::get<Ash>();
    }
};

TEST_F(EngineTest, DestroyAllDestroysNewestFirstAndLaterGetsAreFresh) {
    destroyedOrder().clear();
    // The set-up has already used the engine, which may have made singletons of its own, so the
    // count is compared with this start and not with 0.
    size_t base = engine::Singletons::count();
    // Looking does not create; only get does.
    EXPECT_EQ(engine::Singletons::peek<First>(), nullptr);
    engine::Singletons::get<First>().value = 5;
    engine::Singletons::get<Second>();
    EXPECT_EQ(&engine::Singletons::get<First>(), engine::Singletons::peek<First>());
    EXPECT_EQ(engine::Singletons::count(), base + 2);

    engine::Singletons::destroyAll();
    // Newest first, so a singleton can still rely on the older ones it was built on while it goes.
    EXPECT_EQ(destroyedOrder(), (std::vector<std::string>{"Second", "First"}));
    EXPECT_EQ(engine::Singletons::count(), 0u);
    EXPECT_EQ(engine::Singletons::peek<First>(), nullptr);
    // Made anew, without the 5 stored before.
    EXPECT_EQ(engine::Singletons::get<First>().value, 0);
}

TEST_F(EngineTest, SingletonMadeWhileDestroyingIsDestroyedToo) {
    destroyedOrder().clear();
    engine::Singletons::get<Phoenix>();
    engine::Singletons::destroyAll();
    // The new one is destroyed in the same call, so nothing is left over for the next test.
    EXPECT_EQ(destroyedOrder(), (std::vector<std::string>{"Phoenix", "Ash"}));
    EXPECT_EQ(engine::Singletons::peek<Ash>(), nullptr);
    EXPECT_EQ(engine::Singletons::count(), 0u);
}

// A singleton with workers: destroyAll ends them before it destroys anything, older
// singletons included.
struct Crew {
    ~Crew() { destroyedOrder().push_back("Crew"); }
    // Called by the registry, though the struct has no base class and nothing here registers it
    // beyond the first get.
    void endWorkers() { destroyedOrder().push_back("Crew workers"); }
};

TEST_F(EngineTest, DestroyAllEndsEveryWorkerBeforeItDestroysAnything) {
    destroyedOrder().clear();
    // Made before First, so plain newest-first order would destroy First while these workers still
    // ran.
    engine::Singletons::get<Crew>();
    engine::Singletons::get<First>();
    engine::Singletons::destroyAll();
    // All workers end first, and only then does destruction go from newest to oldest.
    EXPECT_EQ(destroyedOrder(), (std::vector<std::string>{"Crew workers", "First", "Crew"}));
    destroyedOrder().clear();
    engine::Singletons::destroyAll();
    EXPECT_TRUE(destroyedOrder().empty()) << "a destroyed singleton's workers are not ended again";
}

#ifdef RPG_SINGLETONS_CHECK_THREAD
TEST(EngineDeathTest, ASingletonUsedOffTheOwningThreadEndsTheProgram) {
    // In this style the child process runs the test from its start instead of forking in the
    // middle, which suits a test that starts threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            engine::Singletons::get<First>();
            std::thread worker([] { engine::Singletons::peek<First>(); });
            worker.join();
        },
        "used off the thread that owns the registry");
    // The body of the death test ran in a child process; this clears the registry of the test's
    // own process.
    engine::Singletons::destroyAll();
}
#endif

TEST_F(EngineTest, DestroyAllResetsTheEngineStateToItsDefaults) {
    // Counted through handlers that are set before the reset and must no longer be reached after
    // it.
    int sinkCalls = 0;
    int lowMemoryCalls = 0;
    engine::Debug::setSink([&](engine::LogType, const std::string&) { ++sinkCalls; });
    engine::Application::lowMemory().add([&] { ++lowMemoryCalls; });
    engine::Application::setTargetFrameRate(30);
    engine::Application::setRunInBackground(true);
    engine::Application::setPersistentDataPath("/tmp/x");
    engine::Application::setPlaying(false);
    engine::Application::quit();
    engine::Screen::setSize(10, 10);
    engine::GUI::color = engine::Color::red();
    engine::GUI::labelStyle.fontSize = 40;
    engine::GUI::pressButton("OK");
    engine::Input::injectKeyDown(engine::KeyCode::Escape);
    engine::Shader::setGlobalFloat("_Gray", 1);
    engine::GraphicsSettings::setRenderPipelineAsset(std::make_shared<engine::RenderPipelineAsset>("universal"));
    engine::Resources::unloadUnusedAssets();
    engine::GC::collect();
    SceneObject::create("A");

    engine::Singletons::destroyAll();
    // The reset has removed the counting sink, so the message below should reach neither it nor
    // the console.
    engine::Debug::silence();
    engine::Debug::log("after reset");
    engine::Application::raiseLowMemory();
    EXPECT_EQ(sinkCalls, 0);
    EXPECT_EQ(lowMemoryCalls, 0);
    EXPECT_EQ(engine::Application::targetFrameRate(), -1);
    EXPECT_FALSE(engine::Application::runInBackground());
    EXPECT_EQ(engine::Application::persistentDataPath(), ".");
    EXPECT_TRUE(engine::Application::isPlaying());
    EXPECT_FALSE(engine::Application::quitRequested());
    EXPECT_EQ(engine::Screen::width(), 1280);
    EXPECT_EQ(engine::Screen::safeArea(), (engine::Rect{0, 0, 1280, 720}));
    EXPECT_EQ(engine::GUI::color, engine::Color::white());
    EXPECT_EQ(engine::GUI::labelStyle.fontSize, 0);
    // The press waiting since before the reset must be gone, so a button with the same text stays
    // unpressed.
    EXPECT_FALSE(engine::GUI::button({}, "OK"));
    EXPECT_FALSE(engine::Shader::hasGlobalFloat("_Gray"));
    EXPECT_EQ(engine::GraphicsSettings::renderPipelineAsset(), nullptr);
    EXPECT_EQ(engine::Resources::unloadRequests(), 0);
    EXPECT_EQ(engine::GC::collections(), 0);
    EXPECT_TRUE(SceneObject::roots().empty());
    // An injected key only shows once a frame has run, so a frame is needed to prove that the
    // queue was emptied.
    engine::ManualClock clock;
    engine::Player player(clock);
    player.runFrame();
    EXPECT_FALSE(engine::Input::getKeyDown(engine::KeyCode::Escape));
}

// ---------------------------------------------------------------------------------------
// Time

TEST_F(EngineTest, TimeReadsZeroWithoutAPlayer) {
    // Reading the time is allowed before a player exists; only the fixed step has a value other
    // than zero.
    EXPECT_EQ(engine::Time::frameCount(), 0);
    EXPECT_EQ(engine::Time::deltaTime(), 0.0f);
    EXPECT_EQ(engine::Time::time(), 0.0f);
    EXPECT_EQ(engine::Time::realtimeSinceStartupAsDouble(), 0.0);
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.02f);
}

TEST_F(EngineTest, TimeFollowsThePlayersClock) {
    engine::ManualClock clock;
    // Started away from zero to show that real time is counted from the moment the player is made,
    // not from the clock's own origin.
    clock.set(100.0);
    engine::Player player(clock);
    EXPECT_EQ(engine::Time::realtimeSinceStartupAsDouble(), 0.0);
    Journal j;
    auto p = SceneObject::create("A")->addComponent<Probe>(j, "p");
    struct Seen {
        int64_t frame;
        float delta;
        float time;
        double realAtUpdate;
        double realAfterAdvance;
        float timeAfterAdvance;
    };
    std::vector<Seen> seen;
    p->hook = [&](const std::string& cb) {
        if (cb != "update") return;
        Seen s{engine::Time::frameCount(), engine::Time::deltaTime(), engine::Time::time(),
               engine::Time::realtimeSinceStartupAsDouble(), 0, 0};
        // Real time moves on within the frame, while game time keeps the value it had when the
        // frame began.
        clock.advance(0.05);  // work inside the frame
        s.realAfterAdvance = engine::Time::realtimeSinceStartupAsDouble();
        s.timeAfterAdvance = engine::Time::time();
        seen.push_back(s);
    };
    player.runFrame();
    clock.advance(0.1);
    player.runFrame();
    clock.advance(0.25);
    player.runFrame();

    ASSERT_EQ(seen.size(), 3u);
    // The second frame sees 0.05 of work plus 0.1 between the frames, 0.15; the third sees 0.05 +
    // 0.25 = 0.3 and so reaches 0.45. Both deltas stay below the maximum of 1/3, so nothing is cut
    // off.
    const Seen expected[] = {
        {1, 0.0f, 0.0f, 0.0, 0.05, 0.0f},
        {2, 0.15f, 0.15f, 0.15, 0.2, 0.15f},
        {3, 0.3f, 0.45f, 0.45, 0.5, 0.45f},
    };
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(seen[i].frame, expected[i].frame);
        EXPECT_NEAR(seen[i].delta, expected[i].delta, 1e-6);
        EXPECT_NEAR(seen[i].time, expected[i].time, 1e-6);
        EXPECT_NEAR(seen[i].realAtUpdate, expected[i].realAtUpdate, 1e-9);
        EXPECT_NEAR(seen[i].realAfterAdvance, expected[i].realAfterAdvance, 1e-9);
        EXPECT_NEAR(seen[i].timeAfterAdvance, expected[i].timeAfterAdvance, 1e-6);
    }
    EXPECT_FLOAT_EQ(engine::Time::realtimeSinceStartup(), 0.5f);
}

// ---------------------------------------------------------------------------------------
// Resources, graphics settings and sprite atlases

TEST_F(PlayerTest, UnloadUnusedAssetsCompletesAtTheNextFrame) {
    auto p = probeOn("A", "p");
    std::shared_ptr<engine::AsyncOperation> op;
    std::vector<bool> doneAt;
    p->hook = [&](const std::string& cb) {
        // Set in the update of frame 1, ahead of the first late update that reads it.
        if (cb == "update" && engine::Time::frameCount() == 1) op = engine::Resources::unloadUnusedAssets();
        if (cb == "lateUpdate") doneAt.push_back(op->isDone());
    };
    player->runFrames(3);
    // Not done in the frame that asked, done from the next one on.
    EXPECT_EQ(doneAt, (std::vector<bool>{false, true, true}));
    EXPECT_EQ(engine::Resources::unloadRequests(), 1);
    engine::GC::collect();
    engine::GC::collect();
    EXPECT_EQ(engine::GC::collections(), 2);
}

TEST_F(EngineTest, RenderPipelineSettingsAndShaderGlobals) {
    auto asset = std::make_shared<engine::RenderPipelineAsset>("universal");
    // A setting has to be declared first. Setting an undeclared one answers false and does not
    // create it, and reading it gives false.
    asset->declareSetting("supportsHDR", true);
    engine::GraphicsSettings::setRenderPipelineAsset(asset);
    auto active = engine::GraphicsSettings::renderPipelineAsset();
    ASSERT_EQ(active, asset);
    EXPECT_EQ(active->pipeline(), "universal");
    EXPECT_TRUE(active->setting("supportsHDR"));
    EXPECT_TRUE(active->setSetting("supportsHDR", false));
    EXPECT_FALSE(active->setting("supportsHDR"));
    EXPECT_FALSE(active->setSetting("missing", true));
    EXPECT_FALSE(active->hasSetting("missing"));
    EXPECT_FALSE(active->setting("missing"));

    EXPECT_FALSE(engine::Shader::hasGlobalFloat("_Fade"));
    // An unset global reads as 0, so telling it from one set to 0 takes the other query.
    EXPECT_EQ(engine::Shader::getGlobalFloat("_Fade"), 0.0f);
    engine::Shader::setGlobalFloat("_Fade", 0.75f);
    EXPECT_TRUE(engine::Shader::hasGlobalFloat("_Fade"));
    EXPECT_EQ(engine::Shader::getGlobalFloat("_Fade"), 0.75f);
}

TEST_F(EngineTest, AtlasRequestCarriesTheCallbackThatTakesTheAtlas) {
    std::string delivered;
    // Stands in for a loader: it gets the atlas name and hands its result to the callback that
    // came with the request, here "icons" with a suffix.
    engine::SpriteAtlasManager::atlasRequested().add(
        [](const std::string& name, const engine::SpriteAtlasManager::AtlasCallback& take) { take(name + "#loaded"); });
    engine::SpriteAtlasManager::atlasRequested().emit("icons", [&](const std::string& a) { delivered = a; });
    EXPECT_EQ(delivered, "icons#loaded");
}

}  // namespace

// ---- The bounded JSON reader ------------------------------------------------------------

#include "engine/BoundedJson.h"

namespace {

TEST(BoundedJson, TheSizeCapHoldsByDefaultAndListedFilesAreReadWhateverTheirSizeButNotTheirDepth) {
    const engine::JsonLimits defaults;
    // A text just past the default cap: an object, then blanks the parser skips.
    std::string big = R"({"a":1})";
    big.resize(defaults.maxBytes + 1, ' ');
    // One level past the limit, while the next text is exactly at it, so the pair pins down the
    // boundary.
    const std::string deep = std::string(513, '[') + std::string(513, ']');
    const std::string deepest = std::string(512, '[') + std::string(512, ']');
    struct Case {
        const char* what;
        // A reference, so the big text is not copied for each case; the strings above outlive the
        // table.
        const std::string& text;
        engine::JsonLimits limits;
        bool read;
        const char* why;
    } cases[] = {
        {"big, default", big, defaults, false, "over the limit"},
        {"big, listed file", big, engine::LISTED_FILE_LIMITS, true, ""},
        {"deep, default", deep, defaults, false, "nested deeper than 512"},
        {"deep, listed file", deep, engine::LISTED_FILE_LIMITS, false, "nested deeper than 512"},
        {"deepest, listed file", deepest, engine::LISTED_FILE_LIMITS, true, ""},
    };
    for (const Case& c : cases) {
        std::string why;
        // The listed file limits lift the size cap but not the depth limit, so the deep text is
        // refused under both.
        const auto doc = engine::parseJsonBounded(c.text, &why, c.limits);
        EXPECT_EQ(!doc.is_discarded(), c.read) << c.what;
        // An empty expected text is found in any string, so for the cases that are read this
        // places no demand on the message.
        EXPECT_NE(why.find(c.why), std::string::npos) << c.what << ": " << why;
        // The nested texts are arrays without a key "a", so only the object is looked into.
        if (c.read && doc.is_object()) {
            EXPECT_EQ(doc.at("a"), 1) << c.what;
        }
    }
}

}  // namespace
