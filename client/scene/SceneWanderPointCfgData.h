#pragma once
// The view of one row of "tb_sceneWanderPoint" (a wander point of a scene). Only the lookup
// is built so far; the lookups asked for are recorded.
#include <cstdint>
#include <memory>
#include <vector>

#include "script/views/ConfigViewFrame.h"
#include "script/views/ViewCache.h"

class SceneWanderPointCfgData : public ConfigRow<int64_t> {
public:
    using Cache = ViewCache<int64_t, SceneWanderPointCfgData>;
    static constexpr const char* configStr = "tb_sceneWanderPoint";

    /// The view of the point; null for ids below 1, before the second phase and for a
    /// missing row (not logged).
    static std::shared_ptr<SceneWanderPointCfgData> getCfgDataById(int64_t id);
    /// The ids asked for, in order.
    static std::vector<int64_t>& lookups();

    explicit SceneWanderPointCfgData(int64_t id) : ConfigRow(configStr, id) {}
    int64_t id() const { return rowId(); }
};
