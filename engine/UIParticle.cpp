/*
 * Counts play time in a step that the Player runs in the PostLateUpdate phase. The step is bound
 * to this object, so it is added on attaching and removed again on destruction.
 */
#include "UIParticle.h"

#include "Player.h"
#include "Time.h"

namespace engine {

UIParticle::~UIParticle() = default;

void UIParticle::onAttached() { Player::addStep(FramePhase::PostLateUpdate, FrameStep::bind<&UIParticle::step>(this)); }

void UIParticle::onComponentDestroyed() {
    Player::removeStep(FramePhase::PostLateUpdate, FrameStep::bind<&UIParticle::step>(this));
    playing_ = paused_ = false;
}

void UIParticle::play() {
    // Resuming from pause counts as a start too, because pause clears playing_; a call while
    // playing does not.
    if (!playing_) ++playCount_;
    playing_ = true;
    paused_ = false;
}

void UIParticle::pause() {
    if (!playing_) return;
    playing_ = false;
    paused_ = true;
}

void UIParticle::stop() {
    playing_ = paused_ = false;
    time_ = 0;
}

void UIParticle::step() {
    if (playing_) time_ += Time::deltaTime();
}

}  // namespace engine
