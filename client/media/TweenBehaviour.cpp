/*
 * Drives one existing scene object along a curve while its clip plays. OnGraphStart finds the
 * object, OnBehaviourPlay hides it and records or restores its placement, PrepareFrame shows and
 * moves it, and OnBehaviourPause applies the end values if the clip ran out. Each step does
 * nothing once the object is gone.
 */
#include "media/TweenBehaviour.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/ContainerUtil.h"
#include "core/LogManager.h"
#include "engine/SceneObject.h"
#include "media/TimeLineUtil.h"

namespace {
// The tolerance is relative, so 1 may be off by about a millionth, while a comparison with 0 needs
// practically exact 0. The tiny floor lets two zeros pass the strict less-than.
bool approximately(float a, float b) {
    const float tolerance =
        std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), std::numeric_limits<float>::denorm_min() * 8);
    return std::fabs(b - a) < tolerance;
}
double round2(double v) { return std::round(v * 100) / 100; }
}  // namespace

TweenBehaviour::TweenBehaviour()
    : customCurve(engine::AnimationCurve::Linear(0, 0, 1, 1)),
      m_LinearCurve(engine::AnimationCurve::Linear(0, 0, 1, 1)),
      m_DecelerationCurve({{0, 0, -k_RightAngleInRads, k_RightAngleInRads}, {1, 1, 0, 0}}),
      m_HarmonicCurve(engine::AnimationCurve::EaseInOut(0, 0, 1, 1)) {}

float TweenBehaviour::curveValue(float t) const {
    switch (tweenType) {
        case 1: return m_LinearCurve.Evaluate(t);
        case 2: return m_DecelerationCurve.Evaluate(t);
        case 3: return m_HarmonicCurve.Evaluate(t);
        default: break;
    }
    const auto& k = customCurve.keys();
    if (k.empty() || !approximately(k.front().time, 0) || !approximately(k.front().value, 0) ||
        !approximately(k.back().time, 1) || !approximately(k.back().value, 1)) {
        LogManager::LogError("Custom Curve is not normalised.  Curve must start at 0,0 and end at 1,1.", false);
        return 0;
    }
    return customCurve.Evaluate(t);
}

// Needs TimeLineUtil's content to be set first; without it or a name, the clip stays idle. An
// object already found is kept.
void TweenBehaviour::OnGraphStart() {
    if (engine::alive(tweenObj)) return;
    const auto& parent = TimeLineUtil::getInstance()->content();
    if (!engine::alive(parent) || objName.empty()) return;
    tweenObj = ContainerUtil::getContainerTran(objName, parent.get(), false);
}

void TweenBehaviour::OnBehaviourPlay(const engine::FrameData&) {
    if (!engine::alive(tweenObj)) return;
    // Hidden until the first PrepareFrame, so the object is not seen at its old placement.
    tweenObj->setActive(false);
    auto& t = tweenObj->transform();
    if (!m_FirstFrameHappened) {
        defaultPos = t.localPosition();
        defaultScale = t.localScale();
        m_FirstFrameHappened = true;
    } else {
        t.setLocalPosition(defaultPos);
        t.setLocalScale(defaultScale);
    }
}

void TweenBehaviour::PrepareFrame(const engine::FrameData& info) {
    if (!engine::alive(tweenObj)) return;
    tweenObj->setActive(true);
    // A clip without length counts as finished, which also avoids dividing by zero.
    const float t = info.duration > 0 ? static_cast<float>(info.localTime / info.duration) : 1.0f;
    // With f = 0.25, a move from x 100 to x 300 gives 150.
    const float f = std::clamp(curveValue(t), 0.0f, 1.0f);
    auto& tf = tweenObj->transform();
    if (isTweenPos) {
        blendedPosition = startPos + (endPos - startPos) * f;
        tf.setLocalPosition(blendedPosition);
    }
    if (isTweenScale) {
        blendedScale = startScale + (endScale - startScale) * f;
        tf.setLocalScale(blendedScale);
    }
    if (isPrint)
        LogManager::Log(TextValue("TweenBehaviour " + std::to_string(blendedPosition.x) + " " +
                                  std::to_string(blendedPosition.y) + " " + std::to_string(blendedPosition.z)));
}

void TweenBehaviour::OnBehaviourPause(const engine::FrameData& info) {
    if (!engine::alive(tweenObj)) return;
    // Hundredths absorb frame jitter: 1.998 of 2 counts as finished, 1.99 as interrupted.
    // Finishing clears the flag, so the next start records the placement afresh.
    if (round2(info.localTime) != round2(info.duration)) return;
    m_FirstFrameHappened = false;
    auto& tf = tweenObj->transform();
    if (isTweenPos) tf.setLocalPosition(endPos);
    if (isTweenScale) tf.setLocalScale(endScale);
}
