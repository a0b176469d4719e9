#pragma once
// Stands for the engine's particle system component: play state, speed, particle cap and
// scaling mode, recorded for tests (no particles are simulated).
#include "Behaviour.h"

namespace engine {

class ParticleSystem : public Behaviour {
    ENGINE_COMPONENT(ParticleSystem)
public:
    enum class ScalingMode { Hierarchy, Local, Shape };

    float simulationSpeed = 1;
    int maxParticles = 1000;
    ScalingMode scalingMode = ScalingMode::Local;

    void play() { state_ = State::Playing; }
    void pause() { state_ = State::Paused; }
    void stop() { state_ = State::Stopped; }
    bool isPlaying() const { return state_ == State::Playing; }
    bool isPaused() const { return state_ == State::Paused; }
    bool isStopped() const { return state_ == State::Stopped; }

private:
    enum class State { Playing, Paused, Stopped };
    State state_ = State::Playing;
};

}  // namespace engine
