#pragma once
// Native -> Lua calls, always protected: the function and its arguments go on the stack,
// lua_pcall runs them under a message handler that takes the traceback, and a Lua error
// comes back as a thrown LuaError (message + traceback).
#include <string>
#include <string_view>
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
    /// Reads the value on top into `out`; false when it is not a D.
    template <class D>
    static bool readResult(lua_State* L, D& out) {
        if constexpr (std::is_integral_v<D> && !std::is_same_v<D, bool> && sizeof(D) >= sizeof(lua_Integer)) {
            int ok = 0;
            out = static_cast<D>(lua_tointegerx(L, -1, &ok));
            return ok && lua_type(L, -1) == LUA_TNUMBER;
        } else {
            if (!Stack<D>::is(L, -1)) return false;
            out = Stack<D>::get(L, -1);
            return true;
        }
    }

    template <class R, class... A>
    static R callPushed(lua_State* L, int handler, const char* what, A&&... args) {
        if (!lua_checkstack(L, static_cast<int>(sizeof...(A)) + 2)) throw LuaError("Lua stack overflow calling " + std::string(what), "");
        (luabind::push(L, std::forward<A>(args)), ...);
        run(L, handler, static_cast<int>(sizeof...(A)), std::is_void_v<R> ? 0 : 1);
        if constexpr (!std::is_void_v<R>) {
            using D = std::remove_cvref_t<R>;
            D out{};
            if (!readResult(L, out))
                throw LuaError("result of " + std::string(what) + " is not " + Stack<D>::name() + " (got " + typeName(L, -1) + ")", "");
            return out;
        }
    }
};

}  // namespace luabind
