#include "script/CommonConfig.h"

#include "engine/Singletons.h"

namespace {
struct CommonConfigState {
    std::map<std::string, float> floats;
    std::map<std::string, int> ints;
    std::map<std::string, std::string> strings;
};
CommonConfigState& state() { return engine::Singletons::get<CommonConfigState>(); }

// The typed reads of script-held tables arrive with the script host; until then a
// constant reads as absent.
float readFloat(const std::string& /*row*/) { return 0.0f; }
int readInt(const std::string& /*row*/) { return 0; }
}  // namespace

std::map<std::string, float>& CommonConfig::commonFloatDic() { return state().floats; }
std::map<std::string, int>& CommonConfig::commonIntDic() { return state().ints; }
std::map<std::string, std::string>& CommonConfig::commonStringDic() { return state().strings; }

int CommonConfig::getCommonInt(const std::string& key) {
    auto& m = state().ints;
    auto it = m.find(key);
    if (it != m.end()) return it->second;
    return m[key] = readInt(key);
}

float CommonConfig::getCommonFloat(const std::string& key) {
    auto& m = state().floats;
    auto it = m.find(key);
    if (it != m.end()) return it->second;
    return m[key] = readFloat(key);
}

std::optional<std::string> CommonConfig::getCommonString(const std::string& key) {
    auto& m = state().strings;
    auto it = m.find(key);
    if (it != m.end()) return it->second;
    return std::nullopt;
}

namespace {
float cachedFloat(const std::string& cacheKey, const std::string& row) {
    auto& m = state().floats;
    auto it = m.find(cacheKey);
    if (it != m.end()) return it->second;
    return m[cacheKey] = readFloat(row);
}
}  // namespace

float CommonConfig::getMonsterShowIntaerval() { return cachedFloat("monster_show", "monster_show_interval_android"); }
float CommonConfig::getEffectShowIntaerval() { return cachedFloat("effect_show", "effect_show_interval_android"); }
