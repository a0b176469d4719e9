#pragma once
// The data clip's behaviour: publishes the clip's values on the timeline blackboard, hides
// the clip widgets and posts "TIME_LINE_PLAY_STEP" when it starts; pauses the timeline when
// it stops after at least one processed frame (with `bPause`); and ends the timeline with
// "TIME_LINE_PLAY_END" when the asset has played to its end.
#include <string>

#include "engine/PlayableBehaviour.h"

class DataBehaviour : public engine::PlayableBehaviour {
public:
    bool bPause = true;
    int32_t step = 0;
    int32_t gameMode = 0;
    int32_t gotoStep = 0;
    float gotoTime = 0;
    int32_t operateType = 0;
    int32_t funcPathId = 0;
    std::string clickObj;
    std::string checkObj;
    float checkTime = 0;
    int32_t conditionId = 0;
    bool bFirstPlay = false;

    void OnBehaviourPlay(const engine::FrameData& info) override;
    void ProcessFrame(const engine::FrameData&) override { bFirstPlay = true; }
    void OnBehaviourPause(const engine::FrameData& info) override;
    void OnGraphStop() override;
    void OnPlayableDestroy() override;
};
