// The script host for the scripts: the singleton, the build and collection calls and the
// pack operations (loadLuaModule in its two table-and-function forms).
#include <stdexcept>

#include "luabind/BindingRegistry.h"
#include "luabind/ClassBinder.h"
#include "script/LuaManager.h"
#include "script/ScriptBindings.h"

namespace {
using ValueRef = std::shared_ptr<luabind::LuaValueRef>;

void bind(luabind::LuaState& st) {
    luabind::ClassBinder<LuaManager>(st, "LuaManager")
        .singleton(&LuaManager::getInstance)
        .method("buildLua", &LuaManager::buildLua)
        .method("luaGC", [](LuaManager& m) { m.luaGC(); })
        .method("luaGC", [](LuaManager& m, std::any) { m.luaGC(); })
        // A script's call always comes while the state runs code: refused with an error.
        .method("dispose",
                [](LuaManager& m) {
                    if (m.lua && m.lua->running()) throw std::runtime_error(LuaManager::DISPOSE_REFUSED);
                    m.dispose();
                })
        .method("loadLuaScript", &LuaManager::loadLuaScript)
        .property("isBind", [](const LuaManager& m) { return m.isBind; })
        .function("getLuaName", &LuaManager::getLuaName)
        .method("loadLuaModule", [](LuaManager& m, const std::string& name, ValueRef table, ValueRef fun) {
            m.loadLuaModule(name, std::move(table), std::move(fun));
        })
        .method("loadLuaModule", [](LuaManager& m, const std::string& name, ValueRef table, ValueRef fun,
                                    std::optional<std::string> win) {
            m.loadLuaModule(name, std::move(table), std::move(fun), win);
        })
        .method("checkLoadCompleted", &LuaManager::checkLoadCompleted)
        .method("getModuleName", &LuaManager::getModuleName)
        .method("RefreshLuaFile", [](LuaManager& m, std::optional<std::string> name) { m.RefreshLuaFile(name); })
        .end();
}
}  // namespace

void LuaManagerBinding::queue(luabind::BindingRegistry& reg) { reg.enqueue({"LuaManager", {}, bind}); }
