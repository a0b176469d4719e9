// The configuration manager for the scripts: the singleton, phase 2, the loaded flags and
// the two type constants (read and written as static properties).
#include "luabind/BindingRegistry.h"
#include "luabind/ClassBinder.h"
#include "script/ConfigManager.h"
#include "script/ScriptBindings.h"
#include "script/ScriptStatics.h"

namespace {
using S = ScriptStatics;

// The flags are bound as data members and bLoadedFirstConfig as a method. The type codes are
// static functions returning references, so each gets a getter and setter pair under the names
// ScriptStatics builds.
void bind(luabind::LuaState& st) {
    luabind::ClassBinder<ConfigManager>(st, "ConfigManager")
        .singleton(&ConfigManager::getInstance)
        .method("loadOtherConfig", &ConfigManager::loadOtherConfig)
        .method("refreshConfigs", &ConfigManager::refreshConfigs)
        .property("hasLoaded", &ConfigManager::hasLoaded)
        .property("firstConfigLoaded", &ConfigManager::firstConfigLoaded)
        .property("bLoadedFirstConfig", &ConfigManager::bLoadedFirstConfig)
        .function(S::getterName("FIRSTHOSTSIDE_CONFIG_TYPE"), [] { return ConfigManager::FIRSTHOSTSIDE_CONFIG_TYPE(); })
        .function(S::setterName("FIRSTHOSTSIDE_CONFIG_TYPE"),
                  [](int32_t v) { ConfigManager::FIRSTHOSTSIDE_CONFIG_TYPE() = v; })
        .function(S::getterName("OTHERLUA_CONFIG_TYPE"), [] { return ConfigManager::OTHERLUA_CONFIG_TYPE(); })
        .function(S::setterName("OTHERLUA_CONFIG_TYPE"), [](int32_t v) { ConfigManager::OTHERLUA_CONFIG_TYPE() = v; })
        .end();
    // Comes after end(), when the accessor pairs are registered; the class name must match the one
    // given to the binder.
    S::install(st, "ConfigManager");
}
}  // namespace

// Passes bind to the registry instead of calling it, so the class is registered when the registry
// runs the entry.
void ConfigManagerBinding::queue(luabind::BindingRegistry& reg) { reg.enqueue({"ConfigManager", {}, bind}); }
