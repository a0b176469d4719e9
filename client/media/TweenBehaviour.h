#pragma once
// The tween clip's behaviour: moves and scales an object found by name under the timeline's
// widget parent along a curve of the clip's time. It remembers the object's placement at its
// first start and puts it back there on later starts; a clip that ran to its end snaps to the
// end values.
#include <memory>
#include <string>

#include "engine/AnimationCurve.h"
#include "engine/PlayableBehaviour.h"
#include "engine/Vector.h"

namespace engine {
class SceneObject;
}

class TweenBehaviour : public engine::PlayableBehaviour {
public:
    static constexpr float k_RightAngleInRads = 1.57079632679489661923f;

    TweenBehaviour();

    int32_t tweenType = 1;
    std::string objName;
    bool isTweenPos = true;
    engine::Vector3 startPos{0, 0, 0}, endPos{0, 0, 0};
    bool isTweenScale = false;
    engine::Vector3 startScale{1, 1, 1}, endScale{1, 1, 1};
    bool isTweenAlpha = false;
    float startAlpha = 0, endAlpha = 0;
    bool isPrint = false;
    bool m_FirstFrameHappened = false;
    engine::Vector3 defaultPos{0, 0, 0}, defaultScale{1, 1, 1};
    std::shared_ptr<engine::SceneObject> tweenObj;
    engine::Vector3 blendedPosition{0, 0, 0}, blendedScale{1, 1, 1};
    engine::AnimationCurve customCurve;
    engine::AnimationCurve m_LinearCurve, m_DecelerationCurve, m_HarmonicCurve;

    void OnGraphStart() override;
    void OnBehaviourPlay(const engine::FrameData& info) override;
    void PrepareFrame(const engine::FrameData& info) override;
    void OnBehaviourPause(const engine::FrameData& info) override;
    void OnPlayableDestroy() override { tweenObj.reset(); }

    /// The curve's value at t in [0, 1] (a custom curve that is not normalised gives 0).
    float curveValue(float t) const;
};
