#pragma once
// The floating combat text; texts arrive with the battle work. Calls are recorded.
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "engine/Math.h"

namespace engine {
class SceneObject;
}

class TextTweenManager {
public:
    static TextTweenManager* getInstance();
    /// Shows a floating text for the actor inside `parent` at `pos`; its length in seconds
    /// (0 until texts arrive).
    float addTextTween(int64_t fightId, int64_t roleId, float rate, engine::SceneObject* parent,
                       const engine::Vector3& pos, int32_t number, const std::string& buffText,
                       const std::string& atlas, const std::string& sprite, int32_t type, int32_t source);
    /// Drops the floating texts of one actor of a fight.
    void clearFightTextTween(int64_t fightId, int64_t roleId);
    /// Turns every floating text that belongs to no fight to face the camera.
    void updateFaceCam() { ++faceCamUpdates; }

    /// (fight, role) of every clearFightTextTween call.
    std::vector<std::pair<int64_t, int64_t>> cleared;
    /// (role, number, parent name) of every addTextTween call.
    std::vector<std::tuple<int64_t, int32_t, std::string>> added;
    /// updateFaceCam calls.
    int faceCamUpdates = 0;
};
