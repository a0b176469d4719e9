#pragma once
// Stands for the engine's legacy animation component: named clips played one at a time on
// the engine clock; plays are recorded for tests.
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

private:
    std::string playing_;
};

}  // namespace engine
