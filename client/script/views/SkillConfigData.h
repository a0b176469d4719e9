#pragma once
// The view of one skill row for the attack player: its name, type, target count and the id
// of its skill-effect row. A skill's variant per outfit lives in "tb_fashion_skill" under
// the key made of the skill id's digits followed by the outfit id's (1001 with outfit 5 is
// 10015; so 1001 with 5 and 10015 without an outfit share one key); plain skills live in
// "tb_skill". A "tb_fashion_skill" view reads its row with the key as a 64-bit number, a
// "tb_skill" view with the 32-bit skill id.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "script/views/ViewCache.h"

class SkillEffectConfigData;

class SkillConfigData {
public:
    using Cache = ViewCache<std::string, SkillConfigData>;
    static constexpr const char* FASHION_TABLE = "tb_fashion_skill";
    static constexpr const char* SKILL_TABLE = "tb_skill";

    /// The view under the key of (id, fashionId): the "tb_fashion_skill" row of the key as a
    /// number, else the "tb_skill" row `id`; else null with the error line "no skill:" + id.
    static std::shared_ptr<SkillConfigData> getConfigData(int32_t id, int64_t fashionId);
    static void reset();
    static Cache::Map& dic() { return Cache::dic(); }
    /// The cache key: the decimal id, followed by the decimal outfit id when it is 1 or more.
    static std::string key(int32_t id, int64_t fashionId);

    /// A "tb_fashion_skill" view of the key (a key that is no 64-bit number reads row 0).
    SkillConfigData(int32_t id, std::string key);
    /// A "tb_skill" view.
    explicit SkillConfigData(int32_t id);

    int32_t skillId() const { return skillId_; }
    /// The key as a number for "tb_fashion_skill" views, else 0.
    int64_t fashionSkillId() const { return fashionSkillId_; }
    /// The key for "tb_fashion_skill" views, else null.
    const std::optional<std::string>& skillIdStr() const { return skillIdStr_; }
    const std::string& configStr() const { return configStr_; }

    const std::optional<std::string>& name();
    int32_t skillType();
    int32_t skillEffId();
    /// Values below 2 read as 1.
    int32_t targetAmount();
    /// The skill-effect view of skillEffId, looked up on every access.
    std::shared_ptr<SkillEffectConfigData> effConfig();

    /// Reads of the view's own row: a step below 1 reads the whole column, a step of 1 or
    /// more that element of a list column.
    int32_t getConfigInt(const std::string& key, int32_t step);
    float getConfigFloat(const std::string& key, int32_t step);
    std::optional<std::string> getConfigString(const std::string& key, int32_t step);
    int32_t getConfigLen(const std::string& key);

private:
    /// Calls f(table, id) with the id of the row's own type.
    template <class F>
    auto onRow(F&& f) const {
        return skillIdStr_ ? f(configStr_, fashionSkillId_) : f(configStr_, skillId_);
    }

    int32_t skillId_;
    int64_t fashionSkillId_ = 0;
    std::optional<std::string> skillIdStr_;
    std::string configStr_;
    std::optional<std::string> name_;
    int32_t skillType_ = -1, skillEffId_ = -1, targetAmount_ = -1;
};
