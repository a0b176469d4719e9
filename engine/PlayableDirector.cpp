/*
 * Plays a timeline on the player loop: attaching a director adds its step to PreLateUpdate, and
 * that step moves the time, then evaluates the graph. Play builds the graph as a shared vector of
 * nodes and stopGraph tears it down. Hooks may pause or stop the director while nodes are being
 * walked, so each walk holds its own reference to the graph, and those in Play, Pause and evaluate
 * end early once the director has dropped it.
 */
#include "PlayableDirector.h"

#include <algorithm>
#include <cmath>

#include "Player.h"
#include "Time.h"

namespace engine {

namespace {
std::map<std::string, PlayableDirector::Maker>& makers() {
    static std::map<std::string, PlayableDirector::Maker> m;
    return m;
}
}  // namespace

void PlayableDirector::registerClipType(const std::string& type, Maker maker) { makers()[type] = std::move(maker); }

PlayableDirector::~PlayableDirector() = default;

void PlayableDirector::onAttached() {
    Player::addStep(FramePhase::PreLateUpdate, FrameStep::bind<&PlayableDirector::step>(this));
}

void PlayableDirector::onComponentDestroyed() {
    Player::removeStep(FramePhase::PreLateUpdate, FrameStep::bind<&PlayableDirector::step>(this));
    // The pause hooks still read the clips here, so the asset is released after the stop.
    Stop();
    asset_.reset();
}

double PlayableDirector::duration() const {
    if (!asset_) return 0;
    if (asset_->duration > 0) return asset_->duration;
    double end = 0;
    for (auto& t : asset_->rootTracks)
        for (auto& c : t.clips) end = std::max(end, c.end());
    return end;
}

void PlayableDirector::setPlayableAsset(const std::shared_ptr<TimelineAsset>& a) {
    if (graph_) Stop();
    asset_ = a;
}

void PlayableDirector::Play() {
    if (!asset_) return;
    if (!graph_) {
        auto g = std::make_shared<Graph>();
        for (auto& track : asset_->rootTracks)
            for (auto& clip : track.clips) {
                auto it = makers().find(clip.type);
                if (it == makers().end() || !it->second) continue;
                auto b = it->second(clip);
                if (!b) continue;
                b->director = this;
                // The node points at the clip inside the asset, so the asset's clip vectors must
                // not change while the graph stands.
                g->push_back({b, &clip, false, 0});
            }
        graph_ = g;
        for (auto& n : *g) {
            n.behaviour->OnPlayableCreate();
            if (graph_ != g) return;
        }
        for (auto& n : *g) {
            n.behaviour->OnGraphStart();
            if (graph_ != g) return;
        }
    }
    state_ = PlayState::Playing;
}

void PlayableDirector::Pause() {
    if (!graph_) return;
    state_ = PlayState::Paused;
    auto g = graph_;
    for (auto& n : *g) {
        if (!n.playing) continue;
        // Cleared so that the first evaluation after Resume sees the clip as newly entered and
        // calls its play hook again.
        n.playing = false;
        n.behaviour->OnBehaviourPause(frameOf(n, 0));
        if (graph_ != g) return;
    }
}

void PlayableDirector::Resume() {
    if (!graph_) return;
    state_ = PlayState::Playing;
}

void PlayableDirector::Stop() { stopGraph(false); }

void PlayableDirector::stopGraph(bool atEnd) {
    // A hook may call Stop during the teardown; the call returns here and the hooks are not run a
    // second time.
    if (stopping_) return;
    state_ = PlayState::Paused;
    if (!graph_) {
        time_ = 0;
        return;
    }
    stopping_ = true;
    auto g = graph_;
    for (auto& n : *g) {
        if (!n.playing) continue;
        n.playing = false;
        n.behaviour->OnBehaviourPause(frameOf(n, 0));
    }
    if (atEnd) time_ = 0;
    for (auto& n : *g) n.behaviour->OnGraphStop();
    for (auto& n : *g) {
        n.behaviour->OnPlayableDestroy();
        n.behaviour->director = nullptr;
    }
    if (graph_ == g) graph_.reset();
    time_ = 0;
    stopping_ = false;
}

FrameData PlayableDirector::frameOf(const Node& n, double dt) const {
    FrameData f;
    f.deltaTime = dt;
    f.weight = 1;
    f.duration = n.clip->duration;
    // Local time stays within the clip: with start 2 and duration 3, a time of 6 gives 3, not 4.
    // The inner max keeps the upper bound from falling below the lower one, which clamp requires.
    f.localTime = std::clamp(time_ - n.clip->start, 0.0, std::max(0.0, n.clip->duration));
    return f;
}

void PlayableDirector::Evaluate() {
    if (graph_) evaluate(0);
}

void PlayableDirector::evaluate(double dt) {
    auto g = graph_;
    const PlayState s = state_;
    for (auto& n : *g) {
        // The end is exclusive, so of two clips covering 0 to 2 and 2 to 4, only the second is
        // under the head at time 2.
        const bool inside = time_ >= n.clip->start && time_ < n.clip->end();
        if (inside && !n.playing) {
            n.playing = true;
            n.behaviour->OnBehaviourPlay(frameOf(n, dt));
            if (!live(g, s)) return;
        } else if (!inside && n.playing) {
            n.playing = false;
            n.behaviour->OnBehaviourPause(frameOf(n, dt));
            if (!live(g, s)) return;
        }
        if (!inside) continue;
        const FrameData f = frameOf(n, dt);
        n.behaviour->PrepareFrame(f);
        if (!live(g, s)) return;
        n.behaviour->ProcessFrame(f);
        if (!live(g, s)) return;
    }
}

void PlayableDirector::step() {
    if (!graph_ || state_ != PlayState::Playing) return;
    const double dt = static_cast<double>(Time::deltaTime()) * speed_;
    time_ += dt;
    const double end = duration();
    bool atEnd = false;
    if (time_ >= end) {
        // Looping keeps the overshoot: with an end of 10, a time of 10.5 becomes 0.5. An empty
        // timeline takes the other branch, as fmod by zero gives NaN.
        if (extrapolationMode == DirectorWrapMode::Loop && end > 0) {
            time_ = std::fmod(time_, end);
        } else {
            time_ = end;
            atEnd = extrapolationMode == DirectorWrapMode::None;
        }
    }
    auto g = graph_;
    evaluate(dt);
    // Evaluating at the end time comes first, so clips that finish there are paused by it. If a
    // hook already stopped the director, the graph differs and nothing is left to stop.
    if (atEnd && graph_ == g) stopGraph(true);
}

}  // namespace engine
