#pragma once
// One caller waiting for a load: native handlers with a custom parameter, or a script
// caller's table and functions (never both).
#include <any>
#include <memory>

#include "engine/Delegate.h"
#include "luabind/LuaRef.h"

class LoadRequest;
using DownCompleteDelegate = engine::Delegate<void(LoadRequest*, const std::any&)>;
using ErrorDelegate = engine::Delegate<void(LoadRequest*, const std::any&)>;
using ProcessDelegate = engine::Delegate<void(LoadRequest*, float)>;

struct Requester {
    DownCompleteDelegate completeFun;
    ErrorDelegate errorFun;
    ProcessDelegate processFun;
    std::any customParam;
    std::shared_ptr<luabind::LuaRef> luaTab;
    std::shared_ptr<luabind::LuaRef> luaCompleteFun;
    std::shared_ptr<luabind::LuaRef> luaErrorFun;
    std::shared_ptr<luabind::LuaRef> luaProFun;

    /// Ends and drops the script references.
    void release();
};
