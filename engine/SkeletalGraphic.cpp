/*
 * Plays named animations on numbered tracks and reports their progress through signals. The
 * graphic owns the animation state, which looks durations up through a pointer back to it. Once
 * attached, a frame step advances the state by the frame's delta time.
 */
#include "SkeletalGraphic.h"

#include <cmath>

#include "SafeMath.h"
#include "Player.h"
#include "SceneObject.h"
#include "Time.h"

namespace engine {

SkeletalAnimationState::Entry SkeletalAnimationState::setAnimation(int trackIndex, const std::string& name, bool loop) {
    if (!owner_) return nullptr;
    auto known = owner_->animations.find(name);
    // An unknown name returns before the track is touched, so the current entry keeps playing.
    if (known == owner_->animations.end()) return nullptr;
    auto e = std::make_shared<SkeletalTrackEntry>();
    e->animationName = name;
    e->trackIndex = trackIndex;
    e->loop = loop;
    e->animationEnd = known->second;
    auto old = tracks_.find(trackIndex);
    if (old != tracks_.end()) {
        // prev keeps the old entry alive for the handlers, which already find the track empty when
        // interrupt and end are raised.
        Entry prev = old->second;
        tracks_.erase(old);
        interrupt.emit(prev);
        end.emit(prev);
    }
    tracks_[trackIndex] = e;
    start.emit(e);
    return e;
}

SkeletalAnimationState::Entry SkeletalAnimationState::getCurrent(int trackIndex) const {
    auto it = tracks_.find(trackIndex);
    return it == tracks_.end() ? nullptr : it->second;
}

void SkeletalAnimationState::clearTracks() {
    auto old = std::move(tracks_);
    tracks_.clear();
    for (auto& [i, e] : old) end.emit(e);
}

void SkeletalAnimationState::update(float dt) {
    // Handlers of complete may change the tracks, so the loop walks a copy that also keeps each
    // entry alive.
    const auto snapshot = tracks_;
    for (auto& [i, e] : snapshot) {
        const float window = e->animationEnd - e->animationStart;
        if (window <= 0) continue;
        const float before = e->trackTime;
        const bool held = !e->loop && before >= window;
        if (held) continue;
        e->trackTime += dt * timeScale * e->timeScale;
        // Track time is not wrapped for loops; laps are counted instead. With a 2 second window,
        // going from 1.9 to 2.2 moves laps from 0 to 1 and raises complete once, and a non-looping
        // entry is set back to 2 and then held.
        const int laps = safe::floorClamped<int>(e->trackTime / window);
        const int lapsBefore = safe::floorClamped<int>(before / window);
        if (laps > lapsBefore) {
            if (!e->loop) e->trackTime = window;
            ++e->completions;
            complete.emit(e);
        }
    }
}

SkeletalGraphic::SkeletalGraphic() { state_.owner_ = this; }

SkeletalGraphic::~SkeletalGraphic() { state_.owner_ = nullptr; }

void SkeletalGraphic::onAttached() { Player::addStep(FramePhase::PreLateUpdate, FrameStep::bind<&SkeletalGraphic::step>(this)); }

void SkeletalGraphic::onComponentDestroyed() {
    // Must name the same phase and binding as onAttached for the step to be found.
    Player::removeStep(FramePhase::PreLateUpdate, FrameStep::bind<&SkeletalGraphic::step>(this));
    state_.tracks_.clear();
}

void SkeletalGraphic::Initialize(bool) {
    ++initializeCount_;
    state_.tracks_.clear();
    flipX_ = initialFlipX;
    flipY_ = initialFlipY;
    // Goes through setAnimation, so start is raised for a known starting animation.
    if (!startingAnimation.empty()) state_.setAnimation(0, startingAnimation, startingLoop);
}

void SkeletalGraphic::fireEvent(int trackIndex, const std::string& name, float time) {
    auto e = state_.getCurrent(trackIndex);
    if (e) state_.event.emit(e, SkeletalEvent{name, time});
}

void SkeletalGraphic::step() {
    // An inactive object pauses its tracks; without a scene object the step still runs.
    if (sceneObject() && !sceneObject()->activeInHierarchy()) return;
    state_.update(Time::deltaTime());
}

}  // namespace engine
