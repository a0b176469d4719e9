#pragma once
// The metamethods shared by every bound class. A class metatable has:
//   __index    closure(members, getters): members first (methods, static functions,
//              constants), then property getters; every member of a destroyed object
//              reads as nil
//   __newindex closure(getters, setters): property setters; read-only and unknown names
//              raise errors
//   __eq (same native object), __tostring ("Name: 0x..." or "Name (destroyed)"), __gc.
// Members, getters and setters are flat tables: a derived class copies its base's entries.
#include <lua.hpp>

namespace luabind {

class ClassRuntime {
public:
    static int index(lua_State* L);
    static int newIndex(lua_State* L);
    static int eq(lua_State* L);
    static int toString(lua_State* L);
};

}  // namespace luabind
