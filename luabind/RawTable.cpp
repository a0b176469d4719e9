/*
 * Writes and merges table entries with raw access alone.
 */
#include "RawTable.h"

namespace luabind {

void RawTable::setField(lua_State* L, int idx, const char* name) {
    // Made absolute before the key is pushed: a table at -2 would then sit at -3.
    idx = lua_absindex(L, idx);
    lua_pushstring(L, name);
    lua_insert(L, -2);
    lua_rawset(L, idx);
}

void RawTable::copyMissing(lua_State* L, int from, int to) {
    from = lua_absindex(L, from);
    to = lua_absindex(L, to);
    lua_pushnil(L);
    while (lua_next(L, from)) {
        lua_pushvalue(L, -2);
        if (lua_rawget(L, to) == LUA_TNIL) {
            lua_pop(L, 1);
            // lua_rawset consumes this copy of the key; lua_next needs the original.
            lua_pushvalue(L, -2);
            lua_insert(L, -2);
            lua_rawset(L, to);
        } else {
            lua_pop(L, 2);
        }
    }
}

}  // namespace luabind
