/*
 * Drives each frame by walking flat lists of behaviours and ordered steps per phase, all kept in
 * one Loop singleton that outlives any single Player. Changes of a behaviour's state go through
 * sync, which compares the lists it should be in with its recorded slots and joins or drops it.
 * Callbacks may change these lists while they are being walked, so removal blanks an entry,
 * additions go to the end or to a side list, and tidying waits until no walk is under way.
 * Destruction is queued and flushed after the last phase.
 */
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
#include "Singletons.h"
#include "WebRequests.h"

namespace engine {

namespace {
Player* g_current = nullptr;
}

Player::Player(Clock& clock) : clock_(clock), origin_(clock.now()) { g_current = this; }

Player::~Player() {
    // Destruction asked for since the last frame still happens.
    flushDestroyQueue();
    // A Player made later has taken over as the current one and must not be cleared by the end of
    // an older one.
    if (g_current == this) g_current = nullptr;
}

Player* Player::current() { return g_current; }

// ---- Live lists and steps ------------------------------------------------------------

namespace {

// These values index the lists, the slots_ array of a behaviour and the want table in sync, so all
// three must keep the same order. kPending holds live behaviours whose start has not run yet.
enum ListIndex { kPending, kFixed, kUpdate, kRoutines, kLate, kGui, kListCount };

// One live list: behaviours in the order they joined; a behaviour that leaves blanks its
// entry, and the list is compacted before its next pass.
struct LiveList {
    std::vector<Behaviour*> items;
    // Equals the number of null entries in items; compaction and liveCount rely on it.
    size_t holes = 0;
};

struct StepEntry {
    int order;
    FrameStep step;
};

constexpr size_t kPhaseCount = static_cast<size_t>(FramePhase::EndOfFrame) + 1;

struct PhaseSteps {
    std::vector<StepEntry> entries;
    // Steps added while the phase runs, merged when it ends.
    std::vector<StepEntry> added;
    bool running = false;
    bool holes = false;
};

}  // namespace

struct Player::Loop {
    LiveList lists[kListCount];
    PhaseSteps phases[kPhaseCount];
    // Above zero while any behaviour pass or step phase runs, nested ones included. Compaction is
    // refused then, since it would shift entries under a running index.
    int passDepth = 0;
    std::vector<std::shared_ptr<Component>> heldThroughPass;

    // Behaviours outlive a reset of the loop (tests, quitting): they read as outside every list.
    ~Loop() {
        for (int l = 0; l < kListCount; ++l)
            for (Behaviour* b : lists[l].items)
                if (b) b->slots_[l] = -1;
    }

