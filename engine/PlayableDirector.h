#pragma once
// Stands for the engine's timeline director: plays a timeline asset on the frame clock.
//
// Play builds the playback graph once: one behaviour per clip whose type has a registered
// maker (unknown types are skipped), each created, then told the graph starts. Every frame
// (PreLateUpdate) a playing director moves its time by game time x the root speed and
// evaluates: a clip the play head enters gets play, one it leaves gets pause, and each clip
// under the head gets prepare and process with weight 1 and its local time. Pause pauses the
// clips under the head; Resume lets the next evaluation play them again. Stop (and reaching
// the end with wrap mode None) pauses the playing clips, tells every behaviour the graph
// stops and destroys them, and puts the time back to 0. Only the end of the asset puts the
// time back before the graph-stop hooks (they read time 0 as "played to its end"); any other
// stop (Stop, a new asset, the director's end) lets them see the time it stopped at. A hook
// may pause or stop the director.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Behaviour.h"
#include "PlayableBehaviour.h"
#include "TimelineAsset.h"

namespace engine {

enum class DirectorWrapMode { Hold = 0, Loop = 1, None = 2 };
enum class PlayState { Paused = 0, Playing = 1 };

class PlayableDirector : public Behaviour {
    ENGINE_COMPONENT(PlayableDirector)
public:
    using Maker = std::function<std::shared_ptr<PlayableBehaviour>(const TimelineClip&)>;
    /// Registers the maker of a clip type's behaviour (replacing an earlier one).
    static void registerClipType(const std::string& type, Maker maker);

    ~PlayableDirector() override;

    bool playOnAwake = true;
    DirectorWrapMode extrapolationMode = DirectorWrapMode::Hold;

    const std::shared_ptr<TimelineAsset>& playableAsset() const { return asset_; }
    /// A new asset tears down the graph of the old one (as Stop does).
    void setPlayableAsset(const std::shared_ptr<TimelineAsset>& a);
    /// Seconds of timeline time.
    double time() const { return time_; }
    void setTime(double t) { time_ = t < 0 ? 0 : t; }
    /// The speed of the root playable.
    double speed() const { return speed_; }
    void setSpeed(double s) { speed_ = s; }
    /// The asset's duration, or its last clip end when it gives none.
    double duration() const;
    PlayState state() const { return state_; }
    bool graphValid() const { return graph_ != nullptr; }
    /// Behaviours of the current graph (tests).
    size_t behaviourCount() const { return graph_ ? graph_->size() : 0; }

    void Play();
    void Pause();
    void Resume();
    void Stop();
    /// Evaluates the graph at the current time without moving it (also while paused).
    void Evaluate();

protected:
    void onAttached() override;
    void onComponentDestroyed() override;

private:
    struct Node {
        std::shared_ptr<PlayableBehaviour> behaviour;
        const TimelineClip* clip = nullptr;
        bool playing = false;
        double lastLocal = 0;
    };
    using Graph = std::vector<Node>;

    void step();
    void stopGraph(bool atEnd);
    void evaluate(double dt);
    FrameData frameOf(const Node& n, double dt) const;
    bool live(const std::shared_ptr<Graph>& g, PlayState s) const { return graph_ == g && state_ == s; }

    std::shared_ptr<TimelineAsset> asset_;
    std::shared_ptr<Graph> graph_;
    double time_ = 0;
    double speed_ = 1;
    PlayState state_ = PlayState::Paused;
    bool stopping_ = false;
};

}  // namespace engine
