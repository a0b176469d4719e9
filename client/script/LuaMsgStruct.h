#pragma once
// One script handler of a network message: a table and its function, given as a function
// reference or by the function's name. The record owns its references.
#include <cstdint>
#include <memory>
#include <string>

#include "luabind/LuaRef.h"

class LuaMsgStruct {
public:
    int32_t msgid = 0;
    std::shared_ptr<luabind::LuaRef> luaFun;
    std::string funName;
    std::shared_ptr<luabind::LuaRef> ltable;
    /// Keeps a message delivered to this record's list away from the event bus.
    bool disHs = false;
};