    void join(Behaviour& b, int l) {
        // Without frames (no Player) nothing compacts before a pass; keep the blanks bounded.
        if (lists[l].holes > 64 && lists[l].holes * 2 > lists[l].items.size()) compact(l);
        b.slots_[l] = static_cast<int32_t>(lists[l].items.size());
        lists[l].items.push_back(&b);
    }
    // The behaviour must be in the list, as its slot is used as an index unchecked. Blanking
    // instead of erasing keeps the slots of the others valid.
    void drop(Behaviour& b, int l) {
        lists[l].items[static_cast<size_t>(b.slots_[l])] = nullptr;
        ++lists[l].holes;
        b.slots_[l] = -1;
    }
    // Closes the gaps in place and keeps the order: A, null, B becomes A, B, and the slot of B
    // goes from 2 to 1. The write position never passes the read position, so no entry is
    // overwritten before it is read.
    void compact(int l) {
        LiveList& list = lists[l];
        if (list.holes == 0 || passDepth > 0) return;
        size_t kept = 0;
        for (Behaviour* b : list.items) {
            if (!b) continue;
            b->slots_[l] = static_cast<int32_t>(kept);
            list.items[kept++] = b;
        }
        list.items.resize(kept);
        list.holes = 0;
    }
};

namespace {
Player::Loop* peekLoop() { return Singletons::peek<Player::Loop>(); }
Player::Loop& theLoop() { return Singletons::get<Player::Loop>(); }
}  // namespace

void Player::sync(Behaviour& b) {
    static_assert(kListCount == Behaviour::kLists);
    const bool live = b.awoken_ && b.enabled_ && b.dying_ == Behaviour::Dying::No && !b.isDestroyed() &&
                      b.sceneObject() && b.sceneObject()->activeInHierarchy();
    // Pending and running exclude each other: a live behaviour that has not started is in kPending
    // alone, and once started it moves to the lists of the callbacks it overrides.
    const bool run = live && b.started_;
    const bool want[kListCount] = {
        live && !b.started_,
        run && (b.callbacks_ & Behaviour::kFixedUpdate) != 0,
        run && (b.callbacks_ & Behaviour::kUpdate) != 0,
        run && !b.routines_.empty(),
        run && (b.callbacks_ & Behaviour::kLateUpdate) != 0,
        run && (b.callbacks_ & Behaviour::kOnGUI) != 0,
    };
    // A behaviour that is not live can only leave lists, so no loop is created for it; this keeps
    // teardown from bringing the singleton back.
    Loop* loop = live ? &theLoop() : peekLoop();
    if (!loop) return;
    for (int l = 0; l < kListCount; ++l) {
        const bool in = b.slots_[l] >= 0;
        if (want[l] && !in)
            loop->join(b, l);
        else if (!want[l] && in)
            loop->drop(b, l);
    }
}

void Player::leave(Behaviour& b) {
    Loop* loop = peekLoop();
    if (!loop) return;
    for (int l = 0; l < kListCount; ++l)
        if (b.slots_[l] >= 0) loop->drop(b, l);
}

void Player::holdThroughPass(std::shared_ptr<Component> comp) {
    Loop* loop = peekLoop();
    // Outside a pass the pointer is simply released on return, as no callback can be running on
    // the component.
    if (loop && loop->passDepth > 0 && comp) loop->heldThroughPass.push_back(std::move(comp));
}

size_t Player::liveCount(uint8_t callback) {
    Loop* loop = peekLoop();
    if (!loop) return 0;
    int l = callback == Behaviour::kFixedUpdate ? kFixed
            : callback == Behaviour::kUpdate    ? kUpdate
            : callback == Behaviour::kLateUpdate ? kLate
            : callback == Behaviour::kOnGUI      ? kGui
                                                 : -1;
    if (l < 0) return 0;
    const auto& list = loop->lists[l];
    return list.items.size() - list.holes;
}

namespace {

// Ends a pass; the components destroyed during the outermost one are let go.
void endPass(Player::Loop* loop) {
    if (--loop->passDepth == 0 && !loop->heldThroughPass.empty()) {
        // Moved to a local first: releasing a component can run code that reaches the loop again,
        // and it then finds an empty vector rather than one being cleared.
        auto held = std::move(loop->heldThroughPass);
        loop->heldThroughPass.clear();
    }
}

// Calls `call` on every behaviour of list `l` that was in it when the pass began and is
// still in it at its turn.
template <class F>
[[gnu::always_inline]] inline void runPass(Player::Loop* loop, int l, F&& call) {
    if (!loop) return;
    loop->compact(l);
    auto& items = loop->lists[l].items;
    // The length is fixed before the first call, so a behaviour that joins during the pass, or
    // leaves and rejoins, lands beyond it and waits for the next pass. Indexing is needed because
    // such a join may reallocate the vector.
    const size_t n = items.size();
    if (n == 0) return;
    ++loop->passDepth;
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = items[i];
        if (!b) continue;
        Debug::guarded([&] { call(*b); });
    }
    endPass(loop);
}

PhaseSteps& phaseOf(Player::Loop& loop, FramePhase phase) { return loop.phases[static_cast<size_t>(phase)]; }

void insertStep(std::vector<StepEntry>& entries, StepEntry entry) {
    // Finds the first entry of a higher order, so equal orders keep the sequence they were added
    // in: a new 0 put into 0, 0, 5 goes before the 5.
    auto at = std::upper_bound(entries.begin(), entries.end(), entry.order,
                               [](int order, const StepEntry& e) { return order < e.order; });
    entries.insert(at, std::move(entry));
}

void runSteps(Player::Loop* loop, FramePhase phase) {
    if (!loop) return;
    PhaseSteps& p = phaseOf(*loop, phase);
    if (p.entries.empty()) return;
    p.running = true;
    // A component a step destroys (a player disposed from its own event) lives until the
    // steps are done, as in a behaviour pass.
    ++loop->passDepth;
    for (size_t i = 0; i < p.entries.size(); ++i) {
        // Empty entries are steps removed while the phase ran or steps whose owner is gone. They
        // are only noted here and erased once the loop is over.
        if (!p.entries[i].step) {
            p.holes = true;
            continue;
        }
        FrameStep step = p.entries[i].step;  // the step may remove itself
        Debug::guarded(step);
    }
    endPass(loop);
    p.running = false;
    if (p.holes) {
        std::erase_if(p.entries, [](const StepEntry& e) { return !e.step; });
        p.holes = false;
    }
    if (!p.added.empty()) {
        auto added = std::move(p.added);
        p.added.clear();
        for (auto& e : added) insertStep(p.entries, std::move(e));
    }
}

}  // namespace

