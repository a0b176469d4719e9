#pragma once
// Native -> Lua calls, always protected: the function and its arguments go on the stack,
// lua_pcall runs them under a message handler that takes the traceback, and a Lua error
// comes back as a thrown LuaError (message + traceback).
#include <string>
#include <type_traits>
#include <utility>

#include <lua.hpp>

#include "LuaError.h"
#include "Stack.h"

namespace luabind {

class ProtectedCall {
public:
    /// Pushes the traceback message handler; returns its stack index.
    static int pushHandler(lua_State* L);
    /// Calls the function below the `nargs` arguments on top, leaving `nresults` results.
    /// The handler pushed by pushHandler must be at `handler`. Throws LuaError.
    static void run(lua_State* L, int handler, int nargs, int nresults);
    /// The message handler itself (records the traceback, returns the message).
    static int handler(lua_State* L);
    /// A readable name of the Lua value at `idx` for messages ("string", "table", a class).
    static std::string typeName(lua_State* L, int idx);

    /// With the function already pushed above `handler`: pushes `args`, calls, converts
    /// the one result to R (void: no result). Throws LuaError on a Lua error or a result
    /// that is not an R. The caller restores the stack.
    template <class R, class... A>
    static R callPushed(lua_State* L, int handler, const std::string& what, A&&... args) {
        if (!lua_checkstack(L, static_cast<int>(sizeof...(A)) + 2)) throw LuaError("Lua stack overflow calling " + what, "");
        (luabind::push(L, std::forward<A>(args)), ...);
        run(L, handler, static_cast<int>(sizeof...(A)), std::is_void_v<R> ? 0 : 1);
        if constexpr (!std::is_void_v<R>) {
            using D = std::remove_cvref_t<R>;
            if (!Stack<D>::is(L, -1))
                throw LuaError("result of " + what + " is not " + Stack<D>::name() + " (got " + typeName(L, -1) + ")", "");
            return Stack<D>::get(L, -1);
        }
    }
};

}  // namespace luabind
