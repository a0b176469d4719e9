/*
 * Reads the columns of a wander point row, keeping the next id and the positions after the first
 * read but building the conditions anew on each call.
 */
#include "scene/SceneWanderPointCfgData.h"

std::shared_ptr<SceneWanderPointCfgData> SceneWanderPointCfgData::getCfgDataById(int64_t pid) {
    return Cache::lookup(pid, pid < 1, ViewGate::SecondPhase, configNameStr);
}

int64_t SceneWanderPointCfgData::nextPosId() {
    if (_nextPosId == -1) _nextPosId = readLong("nextPosId");
    return _nextPosId;
}

// Fills the given cache field once. A short list leaves the rest at 0, so (5, 7) gives (5, 7, 0),
// and elements after the third are ignored.
const std::optional<engine::Vector3>& SceneWanderPointCfgData::point(std::optional<engine::Vector3>& f,
                                                                      const char* column) {
    if (f || !has(column)) return f;
    const int32_t n = readLen(column);
    float v[3] = {0, 0, 0};
    for (int32_t i = 0; i < 3 && i < n; ++i) v[i] = static_cast<float>(readInt(column, i + 1));
    f = engine::Vector3{v[0], v[1], v[2]};
    return f;
}

std::unique_ptr<std::vector<std::shared_ptr<WanderConditionData>>> SceneWanderPointCfgData::completeCondition() const {
    if (!has("completeConditions")) return nullptr;
    const int32_t n = ConfigViewFrame::boundedLen(readLen("completeConditions"), "completeConditions");
    if (n <= 0) return nullptr;
    auto out = std::make_unique<std::vector<std::shared_ptr<WanderConditionData>>>();
    // Config indexes start at 1. If every entry is skipped, the result is an empty list, not null.
    for (int32_t i = 1; i <= n; ++i) {
        if (readLen("completeConditions", i) <= 1) continue;
        out->push_back(std::make_shared<WanderConditionData>(readLong("completeConditions", i, 1),
                                                             readInt("completeConditions", i, 2)));
    }
    return out;
}
