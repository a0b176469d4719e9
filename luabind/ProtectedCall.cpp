/*
 * Carries a Lua failure across to C++ in two stages. The handler runs before lua_pcall unwinds the
 * failed call, so it can still walk the stack, and parks the traceback in the registry. Afterwards
 * fail picks that up together with the message and throws both as a LuaError.
 */
#include "ProtectedCall.h"

#include "ObjectBox.h"

namespace luabind {

namespace {
const char kTracebackKey = 0;
}  // namespace

int ProtectedCall::handler(lua_State* L) {
    const char* msg = nullptr;
    if (lua_type(L, 1) == LUA_TSTRING || lua_type(L, 1) == LUA_TNUMBER) {
        msg = lua_tostring(L, 1);
    } else if (luaL_callmeta(L, 1, "__tostring") && lua_type(L, -1) == LUA_TSTRING) {
        msg = lua_tostring(L, -1);
    } else {
        msg = lua_pushfstring(L, "(error object is a %s value)", luaL_typename(L, 1));
    }
    // Level 1 leaves this handler out of the traceback.
    luaL_traceback(L, L, nullptr, 1);
    lua_rawsetp(L, LUA_REGISTRYINDEX, &kTracebackKey);
    lua_pushstring(L, msg);
    return 1;
}

int ProtectedCall::pushHandler(lua_State* L) {
    lua_pushcfunction(L, handler);
    return lua_gettop(L);
}

void ProtectedCall::fail(lua_State* L, int status) {
    // Copied into a std::string because Lua may collect the text once it is popped.
    std::string message = lua_type(L, -1) == LUA_TSTRING ? lua_tostring(L, -1) : "(error object is not a string)";
    lua_pop(L, 1);
    std::string traceback;
    if (lua_rawgetp(L, LUA_REGISTRYINDEX, &kTracebackKey) == LUA_TSTRING) traceback = lua_tostring(L, -1);
    lua_pop(L, 1);
    // Cleared so that a later failure that skips the handler, as LUA_ERRMEM does, cannot report
    // this traceback.
    lua_pushnil(L);
    lua_rawsetp(L, LUA_REGISTRYINDEX, &kTracebackKey);
    if (status == LUA_ERRMEM) message = "not enough memory: " + message;
    throw LuaError(message, traceback);
}

void ProtectedCall::ensureStack(lua_State* L, int n, const char* what) {
    if (!lua_checkstack(L, n)) throw LuaError("Lua stack overflow calling " + std::string(what), "");
}

void ProtectedCall::badResult(lua_State* L, const char* what, const std::string& expected) {
    throw LuaError("result of " + std::string(what) + " is not " + expected + " (got " + typeName(L, -1) + ")", "");
}

std::string ProtectedCall::typeName(lua_State* L, int idx) {
    if (ObjectBox* b = ObjectBox::at(L, idx)) return b->info()->name;
    return luaL_typename(L, idx);
}

}  // namespace luabind
