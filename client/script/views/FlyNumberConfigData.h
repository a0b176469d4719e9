#pragma once
// The view of one row of "tb_number_fly", the style of one step of a floating combat text:
// its life, start and end, scaling, fading and the spreading of repeated texts of the same
// kind. A style is the run of rows k * 1000 + 1, + 2, ... of the source kind k. Times are
// seconds as they stand in the table. Lookups answer once both configuration phases have
// completed.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/Math.h"
#include "script/views/ConfigViewFrame.h"
#include "script/views/ViewCache.h"

class FlyNumberConfigData : public ConfigRow<int32_t> {
public:
    using Cache = ViewCache<int32_t, FlyNumberConfigData>;
    using IdList = std::vector<int32_t>;
    using TypeCache = ViewCache<int32_t, IdList, FlyNumberConfigData>;
    static constexpr const char* configNameStr = "tb_number_fly";

    /// The view of the row; null for ids below 1, before the second phase and for a missing row.
    static std::shared_ptr<FlyNumberConfigData> getCfgDataById(int32_t cfgId);
    /// The row ids of the style of a source kind (the cached list itself), or null when
    /// the kind is below 1, before the second phase or without its first row (not remembered).
    static std::shared_ptr<IdList> getIdsByAttSource(int32_t attSource);
    /// The first row of the style.
    static std::shared_ptr<FlyNumberConfigData> getFirstCfgDataByAttSource(int32_t attSource);
    /// Properties of the style's first row; 0, 0 and the zero vector without that row.
    static float getOverlyInterval(int32_t attSource);
    static float getNodeInterval(int32_t attSource);
    static engine::Vector3 getOverlyOffset(int32_t attSource);
    /// Empties the views and the style lists.
    static void reset();
    static Cache::Map& dic() { return Cache::dic(); }
    static TypeCache::Map& flyNumTypeDic() { return TypeCache::dic(); }

    explicit FlyNumberConfigData(int32_t cfgId);

    int32_t id() const { return rowId(); }
    int32_t fType();
    int32_t subType();
    /// Seconds.
    float countTime();
    float useTime();
    float delayUseTime();
    /// No value (asked again) while the row has no "startPos".
    const std::optional<engine::Vector3>& startPos();
    const std::optional<engine::Vector3>& endPos();
    /// 0 or below reads as 1.
    float startScale();
    float endScale();
    float startAlpha();
    /// 0 or below reads as 0.
    float endAlpha();
    /// The zero vector when the row has no "overlyOffset".
    const engine::Vector3& overlyOffset();
    float overlyInterval();
    float nodeInterval();

private:
    /// The row id of step `step` (1-based) of a style; null when it does not fit 32 bits.
    static std::optional<int32_t> styleRow(int32_t attSource, int64_t step);
    float floored(float& f, const char* column, float floorValue);

    int32_t fType_ = -1, subType_ = -1;
    float countTime_ = -1.0f, useTime_ = -1.0f, delayUseTime_ = -1.0f;
    float startScale_ = -1.0f, endScale_ = -1.0f, startAlpha_ = -1.0f, endAlpha_ = -1.0f;
    float overlyInterval_ = -1.0f, nodeInterval_ = -1.0f;
    std::optional<engine::Vector3> startPos_, endPos_, overlyOffset_;
};
