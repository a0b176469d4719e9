/*
 * Moves a playback position along by real time, without producing sound. Attaching registers
 * advance() as a PostLateUpdate step, which measures the time since its last run and applies it
 * only while a clip is playing.
 */
#include "AudioSource.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "Player.h"
#include "SafeMath.h"
#include "Time.h"

namespace engine {

AudioSource::~AudioSource() = default;

void AudioSource::onAttached() { Player::addStep(FramePhase::PostLateUpdate, FrameStep::bind<&AudioSource::advance>(this)); }

// The step is bound to this object, so it is removed with the same phase and binding that
// onAttached() used.
void AudioSource::onComponentDestroyed() {
    Player::removeStep(FramePhase::PostLateUpdate, FrameStep::bind<&AudioSource::advance>(this));
    playing_ = false;
    clip_.reset();
}

void AudioSource::setClip(const std::shared_ptr<AudioClip>& c) {
    clip_ = c;
    playing_ = false;
    time_ = 0;
}

// NaN is no volume and no place on the clip: the source keeps what it has.
void AudioSource::setVolume(float v) { volume_ = safe::clampOr(v, 0.0f, 1.0f, volume_); }

void AudioSource::setTime(float t) {
    if (!clip_) return;
    time_ = safe::clampOr(t, 0.0f, std::max(0.0f, clip_->length), time_);
}

void AudioSource::play() {
    if (!clip_) return;
    if (!failMessage_.empty()) {
        std::string m = std::move(failMessage_);
        // Cleared before throwing, so one request fails one start; the playing state and play
        // count stay as they were.
        failMessage_.clear();
        throw std::runtime_error(m);
    }
    playing_ = true;
    ++playCount_;
    lastReal_ = Time::realtimeSinceStartupAsDouble();
}

void AudioSource::pause() { playing_ = false; }

void AudioSource::stop() {
    playing_ = false;
    time_ = 0;
}

void AudioSource::advance() {
    const double now = Time::realtimeSinceStartupAsDouble();
    const double dt = lastReal_ < 0 ? 0 : now - lastReal_;
    // Updated even while paused or stopped, so idle time is never added to the position later.
    lastReal_ = now;
    if (!playing_ || !clip_) return;
    time_ += static_cast<float>(dt) * pitch;
    const float len = clip_->length;
    if (time_ < len) return;
    if (loop && len > 0) {
        // Keeps the overshoot: a position of 2.5 in a 2 second loop continues at 0.5.
        time_ = std::fmod(time_, len);
    } else {
        playing_ = false;
        time_ = 0;
    }
}

}  // namespace engine
