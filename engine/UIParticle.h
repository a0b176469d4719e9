#pragma once
// Stands for the engine's interface particle component: a particle effect drawn inside the
// interface. Nothing is simulated; play, pause, stop and the scales are kept, and the effect
// time runs on by the frame's game time while it plays.
#include "Component.h"
#include "Vector.h"

namespace engine {

class UIParticle : public Component {
    ENGINE_COMPONENT(UIParticle)
public:
    ~UIParticle() override;

    void play();
    void pause();
    /// Stops and rewinds.
    void stop();
    bool isPlaying() const { return playing_; }
    bool isPaused() const { return paused_; }
    /// Seconds played since the last stop.
    float time() const { return time_; }
    /// Uniform scale of the effect.
    float scale = 1;
    Vector3 scale3D{1, 1, 1};
    /// play() calls that started the effect.
    int playCount() const { return playCount_; }

protected:
    void onAttached() override;
    void onComponentDestroyed() override;

private:
    void step();

    float time_ = 0;
    bool playing_ = false;
    bool paused_ = false;
    int playCount_ = 0;
};

}  // namespace engine
