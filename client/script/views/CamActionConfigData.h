#pragma once
// The view of one row of "tb_camera_action": a timed camera move played during a skill (a
// 2D move of the camera position, a change of field of view or orthographic size, a shake).
// Consecutive ids form a series played together; getIdsByCamActId answers the series of an
// id in the form the camera action player relies on: first the ids below it down to and
// including the first id without a row, then the whole run ascending. Times are frames in
// the table and seconds here. Lookups answer once both configuration phases have completed.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/Math.h"
#include "script/views/ConfigViewFrame.h"
#include "script/views/ViewCache.h"

class CamActionConfigData : public ConfigRow<int32_t> {
public:
    using Cache = ViewCache<int32_t, CamActionConfigData>;
    using IdList = std::vector<int32_t>;
    using SeriesCache = ViewCache<int32_t, IdList, CamActionConfigData>;
    static constexpr const char* configStr = "tb_camera_action";
    static constexpr float fpsRate = ConfigViewFrame::FPS_RATE;

    /// The view of the row; null for ids below 0, before the second phase and for a missing row.
    static std::shared_ptr<CamActionConfigData> getCfgDataById(int32_t cid);
    /// The series around cid (the cached list itself); null for ids below 1, before the
    /// second phase and for a missing row.
    static std::shared_ptr<IdList> getIdsByCamActId(int32_t cid);
    /// Empties the views and the series lists.
    static void reset();
    static Cache::Map& dic() { return Cache::dic(); }
    static SeriesCache::Map& camActTypeDic() { return SeriesCache::dic(); }

    explicit CamActionConfigData(int32_t cid);

    int32_t id() const { return rowId(); }
    float skillId();
    float subType();
    /// Seconds: the length of the whole camera action of this id.
    float countTime();
    float useTime();
    float delayUseTime();
    /// delayUseTime + useTime.
    float endTime();
    /// 1: played as for camp type 0 whichever side attacks.
    float posType();
    /// No value (asked again) while the row has no such column.
    const std::optional<engine::Vector2>& startPos();
    const std::optional<engine::Vector2>& endPos();
    float startView();
    float endView();
    float startOrtho();
    float endOrtho();
    /// Engine units (the column / 100).
    float shakeGapLen();
    float shakeGapLenH();
    float shakeGapLenV();

private:
    float intAsFloat(float& f, const char* column);
    float frames(float& f, const char* column);
    float hundredths(float& f, const char* column);
    const std::optional<engine::Vector2>& position(std::optional<engine::Vector2>& f, const char* column);

    float skillId_ = -1.0f, subType_ = -1.0f, countTime_ = -1.0f, useTime_ = -1.0f, delayUseTime_ = -1.0f;
    float endTime_ = -1.0f, posType_ = -1.0f, startView_ = -1.0f, endView_ = -1.0f, startOrtho_ = -1.0f;
    float endOrtho_ = -1.0f, shakeGapLen_ = -1.0f, shakeGapLenH_ = -1.0f, shakeGapLenV_ = -1.0f;
    std::optional<engine::Vector2> startPos_, endPos_;
};
