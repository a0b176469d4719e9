/*
 * Advances one action by a time step: the delay runs down first, then the run time, and the share
 * of the run time passed gives the view. tick() leaves its results in curView, curPos and hasShake
 * for the caller to read, and clean() resets them.
 */
#include "scene/camera/CameraActionData.h"

#include <algorithm>

#include "engine/Mathf.h"

void CameraActionData::clean() {
    delayTime = useTime = countUseTime = 0;
    startPos.reset();
    endPos.reset();
    curPos.reset();
    startView = endView = curView = -1;
    shakeGapLenH = shakeGapLenV = -1;
    hasShake = isShaked = false;
}

void CameraActionData::tick(float dt) {
    if (delayTime > 0) {
        delayTime -= dt;
        if (delayTime > 0) {
            curPos.reset();
            curView = -1;
            return;
        }
        // The overshoot counts as run time: delay 0.1 and step 0.25 take 0.15 off useTime.
        useTime = std::max(0.0f, useTime + delayTime);
        delayTime = 0;
    } else {
        if (useTime <= 0) {
            curPos.reset();
            curView = -1;
            return;
        }
        useTime = std::max(0.0f, useTime - dt);
    }
    // A row without run time is done at once.
    const float p = countUseTime > 0 ? engine::Mathf::clamp01((countUseTime - useTime) / countUseTime) : 1.0f;
    if (!isShaked) {
        isShaked = true;
        const float f = static_cast<float>(_flip);
        // Gaps win over positions, and a shake starts on the first active tick only.
        if (shakeGapLenH > 0 || shakeGapLenV > 0) {
            curPos = engine::Vector2{shakeGapLenH * f, shakeGapLenV * f};
            hasShake = true;
        } else if (startPos && endPos) {
            const engine::Vector2 s = *startPos, e = *endPos;
            const engine::Vector2 at = (p == 1 || s == e) ? e : s + (e - s) * p;
            curPos = at * f;
            hasShake = true;
        }
    }
    if (endView != startView) curView = startView + p * (endView - startView);
}
