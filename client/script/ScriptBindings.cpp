/*
 * Exposes the script-side managers and text helpers to Lua. The queue method at the end registers
 * one entry per binding function, and each function, given a Lua state, declares its names through
 * a class or module binder. Most names map to a native method or a thin lambda that fills in
 * defaults. formateStr takes a varying number of values, so it is a raw C function that works on
 * the Lua stack, with its own rules about errors and live objects.
 */
#include "script/ScriptBindings.h"

#include "luabind/BindingRegistry.h"
#include "luabind/ClassBinder.h"
#include "luabind/ModuleBinder.h"
#include "luabind/ProtectedCall.h"
#include "script/ConfigManager.h"
#include "script/LanUtil.h"
#include "script/LangDefine.h"
#include "script/LuaManager.h"
#include "script/LuaUtil.h"
#include "script/ScriptStatics.h"

namespace {

using luabind::LuaState;
using luabind::ModuleBinder;
using Ref = std::shared_ptr<luabind::LuaRef>;
using ValueRef = std::shared_ptr<luabind::LuaValueRef>;
using S = ScriptStatics;

// Both luaGC forms do the same: the second accepts one argument and drops it, so scripts may call
// it either way. loadLuaModule likewise has a form with and one without the window name.
void bindLuaManager(LuaState& st) {
    luabind::ClassBinder<LuaManager>(st, "LuaManager")
        .singleton(&LuaManager::getInstance)
        .method("buildLua", &LuaManager::buildLua)
        .method("luaGC", [](LuaManager& m) { m.luaGC(); })
        .method("luaGC", [](LuaManager& m, std::any) { m.luaGC(); })
        .method("dispose", &LuaManager::dispose)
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

void bindLuaUtil(LuaState& st) {
    ModuleBinder m(st, "LuaUtil");
    // The name forms first: a text in third place picks them, a function the others.
    m.function("addLuaMsg", [](int32_t id, Ref table, const std::string& funName) {
        // The forms without disHs pass false for it.
        LuaUtil::addLuaMsg(id, table, funName, false);
    });
    m.function("addLuaMsg", [](int32_t id, Ref table, const std::string& funName, bool disHs) {
        LuaUtil::addLuaMsg(id, table, funName, disHs);
    });
    m.function("addLuaMsg", [](int32_t id, Ref table, Ref fun) { LuaUtil::addLuaMsg(id, table, fun, false); });
    m.function("addLuaMsg", [](int32_t id, Ref table, Ref fun, bool disHs) { LuaUtil::addLuaMsg(id, table, fun, disHs); });
}

// The two CONFIG_TYPE values are reached through functions that return references, so the setter
// lambdas assign straight into the native variable and native code sees the change.
void bindConfigManager(LuaState& st) {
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
    // Only the class name links this call to the binder above, so the two texts must stay equal.
    S::install(st, "ConfigManager");
}

// Formats from the n texts (or nils) pushed from `first`, by template or by text id, and
// pushes the result; false when formatting failed. Raises nothing but a memory error.
bool pushFormatted(lua_State* L, int first, int n, std::optional<int32_t> id) {
    std::vector<std::optional<std::string>> arr;
    arr.reserve(static_cast<size_t>(n));
    for (int i = first; i < first + n; ++i) {
        size_t len = 0;
        // Nil is kept apart from an empty text: it becomes a null entry. The explicit length
        // preserves zero bytes inside a text.
        const char* s = lua_isnil(L, i) ? nullptr : lua_tolstring(L, i, &len);
        arr.emplace_back(s ? std::optional<std::string>(std::string(s, len)) : std::nullopt);
    }
    std::string out;
    // A C++ exception must not travel through Lua's C frames, so it ends here as false. The caller
    // raises the Lua error after this function has returned and its vector and string are
    // destroyed.
    try {
        out = id ? LanUtil::formateStr(*id, arr) : LanUtil::formateStr(arr);
    } catch (const std::exception&) {
        return false;
    }
    lua_pushlstring(L, out.data(), out.size());
    return true;
}

// formateStr(template or id, v1 .. v11): every value by its text. The values are turned
// into texts first, under protection: a __tostring may raise, and no native frame with
// live objects may be jumped over.
int formateStrVarargs(lua_State* L) {
    int n = lua_gettop(L);
    // Only a number of Lua's integer subtype selects the id form; 5.0 or "5" is taken as a
    // template.
    bool byId = n >= 1 && lua_isinteger(L, 1);
    int32_t id = byId ? static_cast<int32_t>(lua_tointeger(L, 1)) : 0;
    int from = byId ? 2 : 1;
    // For formateStr(7, "a", "b") n is 3 and from is 2, so n - from + 1 = 2 texts are formatted
    // under id 7. With a template from is 1, and the template itself is the first text pushed.
    int first = luabind::ProtectedCall::pushTexts(L, from, n);
    // 0 reports that a conversion failed; lua_error then raises the value on top of the stack. It
    // does not return, so this frame holds nothing that needs a destructor.
    if (first == 0) return lua_error(L);
    if (!pushFormatted(L, first, n - from + 1, byId ? std::optional<int32_t>(id) : std::nullopt))
        return luaL_error(L, "formateStr failed");
    return 1;
}

void bindTexts(LuaState& st) {
    {
        // The inner block ends the LanUtil binder before the LangDefine binder is created.
        ModuleBinder m(st, "LanUtil");
        m.function("getValue", [](int32_t id) { return LanUtil::getValue(id); });
        m.function("decodeUni", &LanUtil::decodeUni);
        m.function("luaGcCollect", &LanUtil::luaGcCollect);
        m.cfunction("formateStr", formateStrVarargs);
    }
    ModuleBinder d(st, "LangDefine");
    d.function("getValue", &LangDefine::getValue);
}

}  // namespace

// bindTexts also fills LangDefine, which therefore has no entry of its own and arrives with
// LanUtil.
void ScriptBindings::queue(luabind::BindingRegistry& reg) {
    reg.enqueue({"LuaManager", {}, bindLuaManager});
    reg.enqueue({"LuaUtil", {}, bindLuaUtil});
    reg.enqueue({"ConfigManager", {}, bindConfigManager});
    reg.enqueue({"LanUtil", {}, bindTexts});
}
