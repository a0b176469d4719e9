#pragma once
// Stands for a skeletal 2D animation runtime's interface graphic: a skeleton with named
// animations of known durations, played on tracks by an animation state on the frame clock.
//
// Each track holds one entry: its animation, loop flag, a played window (animation start and
// end, in seconds of the animation) and a track time that runs by game time x the state's
// time scale x the entry's. Setting an animation on a track with an entry raises interrupt
// and end for the old entry, then start for the new one. At the end of the window an entry
// raises complete; a looping entry wraps, another one holds its last pose. Tests raise user
// events with fireEvent. Handlers survive re-initialisation; the tracks do not.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Graphic.h"
#include "Signal.h"

namespace engine {

class SkeletalGraphic;

/// One animation playing on a track.
struct SkeletalTrackEntry {
    std::string animationName;
    int trackIndex = 0;
    bool loop = false;
    float animationStart = 0;
    /// End of the played window (the animation's duration when set).
    float animationEnd = 0;
    float trackTime = 0;
    float timeScale = 1;
    int completions = 0;
};

/// A user event of an animation.
struct SkeletalEvent {
    std::string name;
    float time = 0;
};

class SkeletalAnimationState {
public:
    using Entry = std::shared_ptr<SkeletalTrackEntry>;

    float timeScale = 1;
    /// Puts the animation on the track; null (nothing changes) for an unknown animation.
    Entry setAnimation(int trackIndex, const std::string& name, bool loop);
    Entry getCurrent(int trackIndex) const;
    /// Ends every track (end events).
    void clearTracks();
    const std::map<int, Entry>& tracks() const { return tracks_; }

    Signal<const Entry&> start;
    Signal<const Entry&> interrupt;
    Signal<const Entry&> end;
    Signal<const Entry&> complete;
    Signal<const Entry&, const SkeletalEvent&> event;

private:
    friend class SkeletalGraphic;
    void update(float dt);

    SkeletalGraphic* owner_ = nullptr;
    std::map<int, Entry> tracks_;
};

class SkeletalGraphic : public Graphic {
    ENGINE_COMPONENT(SkeletalGraphic)
public:
    SkeletalGraphic();
    ~SkeletalGraphic() override;

    /// Animation durations in seconds, by name.
    std::map<std::string, float> animations;
    std::string startingAnimation;
    bool startingLoop = true;
    bool initialFlipX = false;
    bool initialFlipY = false;

    SkeletalAnimationState& animationState() { return state_; }
    /// Rebuilds the skeleton: tracks cleared without events, flips from the initial ones and
    /// the starting animation set on track 0.
    void Initialize(bool overwrite);
    int initializeCount() const { return initializeCount_; }
    bool flipX() const { return flipX_; }
    bool flipY() const { return flipY_; }
    /// Tests: raises a user event on the track's current entry.
    void fireEvent(int trackIndex, const std::string& name, float time);

protected:
    void onAttached() override;
    void onComponentDestroyed() override;

private:
    void step();

    SkeletalAnimationState state_;
    bool flipX_ = false, flipY_ = false;
    int initializeCount_ = 0;
};

}  // namespace engine
