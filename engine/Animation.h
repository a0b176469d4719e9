#pragma once
// Stands for the engine's legacy animation component: named clips played one at a time on
// the engine clock; plays are recorded for tests.
#include <map>
#include <string>
#include <vector>

#include "Behaviour.h"

namespace engine {

class Animation : public Behaviour {
    ENGINE_COMPONENT(Animation)
public:
    /// Clip names the component holds.
    std::vector<std::string> clips;
    /// The clip played when none is named.
    std::string defaultClip;
    bool playAutomatically = true;
    /// Every clip started, in order.
    std::vector<std::string> plays;

    bool hasClip(const std::string& name) const;
    /// Plays the default clip; false without one.
    bool play();
    /// Plays the named clip from its start; false (nothing played) when it has none of that name.
    bool play(const std::string& name);
    void stop();
    bool isPlaying() const { return !playing_.empty(); }
    bool isPlaying(const std::string& name) const { return !name.empty() && playing_ == name; }
    const std::string& playingClip() const { return playing_; }

    /// Sets the play time (seconds) of a clip the component holds.
    void setTime(const std::string& clip, float seconds);
    /// The play time of the clip; 0 before one is set.
    float getTime(const std::string& clip) const;
    /// Sets the play speed of every state (one per clip).
    void setSpeed(float s) {
        for (const auto& c : clips) speeds_[c] = s;
    }
    /// A state's play speed; 1 until set.
    float speed(const std::string& clip) const {
        auto it = speeds_.find(clip);
        return it == speeds_.end() ? 1.0f : it->second;
    }
    /// Applies the clips' current times to the object at once; counted for tests.
    void sample() { ++samples; }
    int samples = 0;

private:
    std::string playing_;
    std::map<std::string, float> times_;
    std::map<std::string, float> speeds_;
};

}  // namespace engine
