/*
 * Routes a script's reads and writes of string keys on a class table to getter and setter
 * functions stored in that same table. install() leaves the error handler, the compiled chunk and
 * the class table on the stack in that order, then runs the chunk with the table as its one
 * argument.
 */
#include "script/ScriptStatics.h"

#include <lua.hpp>

#include "luabind/LuaState.h"
#include "luabind/ProtectedCall.h"
#include "luabind/StackGuard.h"

namespace {
// The hooks run only for keys the table lacks. They use rawget and rawset because a plain access
// to a missing key of t would enter the same hook again.
constexpr const char* kInstall = R"(
local cls = ...
local mt = getmetatable(cls) or {}
mt.__index = function(t, k)
  if type(k) ~= "string" then return nil end
  local g = rawget(t, "__get_" .. k)
  if g then return g() end
end
mt.__newindex = function(t, k, v)
  if type(k) == "string" then
    local s = rawget(t, "__set_" .. k)
    if s then s(v) return end
    if rawget(t, "__get_" .. k) then error("property '" .. k .. "' is read-only", 2) end
  end
  rawset(t, k, v)
end
setmetatable(cls, mt)
)";
}  // namespace

void ScriptStatics::install(luabind::LuaState& st, const std::string& className) {
    lua_State* L = st.L();
    luabind::StackGuard guard(L);
    int h = luabind::ProtectedCall::pushHandler(L);
    if (luaL_loadbuffer(L, kInstall, std::char_traits<char>::length(kInstall), "=(static properties)") != LUA_OK)
        throw luabind::LuaError(lua_tostring(L, -1), "");
    // Removing the module from under the class table leaves the table directly above the chunk,
    // where the call expects its argument.
    st.pushModule();
    lua_getfield(L, -1, className.c_str());
    lua_remove(L, -2);
    if (!lua_istable(L, -1)) throw luabind::LuaError("no class table " + className, "");
    luabind::ProtectedCall::run(L, h, 1, 0);
}
