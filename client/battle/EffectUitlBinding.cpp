// EffectUitl for the scripts, with the shader handle it passes around. setShader takes the
// shader dictionary as a table of key -> Shader that the call reads and writes back, and a
// callback function called with each changed Material (a Lua error in it stops the walk
// and is raised after it).
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include <lua.hpp>

#include "battle/BattleBindings.h"
#include "battle/EffectUitl.h"
#include "engine/SafeMath.h"
#include "engine/Shader.h"
#include "engine/Transform.h"
#include "luabind/BindingRegistry.h"
#include "luabind/ClassBinder.h"
#include "luabind/EngineValues.h"
#include "luabind/LuaValueRef.h"
#include "luabind/ModuleBinder.h"

namespace {

using ShaderPtr = std::shared_ptr<engine::Shader>;

ShaderPtr shaderAt(lua_State* L, int idx) { return luabind::lockObject<engine::Shader>(L, idx); }

// Past int32 the double is inexact, but it still lies beyond the same end.
int32_t clamped(lua_Integer v) { return engine::safe::toIntClamped<int32_t>(static_cast<double>(v)); }

/// The walk of setShader; an error text instead of a raise, so no native frame is skipped.
std::optional<std::string> runSetShader(lua_State* L) {
    if (!lua_isnoneornil(L, 1) && !luabind::isBoxOf<engine::Transform>(L, 1)) return "bad argument #1 (Transform expected)";
    if (lua_type(L, 2) != LUA_TTABLE) return "bad argument #2 (table expected)";
    if (!lua_isnoneornil(L, 5) && lua_type(L, 5) != LUA_TFUNCTION) return "bad argument #5 (function or nil expected)";
    // The start key is read before any native value exists: luaL_optinteger would raise
    // past them. A start beyond 32 bits is held at the end; dictionary keys beyond 32 bits
    // are no slots of the walk and are left alone.
    int32_t start = 0;
    if (!lua_isnoneornil(L, 4)) {
        if (lua_isinteger(L, 4)) {
            start = clamped(lua_tointeger(L, 4));
        } else {
            const double v = lua_type(L, 4) == LUA_TNUMBER ? lua_tonumber(L, 4) : 0.5;
            if (!engine::safe::finite(v) || v != std::floor(v)) return "bad argument #4 (integer expected)";
            start = engine::safe::toIntClamped<int32_t>(v);
        }
    }
    auto t = luabind::lockObject<engine::Transform>(L, 1);
    EffectUitl::ShaderDic dic;
    lua_pushnil(L);
    while (lua_next(L, 2) != 0) {
        if (lua_isinteger(L, -2)) {
            const lua_Integer k = lua_tointeger(L, -2);
            if (k == clamped(k))
                if (auto s = shaderAt(L, -1)) dic.emplace_back(static_cast<int32_t>(k), s);
        }
        lua_pop(L, 1);
    }
    std::sort(dic.begin(), dic.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::optional<std::string> failure;
    EffectUitl::MaterialCallBack cb;
    if (lua_type(L, 5) == LUA_TFUNCTION)
        cb = [L, &failure](const std::shared_ptr<engine::Material>& m) {
            if (failure) return;
            lua_pushvalue(L, 5);
            luabind::Stack<std::shared_ptr<engine::Material>>::push(L, m);
            if (lua_pcall(L, 1, 0, 0) != LUA_OK) {
                const char* e = lua_tostring(L, -1);
                failure = e ? e : "error in the material callback";
                lua_pop(L, 1);
            }
        };
    EffectUitl::setShader(t.get(), dic, shaderAt(L, 3), start, cb, lua_toboolean(L, 6) != 0, shaderAt(L, 7));
    for (const auto& [k, s] : dic) {
        luabind::Stack<ShaderPtr>::push(L, s);
        lua_rawseti(L, 2, k);
    }
    return failure;
}

/// EffectUitl.setShader(t, shaderDic, shader, start, callBack, showPar, parShader)
int setShader(lua_State* L) {
    bool failed = false;
    {
        std::optional<std::string> e = runSetShader(L);
        if (e) {
            lua_pushstring(L, e->c_str());
            failed = true;
        }
    }
    if (failed) return lua_error(L);
    return 0;
}

void bind(luabind::LuaState& st) {
    luabind::ClassBinder<engine::Shader>(st, "Shader")
        .property("name", [](const engine::Shader& s) { return s.name(); })
        .function("Find", [](const std::string& name) { return engine::Shader::find(name); })
        .end();
    using E = EffectUitl;
    luabind::ModuleBinder m(st, "EffectUitl");
    m.function("transLayer", [](engine::SceneObject* go, int32_t layer) { E::transLayer(go, layer); });
    m.cfunction("setShader", setShader);
    m.function("setShaderParam", [](engine::Transform* t, std::shared_ptr<luabind::LuaValueRef> cb) {
        if (!cb) return;
        E::setShaderParam(t, [&](const std::shared_ptr<engine::Material>& mat) { cb->invoke(mat); });
    });
    m.function("setColor", [](engine::Transform* t, const engine::Color& c, bool isAlpha) { E::setColor(t, c, isAlpha); });
    m.function("resetAddDepth", [](engine::Transform* t, int32_t d) { E::resetAddDepth(t, d); });
    m.function("setParticleState", [](engine::SceneObject* go, bool v) { E::setParticleState(go, v); });
    m.function("setParticleScaleMode", [](engine::SceneObject* go, bool isUI) { E::setParticleScaleMode(go, isUI); });
    m.function("resetShader", [](engine::Transform* t) { E::resetShader(t); });
}

}  // namespace

void EffectUitlBinding::queue(luabind::BindingRegistry& reg) { reg.enqueue({"EffectUitl", {}, bind}); }
