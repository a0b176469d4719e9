#pragma once
// The view of one row of "tb_sceneWanderPoint": a point of a monster wander route of a
// scene (its position, the next point, how actors go to it, its monster group and what
// completes it). Lookups answer once the second configuration phase has loaded; columns are
// read on first use and kept (a stored value equal to its sentinel -1 is read again).
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/Math.h"
#include "scene/WanderConditionData.h"
#include "script/views/ConfigViewFrame.h"
#include "script/views/ViewCache.h"

class SceneWanderPointCfgData : public ConfigRow<int64_t> {
public:
    using Cache = ViewCache<int64_t, SceneWanderPointCfgData>;
    static constexpr const char* configNameStr = "tb_sceneWanderPoint";

    /// The view of the point; null for ids below 1, before the second phase and for a
    /// missing row (not logged, nothing cached).
    static std::shared_ptr<SceneWanderPointCfgData> getCfgDataById(int64_t pid);
    static Cache::Map& dic() { return Cache::dic(); }

    explicit SceneWanderPointCfgData(int64_t id) : ConfigRow(configNameStr, id) {}
    int64_t id() const { return rowId(); }

    int32_t sceneId() { return cachedInt(_sceneId, "sceneId"); }
    int64_t nextPosId();
    int32_t moveType() { return cachedInt(_moveType, "moveType"); }
    int32_t monsterGroupId() { return cachedInt(_monsterGroupId, "monsterGroupId"); }
    /// Actors walk to the point as a target (moveType is not 1).
    bool isMoveToTarget() { return moveType() != 1; }
    /// (x, y, z) from a list of up to 3 integers; empty (asked again) without the column.
    const std::optional<engine::Vector3>& pos() { return point(_pos, "pos"); }
    const std::optional<engine::Vector3>& selfCenterPos() { return point(_selfCenterPos, "selfCenterPos"); }
    const std::optional<engine::Vector3>& aniCenterPos() { return point(_aniCenterPos, "aniCenterPos"); }
    /// A new list on every call; null without conditions. Entries of fewer than two
    /// elements are skipped.
    std::unique_ptr<std::vector<std::shared_ptr<WanderConditionData>>> completeCondition() const;

private:
    const std::optional<engine::Vector3>& point(std::optional<engine::Vector3>& f, const char* column);

    int32_t _sceneId = -1;
    std::optional<engine::Vector3> _pos;
    int64_t _nextPosId = -1;
    int32_t _moveType = -1;
    int32_t _monsterGroupId = -1;
    std::optional<engine::Vector3> _selfCenterPos;
    std::optional<engine::Vector3> _aniCenterPos;
};
