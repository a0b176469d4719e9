#pragma once
// The view of one row of "tb_effect", the description of one played effect: its asset, its
// timing (frames in the table, seconds here), where it hangs, how it starts, flies and ends,
// how it is mirrored and rotated, and the random control point of a curved flight. Lookups
// answer once the first configuration phase has completed.
//
// The control point draws from the view's own generator, seeded on every call with the
// real time since start-up rounded to whole seconds (halves to even): two calls within the
// same second agree, and no other user of random numbers is disturbed.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "engine/Math.h"
#include "script/views/ConfigViewFrame.h"
#include "script/views/ViewCache.h"

class EffectConfigData : public ConfigRow<std::string> {
public:
    using Cache = ViewCache<std::string, EffectConfigData>;
    static constexpr const char* configStr = "tb_effect";

    /// The view of the effect id; null before the first phase (not logged) and for a missing
    /// row (the error line "no tb_effect id:" + id, not remembered).
    static std::shared_ptr<EffectConfigData> getEffectConfig(const std::string& str);
    static void reset();
    static Cache::Map& effectDic() { return Cache::dic(); }

    explicit EffectConfigData(const std::string& effectId);

    const std::string& effectIdStr() const { return rowId(); }
    const std::optional<std::string>& name();
    const std::optional<std::string>& floder();
    const std::optional<std::string>& path();
    /// "/" + floder + "/" + path + ".ab" (no suffix for an empty path); built once.
    const std::string& effectPath();
    bool isLuaControll();
    /// Seconds.
    float delayTime();
    float time();
    int32_t hang();
    const std::optional<std::string>& hangPath();
    int32_t roleHide();
    int32_t num();
    float interval();
    /// "baseLen" / 100 in integer arithmetic.
    int32_t baseLen();
    int32_t mirrorType();
    int32_t startType();
    int32_t startRange();
    /// Logic units; the zero vector for a missing column.
    const engine::Vector3& startOffset();
    int32_t moveType();
    float moveTime();
    float delayMoveTime();
    int32_t endType();
    int32_t endRange();
    const engine::Vector3& endOffset();
    float seriesMoveTime();
    /// "controllNormalDis" / 100.
    float controllNormalDis();
    bool bControllFlicp();
    const engine::Vector3& effRot();
    bool hasCamera();
    bool isThroughAllEff();
    bool isContactTwoEff();
    bool isContactAllEff();

    /// Reads of the view's own row: a step below 1 reads the whole column, a step of 1 or
    /// more that element of a list column.
    int32_t getConfigInt(const std::string& str, int32_t step);
    float getConfigFloat(const std::string& str, int32_t step);
    std::optional<std::string> getConfigString(const std::string& str, int32_t step);
    int32_t getConfigLen(const std::string& str);

    /// The offset of the control point of a curved flight (moveType 2 or 3) between the two
    /// positions; `formationType` 1 is the attacking side.
    engine::Vector3 getControllRange(const engine::Vector3& orginPos, const engine::Vector3& targetPos,
                                     int32_t formationType);

private:
    struct Range {
        float min = 0, max = 0;
    };
    const engine::Vector3& intVector(std::optional<engine::Vector3>& f, const char* column);
    float draw(const Range& r);

    std::optional<std::string> name_, floder_, path_, hangPath_, effectPath_;
    int32_t isLuaControll_ = -1, hang_ = -1, roleHide_ = -1, num_ = -1, baseLen_ = -1, mirrorType_ = -1;
    int32_t startType_ = -1, startRange_ = -1, moveType_ = -1, endType_ = -1, endRange_ = -1;
    int32_t bControllFlicp_ = -1, hasCamera_ = -1;
    float delayTime_ = -1.0f, time_ = -1.0f, interval_ = -1.0f, moveTime_ = -1.0f, delayMoveTime_ = -1.0f;
    float seriesMoveTime_ = -1.0f, controllNormalDis_ = -1.0f;
    std::optional<engine::Vector3> startOffset_, endOffset_, effRot_;
    std::array<Range, 3> ranges_{};
    bool rangesRead_ = false;
    std::mt19937 random_;
};
