#pragma once
// Stands for the engine's playable behaviour: the object a timeline clip makes when the
// director builds its playback graph, with the hooks the graph calls. Each hook gets the
// clip's frame data: the frame's game time, the clip's weight and its local time.
#include <memory>

namespace engine {

class PlayableDirector;

struct FrameData {
    /// Seconds of timeline time since the previous evaluation.
    double deltaTime = 0;
    float weight = 1;
    /// Seconds since the clip's start.
    double localTime = 0;
    double duration = 0;
};

class PlayableBehaviour {
public:
    virtual ~PlayableBehaviour() = default;

    virtual void OnGraphStart() {}
    virtual void OnGraphStop() {}
    virtual void OnPlayableCreate() {}
    virtual void OnPlayableDestroy() {}
    /// The play head entered the clip, or the timeline resumed inside it.
    virtual void OnBehaviourPlay(const FrameData&) {}
    /// The play head left the clip, or the timeline paused or stopped inside it.
    virtual void OnBehaviourPause(const FrameData&) {}
    /// Before the frame is evaluated.
    virtual void PrepareFrame(const FrameData&) {}
    /// During the evaluation.
    virtual void ProcessFrame(const FrameData&) {}

    /// The director that built the graph (null once torn down).
    PlayableDirector* director = nullptr;
};

}  // namespace engine
