#pragma once
// Table writes that never run metamethods, so binding code cannot be interrupted by a
// script's __newindex (a strict-globals guard, for one).
#include <lua.hpp>

namespace luabind {

class RawTable {
public:
    /// t[name] = value on top (popped), raw; `idx` is the table.
    static void setField(lua_State* L, int idx, const char* name);
    /// Copies the entries of table `from` that are missing in table `to`.
    static void copyMissing(lua_State* L, int from, int to);
};

}  // namespace luabind
