#pragma once
// One running camera action: its delay, run time, view change and one shake (by fixed
// gaps or by an offset between two positions), each tick giving the view and shake of
// that moment. Records are pooled by the camera action player.
#include <cstdint>
#include <optional>

#include "engine/Math.h"

class CameraActionData {
public:
    float delayTime = 0;
    float useTime = 0;
    float countUseTime = 0;
    std::optional<engine::Vector2> startPos, endPos;
    float startView = -1, endView = -1;
    float shakeGapLenH = -1, shakeGapLenV = -1;
    bool hasShake = false;
    bool isShaked = false;
    float curView = -1;
    std::optional<engine::Vector2> curPos;

    int32_t campType() const { return _campType; }
    /// Also sets the flip: 1 for camp type 1, else -1.
    void setCampType(int32_t v) {
        _campType = v;
        _flip = v == 1 ? 1 : -1;
    }
    int32_t flip() const { return _flip; }
    bool isEnd() const { return delayTime <= 0 && useTime <= 0; }
    /// Back to the fresh values, camp type and flip kept.
    void clean();
    void tick(float dt);

private:
    int32_t _campType = 0;
    int32_t _flip = 1;
};
