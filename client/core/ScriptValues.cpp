#include "core/ScriptValues.h"

#include <algorithm>
#include <stdexcept>

#include "luabind/ObjectBox.h"

namespace ScriptValues {

namespace {
// tostring(value) under lua_pcall: a __tostring that raises is reported, never unwound over
// the native frame converting the arguments.
int tostringOf(lua_State* L) {
    luaL_tolstring(L, 1, nullptr);
    return 1;
}

TextValue protectedText(lua_State* L, int idx) {
    idx = lua_absindex(L, idx);
    if (!lua_checkstack(L, 3)) throw std::runtime_error("stack overflow converting a value to text");
    lua_pushcfunction(L, tostringOf);
    lua_pushvalue(L, idx);
    if (lua_pcall(L, 1, 1, 0) != LUA_OK) {
        std::string msg = lua_type(L, -1) == LUA_TSTRING ? lua_tostring(L, -1) : "error in __tostring";
        lua_pop(L, 1);
        throw std::runtime_error(msg);
    }
    size_t n = 0;
    const char* s = lua_tolstring(L, -1, &n);
    TextValue out(s ? std::string(s, n) : std::string("table"));
    lua_pop(L, 1);
    return out;
}
}  // namespace

TextValue textAt(lua_State* L, int idx) {
    switch (lua_type(L, idx)) {
        case LUA_TNONE:
        case LUA_TNIL: return TextValue();
        case LUA_TBOOLEAN: return TextValue(lua_toboolean(L, idx) != 0);
        case LUA_TNUMBER:
            if (lua_isinteger(L, idx)) return TextValue(static_cast<int64_t>(lua_tointeger(L, idx)));
            return TextValue(static_cast<double>(lua_tonumber(L, idx)));
        case LUA_TSTRING: {
            size_t n = 0;
            const char* s = lua_tolstring(L, idx, &n);
            return TextValue(std::string(s, n));
        }
        case LUA_TUSERDATA:
            if (luabind::ObjectBox* b = luabind::ObjectBox::at(L, idx)) return TextValue(b->info()->name);
            [[fallthrough]];
        case LUA_TTABLE:
            if (luaL_getmetafield(L, idx, "__tostring") != LUA_TNIL) {
                lua_pop(L, 1);
                return protectedText(L, idx);
            }
            return TextValue(luaL_typename(L, idx));
        default: return TextValue(luaL_typename(L, idx));
    }
}

bool isArrayTable(lua_State* L, int idx) {
    idx = lua_absindex(L, idx);
    if (!lua_checkstack(L, 2)) return false;
    lua_pushnil(L);
    while (lua_next(L, idx) != 0) {
        lua_pop(L, 1);
        if (!lua_isinteger(L, -1) || lua_tointeger(L, -1) < 1) {
            lua_pop(L, 1);
            return false;
        }
    }
    return true;
}

}  // namespace ScriptValues

ScriptArray luabind::Stack<ScriptArray>::get(lua_State* L, int idx) {
    idx = lua_absindex(L, idx);
    ScriptArray out;
    // The table's length as `#` gives it: a nil inside it is a null element.
    auto n = static_cast<lua_Integer>(lua_rawlen(L, idx));
    out.values.reserve(static_cast<size_t>(n));
    for (lua_Integer i = 1; i <= n; ++i) {
        lua_rawgeti(L, idx, i);
        out.values.push_back(ScriptValues::textAt(L, -1));
        lua_pop(L, 1);
    }
    return out;
}

ScriptDic luabind::Stack<ScriptDic>::get(lua_State* L, int idx) {
    idx = lua_absindex(L, idx);
    ScriptDic out;
    lua_pushnil(L);
    while (lua_next(L, idx) != 0) {
        TextValue key = ScriptValues::textAt(L, -2);
        if (lua_type(L, -2) == LUA_TSTRING || lua_type(L, -2) == LUA_TNUMBER)
            out.entries.emplace_back(key.text(), ScriptValues::textAt(L, -1));
        lua_pop(L, 1);
    }
    std::sort(out.entries.begin(), out.entries.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    return out;
}
