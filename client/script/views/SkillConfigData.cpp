/*
 * Finds the row that describes a skill, with or without an outfit, and reads its columns on
 * demand. A lookup builds a text key, tries the outfit table with it and falls back to the plain
 * table; the constructor chosen there fixes the table and id type for the life of the view. The
 * column readers then go through onRow, which picks the matching id.
 */
#include "script/views/SkillConfigData.h"

#include <charconv>

#include "core/LogManager.h"
#include "script/views/SkillEffectConfigData.h"

namespace {
std::optional<int64_t> asNumber(const std::string& key) {
    int64_t v = 0;
    auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), v);
    // The whole text must be consumed, so trailing characters are refused as well as overflow:
    // "10015" gives 10015, while "9223372036854775808", one above the 64-bit maximum, gives no
    // value.
    if (ec != std::errc() || end != key.data() + key.size()) return std::nullopt;
    return v;
}
}  // namespace

std::string SkillConfigData::key(int32_t id, int64_t fashionId) {
    std::string k = std::to_string(id);
    if (fashionId >= 1) k += std::to_string(fashionId);
    return k;
}

std::shared_ptr<SkillConfigData> SkillConfigData::getConfigData(int32_t id, int64_t fashionId) {
    std::string k = key(id, fashionId);
    return Cache::getOrMake(k, [&]() -> std::shared_ptr<SkillConfigData> {
        // A key too long for a 64-bit number cannot name a "tb_fashion_skill" row.
        auto number = asNumber(k);
        // The outfit table is tried first even without an outfit, as the bare id can itself be a
        // key there.
        if (number && LuaConfigUtil::hasConfig(FASHION_TABLE, *number)) return std::make_shared<SkillConfigData>(id, k);
        // The fallback reads the row of the plain id, yet the view is requested under the full
        // key, outfit digits included.
        if (LuaConfigUtil::hasConfig(SKILL_TABLE, id)) return std::make_shared<SkillConfigData>(id);
        LogManager::LogError(TextValue("no skill:" + std::to_string(id)), true);
        return nullptr;
    });
}

void SkillConfigData::reset() { Cache::reset(); }

// Members are initialised in declaration order, so the key is parsed before it is moved into
// skillIdStr_; keep fashionSkillId_ declared first. A set skillIdStr_ is also what makes onRow use
// the 64-bit id.
SkillConfigData::SkillConfigData(int32_t id, std::string key)
    : skillId_(id),
      fashionSkillId_(asNumber(key).value_or(0)),
      skillIdStr_(std::move(key)),
      configStr_(FASHION_TABLE) {}

SkillConfigData::SkillConfigData(int32_t id) : skillId_(id), configStr_(SKILL_TABLE) {}

const std::optional<std::string>& SkillConfigData::name() {
    if (!name_) name_ = getConfigString("name", -1);
    return name_;
}

int32_t SkillConfigData::skillType() {
    if (skillType_ == -1) skillType_ = getConfigInt("skill_type", -1);
    return skillType_;
}

int32_t SkillConfigData::skillEffId() {
    // Any negative value counts as unread and is asked for again; 0 is kept.
    if (skillEffId_ < 0) skillEffId_ = getConfigInt("skillEffID", -1);
    return skillEffId_;
}

int32_t SkillConfigData::targetAmount() {
    if (targetAmount_ == -1) {
        int32_t v = getConfigInt("targetAmount", -1);
        // Because 0 and negatives are stored as 1, the unread marker -1 is not stored and the
        // column is read once.
        targetAmount_ = v < 2 ? 1 : v;
    }
    return targetAmount_;
}

std::shared_ptr<SkillEffectConfigData> SkillConfigData::effConfig() {
    return SkillEffectConfigData::getConfigData(skillEffId());
}

int32_t SkillConfigData::getConfigInt(const std::string& key, int32_t step) {
    // The lambda is generic because onRow passes either a 64-bit or a 32-bit id, and both calls
    // must compile. Steps 0 and -1 take the form without a step.
    return onRow([&](const std::string& t, const auto& id) {
        return step < 1 ? LuaConfigUtil::getConfigInt(t, id, key) : LuaConfigUtil::getConfigInt(t, id, key, step);
    });
}

float SkillConfigData::getConfigFloat(const std::string& key, int32_t step) {
    return onRow([&](const std::string& t, const auto& id) {
        return step < 1 ? LuaConfigUtil::getConfigFloat(t, id, key) : LuaConfigUtil::getConfigFloat(t, id, key, step);
    });
}

std::optional<std::string> SkillConfigData::getConfigString(const std::string& key, int32_t step) {
    return onRow([&](const std::string& t, const auto& id) {
        return step < 1 ? LuaConfigUtil::getConfigStringOpt(t, id, key)
                        : LuaConfigUtil::getConfigStringOpt(t, id, key, step);
    });
}

int32_t SkillConfigData::getConfigLen(const std::string& key) {
    return onRow([&](const std::string& t, const auto& id) { return LuaConfigUtil::getConfigLen(t, id, key); });
}
