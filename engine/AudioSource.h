#pragma once
// Stands for the engine's audio source: plays one clip on the frame clock. While playing, its
// time runs on by the real frame time times the pitch; at the clip's end it loops or stops.
// Volume, mute, 3D settings and the roll-off mode are kept as set (nothing is mixed).
#include <memory>
#include <string>

#include "AudioClip.h"
#include "Component.h"

namespace engine {

enum class AudioRolloffMode { Logarithmic = 0, Linear = 1, Custom = 2 };

class AudioSource : public Component {
    ENGINE_COMPONENT(AudioSource)
public:
    ~AudioSource() override;

    std::shared_ptr<AudioClip> clip() const { return clip_; }
    /// A new clip stops the source and rewinds it.
    void setClip(const std::shared_ptr<AudioClip>& c);
    float volume() const { return volume_; }
    void setVolume(float v);
    bool mute = false;
    bool loop = false;
    float pitch = 1;
    float dopplerLevel = 1;
    float minDistance = 1;
    float maxDistance = 500;
    AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;

    /// Playback position in seconds.
    float time() const { return time_; }
    /// Moves the position, clamped into the clip; ignored without a clip.
    void setTime(float t);
    bool isPlaying() const { return playing_; }
    /// Starts (or restarts from the current position); nothing without a clip. Throws
    /// std::runtime_error when a test asked the next start to fail.
    void play();
    void pause();
    void stop();

    /// Tests: the next play() throws with this message.
    void failNextPlay(const std::string& message) { failMessage_ = message; }
    /// Number of play() calls that started the clip.
    int playCount() const { return playCount_; }

protected:
    void onAttached() override;
    void onComponentDestroyed() override;

private:
    void advance();

    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1;
    float time_ = 0;
    bool playing_ = false;
    int playCount_ = 0;
    double lastReal_ = -1;
    std::string failMessage_;
};

}  // namespace engine
