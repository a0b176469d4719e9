/*
 * Answers constant lookups from per-type maps first and asks the scripts only on a miss. The maps
 * and window sets live in one singleton state that the public dictionary accessors expose by
 * reference, so a caller's change to a map is what the next lookup returns. Most named getters
 * only fix a row name and pass it to getCommonInt, cachedFloat or windowSet. Nothing here empties
 * the maps, so a value once cached hides later changes of its row.
 */
#include "script/CommonConfig.h"

#include <memory>

#include "engine/Singletons.h"
#include "script/ConfigManager.h"
#include "script/LuaConfigUtil.h"

namespace {
// The sets are held by unique_ptr, so a pointer handed out by windowSet stays valid while the map
// grows.
struct CommonConfigState {
    std::map<std::string, float> floats;
    std::map<std::string, int> ints;
    std::map<std::string, std::string> strings;
    std::map<std::string, std::unique_ptr<CommonConfig::WindowSet>> windowSets;
};
CommonConfigState& state() { return engine::Singletons::get<CommonConfigState>(); }

// Keeps the zero of an unanswered read out of the caches. The presence of the integer read also
// gates the float reads.
bool canRead(const char* fun) { return LuaConfigUtil::getLuaFunction(fun) != nullptr; }

// The cache key may differ from the row name: getMonsterShowIntaerval stores under "monster_show".
// Both kinds of key share one map with getCommonFloat, so a new cache key must not match a row
// read there.
float cachedFloat(const std::string& cacheKey, const std::string& row) {
    auto& m = state().floats;
    auto it = m.find(cacheKey);
    if (it != m.end()) return it->second;
    if (!canRead(LuaConfigUtil::FUN_INT)) return 0.0f;
    return m[cacheKey] = LuaConfigUtil::getConfigFloat("const", row, "floatvalue");
}

// Builds the set on first use and returns the stored one afterwards. A missing row also leaves a
// stored, empty set, so callers can tell "not ready" (null) from "no names" (empty).
const CommonConfig::WindowSet* windowSet(const std::string& row) {
    if (ConfigManager::getInstance()->firstConfigLoaded != 1) return nullptr;
    auto& slot = state().windowSets[row];
    if (slot) return slot.get();
    slot = std::make_unique<CommonConfig::WindowSet>();
    if (LuaConfigUtil::hasConfig("const", row)) {
        int n = LuaConfigUtil::getConfigLen("const", row, "jsonvalue");
        // The element index passed to the scripts is 1-based, so a row of 3 names is read at 1, 2
        // and 3. Empty names are skipped and duplicates collapse into one key.
        for (int i = 1; i <= n; ++i) {
            std::string name = LuaConfigUtil::getConfigString("const", row, "jsonvalue", i);
            if (!name.empty()) (*slot)[name] = name;
        }
    }
    return slot.get();
}
}  // namespace

std::map<std::string, float>& CommonConfig::commonFloatDic() { return state().floats; }
std::map<std::string, int>& CommonConfig::commonIntDic() { return state().ints; }
std::map<std::string, std::string>& CommonConfig::commonStringDic() { return state().strings; }

int CommonConfig::getCommonInt(const std::string& key) {
    auto& m = state().ints;
    auto it = m.find(key);
    if (it != m.end()) return it->second;
    if (!canRead(LuaConfigUtil::FUN_INT)) return 0;
    return m[key] = LuaConfigUtil::getConfigInt("const", key, "value");
}

float CommonConfig::getCommonFloat(const std::string& key) { return cachedFloat(key, key); }

std::optional<std::string> CommonConfig::getCommonString(const std::string& key) {
    auto& m = state().strings;
    auto it = m.find(key);
    if (it != m.end()) return it->second;
    // The optional answer takes the place of the canRead test: only a present string is cached,
    // and an empty but present one counts as present.
    auto v = LuaConfigUtil::getConfigStringOpt("const", key, "strvalue");
    if (v) m[key] = *v;
    return v;
}

float CommonConfig::getMonsterShowIntaerval() { return cachedFloat("monster_show", "monster_show_interval_android"); }
float CommonConfig::getEffectShowIntaerval() { return cachedFloat("effect_show", "effect_show_interval_android"); }

