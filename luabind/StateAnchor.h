#pragma once
// Shared by a LuaState and every reference made in it: once the state is closed, `L` is
// null and the references read as released instead of touching a dead interpreter.
#include <lua.hpp>

namespace luabind {

class LuaState;

struct StateAnchor {
    lua_State* L = nullptr;
    LuaState* owner = nullptr;
};

}  // namespace luabind