void Player::addStep(FramePhase phase, const FrameStep& step, int order) {
    if (!step) return;
    PhaseSteps& p = phaseOf(theLoop(), phase);
    // Both lists are searched, so an equal step is also refused while it waits to be merged. The
    // order given with the repeated call is ignored.
    for (auto* list : {&p.entries, &p.added})
        for (const auto& e : *list)
            if (e.step == step) return;
    if (p.running)
        p.added.push_back(StepEntry{order, step});
    else
        insertStep(p.entries, StepEntry{order, step});
}

void Player::removeStep(FramePhase phase, const FrameStep& step) {
    Loop* loop = peekLoop();
    if (!loop || step == nullptr) return;
    PhaseSteps& p = phaseOf(*loop, phase);
    // The waiting list is not walked while a phase runs, so it can be erased from at any time.
    std::erase_if(p.added, [&](const StepEntry& e) { return e.step == step; });
    for (auto& e : p.entries) {
        if (!(e.step == step)) continue;
        if (p.running) {
            // The running phase is indexing this vector, so erasing would make it skip the next
            // step.
            e.step = nullptr;
            p.holes = true;
        } else {
            std::erase_if(p.entries, [&](const StepEntry& x) { return x.step == step; });
        }
        // Needed after the erase, which invalidates the iterators of this loop.
        return;
    }
}

size_t Player::stepCount(FramePhase phase) {
    Loop* loop = peekLoop();
    if (!loop) return 0;
    const PhaseSteps& p = phaseOf(*loop, phase);
    size_t n = p.added.size();
    for (const auto& e : p.entries)
        if (!(e.step == nullptr)) ++n;
    return n;
}

// ---- The frame ------------------------------------------------------------------------

std::vector<std::shared_ptr<Behaviour>> Player::sceneBehaviours() {
    std::vector<std::shared_ptr<Behaviour>> all;
    auto roots = EngineState::get().roots;
    for (auto& r : roots) r->collectBehaviours(all, false);
    return all;
}

void Player::forEachAwoken(const std::function<void(Behaviour&)>& f) {
    // Walks a collected list of shared pointers, so a callback may create or destroy behaviours
    // without disturbing the loop; those destroyed before their turn are skipped. Disabled
    // behaviours are reached too, as only awoken_ is tested.
    for (auto& b : sceneBehaviours()) {
        if (!b->awoken_ || b->isDestroyed()) continue;
        Debug::guarded([&] { f(*b); });
    }
}

