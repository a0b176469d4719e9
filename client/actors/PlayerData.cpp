/*
 * Gives access to shared player state: an interface flag, the role record and the configuration
 * values. All of it sits in one PlayerDataState obtained from engine::Singletons, and the two
 * records are created when first asked for. The configuration queries forward to the PhpDefineData
 * object, so even a first query finds an object to ask.
 */
#include "actors/PlayerData.h"

#include "engine/Singletons.h"

namespace {
struct PlayerDataState {
    int32_t uiShowState = 0;
    std::shared_ptr<PhpDefineData> phpData;
    std::shared_ptr<RoleData> data;
};
PlayerDataState& state() { return engine::Singletons::get<PlayerDataState>(); }
}  // namespace

// Returns a reference, so assigning to the result changes the shared value.
int32_t& PlayerData::uiShowState() { return state().uiShowState; }

// Does not return null: the first call stores a default-built record, and later calls share it.
std::shared_ptr<RoleData> PlayerData::data() {
    auto& s = state();
    if (!s.data) s.data = std::make_shared<RoleData>();
    return s.data;
}

std::shared_ptr<PhpDefineData> PlayerData::phpData() {
    auto& s = state();
    if (!s.phpData) s.phpData = std::make_shared<PhpDefineData>();
    return s.phpData;
}

PhpDefineData::Value PlayerData::getPhpConfigValue(const std::string& cfgName, const PhpDefineData::Path& arr) {
    return phpData()->getPhpConfigValue(cfgName, arr);
}
bool PlayerData::hasPhpConfigValue(const std::string& cfgName, const PhpDefineData::Path& arr) {
    return phpData()->hasPhpConfigValue(cfgName, arr);
}
int32_t PlayerData::getPhpConfigLenByName(const std::string& cfgName, const PhpDefineData::Path& arr) {
    return phpData()->getPhpConfigLenByName(cfgName, arr);
}
std::optional<std::string> PlayerData::getPhpConfigStringValue(const std::string& cfgName,
                                                               const PhpDefineData::Path& arr) {
    return phpData()->getPhpConfigStringValue(cfgName, arr);
}
double PlayerData::getPhpConfigNumberValue(const std::string& cfgName, const PhpDefineData::Path& arr) {
    return phpData()->getPhpConfigNumberValue(cfgName, arr);
}
