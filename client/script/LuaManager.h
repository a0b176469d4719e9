#pragma once
// The script host. The Lua state, the script packs and the time-sliced binding arrive
// with the script host itself; until then the host reports the binding as never complete
// and every global lookup as null, which callers take to mean "scripts not ready".
#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "luabind/LuaRef.h"

class LuaManager {
public:
    static LuaManager* getInstance();

    /// The framework is bound to the Lua state and scripts may be called.
    bool isBind = false;

    /// Loads the script pack "main" and starts the time-sliced binding.
    void loadLuaScript();
    /// A Lua garbage collection (a full one without an argument).
    void luaGC();
    /// Closes the state.
    void dispose();
    /// Calls the Lua global `name` with no argument and reads a boolean result; null while
    /// the binding is not complete or the global is missing.
    std::optional<bool> callGlobalBool(const std::string& name);
    bool hasGlobalFunction(const std::string& name) const;
    /// Calls the Lua global `name` with one argument and reads a boolean result; null while
    /// the binding is not complete or the global is missing.
    std::optional<bool> callGlobalBoolArg(const std::string& name, const std::any& arg);
    /// The Lua global function of that (dotted) name; null before the binding is complete.
    std::shared_ptr<luabind::LuaRef> getLuaFunction(const std::string& name);

    int gcCount = 0;
    bool loadRequested = false;
    bool disposed = false;
};
