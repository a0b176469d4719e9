#pragma once
// A move an actor had to postpone, replayed on the first frame on which it may move.
#include <cstdint>
#include <memory>
#include <vector>

#include "actors/ArriveActionVo.h"
#include "engine/Math.h"

class DelayMoveTarget {
public:
    int32_t sceneId = 0;
    engine::Vector3 targetPos;
    std::vector<engine::Vector3> paths;   // a path to walk, empty for none
    std::shared_ptr<ArriveActionVo> aav;  // the action on arrival, may be null

    /// Cleans and drops the arrival action and empties the path.
    void clean();
};