float CommonConfig::getSpoorTime() {
    auto& m = state().floats;
    auto it = m.find("spoor_interval");
    if (it != m.end()) return it->second;
    if (!canRead(LuaConfigUtil::FUN_INT)) return 0.0f;
    // The cache holds the value already divided: a stored 1500 becomes 1.5, and later calls return
    // 1.5 without dividing again.
    return m["spoor_interval"] =
               static_cast<float>(LuaConfigUtil::getConfigInt("const", "spoor_interval", "value")) / 1000.0f;
}

int CommonConfig::mainSceneId() { return getCommonInt("pivel_town_scene"); }
int CommonConfig::getMoveTime() { return getCommonInt("move_time"); }
int CommonConfig::getPlayerVolume() { return getCommonInt("player_volume"); }
float CommonConfig::getMinChatVoice() { return static_cast<float>(getCommonInt("min_chat_voice")); }
std::optional<std::string> CommonConfig::getWingBone() { return getCommonString("wing_bone"); }
// Reads past the integer cache because the answer depends on career, while that cache is keyed by
// row name alone.
int CommonConfig::getSwimCloth(int career) { return LuaConfigUtil::getConfigInt("const", "swim_cloth", "jsonvalue", career); }
float CommonConfig::getFightHitBackSpeed() { return static_cast<float>(getCommonInt("fight_hitback_speed")); }
float CommonConfig::getFightHitBackDis() { return static_cast<float>(getCommonInt("fight_hitback_distance")); }
int CommonConfig::getConnectInterval() { return getCommonInt("reconnect_interval"); }
int CommonConfig::getConnectTime() { return getCommonInt("reconnect_time"); }
int CommonConfig::getJinglingRadius() { return getCommonInt("jingling_radius"); }
int CommonConfig::getJinglingRotSpeed() { return getCommonInt("jingling_rot_speed"); }
int CommonConfig::getImgSize() { return getCommonInt("img_size"); }
int CommonConfig::getImgWidth() { return getCommonInt("img_width"); }
int CommonConfig::getImgHeight() { return getCommonInt("img_height"); }
int CommonConfig::getShadowDark() { return getCommonInt("shadow_dark"); }

engine::Vector3 CommonConfig::getShadowCamPos() {
    if (!LuaConfigUtil::hasConfig("const", "shadow_cam_pos")) return engine::Vector3{0, 0, 0};
    return engine::Vector3{LuaConfigUtil::getConfigFloat("const", "shadow_cam_pos", "jsonvalue", 1),
                           LuaConfigUtil::getConfigFloat("const", "shadow_cam_pos", "jsonvalue", 2),
                           LuaConfigUtil::getConfigFloat("const", "shadow_cam_pos", "jsonvalue", 3)};
}

float CommonConfig::getCameraDragRate() {
    float v = LuaConfigUtil::getConfigFloat("const", "cameraDragRate", "floatvalue");
    // Zero is also what a rate that was never filled in would give, and 1 keeps a multiplication
    // by the rate neutral.
    return v == 0.0f ? 1.0f : v;
}

const CommonConfig::WindowSet* CommonConfig::getNeverRemoveWindow() { return windowSet("never_remove_win"); }
const CommonConfig::WindowSet* CommonConfig::getSkipRemoveWindow() { return windowSet("skip_remove_win"); }
const CommonConfig::WindowSet* CommonConfig::getIgnoreRemoveWindow() { return windowSet("ignore_remove_win"); }
const CommonConfig::WindowSet* CommonConfig::getIgnoreHideBackWindow() { return windowSet("ignoreHideBackWin"); }

int CommonConfig::mainLineNormalSpd() { return LuaConfigUtil::getConfigInt("market_const", "normal_speed", "value"); }
int CommonConfig::backgroundDownloadSpeed() { return getCommonInt("backgroundDownloadSpeed"); }
// Only the integer is cached, so the division runs on each call: 250 gives 0.25.
float CommonConfig::backgroundDownloadSleepTime() {
    return static_cast<float>(getCommonInt("backgroundDownloadSleepTime")) / 1000.0f;
}