void Player::runFrame() {
    int fps = Application::targetFrameRate();
    if (advancePerFrame_ && frameCount_ > 0) {
        if (auto* manual = dynamic_cast<ManualClock*>(&clock_)) manual->advance(1.0 / (fps > 0 ? fps : 60));
    }
    double now = clock_.now();
    if (paced_ && fps > 0 && lastFrameAt_ >= 0) {
        // At 50 fps, a frame begun at 2.00 puts the next one at 2.02. A frame that is already late
        // starts at once.
        double next = lastFrameAt_ + 1.0 / fps;
        if (next > now) {
            clock_.sleepUntil(next);
            now = clock_.now();
        }
    }
    // The first frame counts as 0 seconds and a 2 second stall as a third of a second. The lower
    // bound keeps game time from running backwards if the clock does.
    deltaTime_ = lastFrameAt_ < 0 ? 0.0 : std::clamp(now - lastFrameAt_, 0.0, double{kMaximumDeltaTime});
    lastFrameAt_ = now;
    time_ += deltaTime_;
    ++frameCount_;

    Input::beginFrame();
    Resources::tick();
    WebRequests::poll();
    // The loop is made by the first behaviour that wakes or the first step added, so any
    // callback may make it; each pass looks it up (a read of one pointer).
    runSteps(peekLoop(), FramePhase::EarlyUpdate);

    runPass(peekLoop(), kPending, [](Behaviour& b) {
        // Set before sync so the behaviour moves to its callback lists, and before start so an
        // exception there does not lead to a second start. The later passes of this same frame
        // already reach it.
        b.started_ = true;
        sync(b);
        b.start();
    });

    // Fixed steps that have come due by this frame's time.
    constexpr double kStep = 0.02;
    // The due time is computed from the step count, not summed up, so rounding does not build up.
    // At a time of 0.05 with no steps run, those for 0.02 and 0.04 run and 0.06 waits. The small
    // tolerance keeps a step from slipping a frame through rounding.
    while (static_cast<double>(fixedSteps_ + 1) * kStep <= time_ + 1e-9) {
        ++fixedSteps_;
        runPass(peekLoop(), kFixed, [](Behaviour& b) { b.fixedUpdate(); });
        runSteps(peekLoop(), FramePhase::FixedUpdate);
    }
    runSteps(peekLoop(), FramePhase::PreUpdate);
    runPass(peekLoop(), kUpdate, [](Behaviour& b) { b.update(); });
    runPass(peekLoop(), kRoutines, [](Behaviour& b) {
        b.runRoutines();
        // A behaviour whose last routine ended leaves the routine list here, so later frames do
        // not call it for nothing.
        if (b.routines_.empty()) sync(b);
    });
    runSteps(peekLoop(), FramePhase::Update);
    runSteps(peekLoop(), FramePhase::PreLateUpdate);
    runPass(peekLoop(), kLate, [](Behaviour& b) { b.lateUpdate(); });
    runSteps(peekLoop(), FramePhase::PostLateUpdate);
    runSteps(peekLoop(), FramePhase::PreRender);
    GUI::beginPass();
    runPass(peekLoop(), kGui, [](Behaviour& b) { b.onGUI(); });
    runSteps(peekLoop(), FramePhase::EndOfFrame);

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
        // The frame runs before any test, so stop is not asked beforehand. A limit of 0 runs
        // nothing, and after a quit request the stop function is not called.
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
    // Set before the callbacks, so a quit callback that calls quit again returns at once.
    quit_ = true;
    forEachAwoken([](Behaviour& b) { b.onApplicationQuit(); });
    Application::setPlaying(false);
}

void Player::queueDestroy(std::shared_ptr<SceneObject> obj) {
    // Queuing the same object twice in a frame destroys it once.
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
        // Taken out of the member first, because destroying a component may push to the queue and
        // would invalidate this loop. Anything pushed is picked up by the next round.
        auto comps = std::move(destroyComponents_);
        destroyComponents_.clear();
        for (auto& c : comps) SceneObject::destroyImmediate(c.get());
        auto objs = std::move(destroyObjects_);
        destroyObjects_.clear();
        for (auto& o : objs) o->destroyNow();
    }
}

}  // namespace engine
