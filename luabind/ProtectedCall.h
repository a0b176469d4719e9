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
    static void run(lua_State* L, int handler, int nargs, int nresults) {
        int status = lua_pcall(L, nargs, nresults, handler);
        if (status != LUA_OK) [[unlikely]]
            fail(L, status);
    }
    /// The message handler itself (records the traceback, returns the message).
    static int handler(lua_State* L);
    /// A readable name of the Lua value at `idx` for messages ("string", "table", a class).
    static std::string typeName(lua_State* L, int idx);
    /// Makes room for `n` more values on the stack. Throws LuaError ("Lua stack overflow
    /// calling <what>") when the stack cannot grow.
    static void ensureStack(lua_State* L, int n, const char* what);

    /// Reads the value on top into `out`; false when it is not a D.
    template <class D>
    static bool readResult(lua_State* L, D& out) {
        if constexpr (requires { Stack<D>::tryGet(L, -1, out); }) {
            return Stack<D>::tryGet(L, -1, out);
        } else {
            if (!Stack<D>::is(L, -1)) return false;
            out = Stack<D>::get(L, -1);
            return true;
        }
    }

    /// With the function already pushed above `handler`: pushes `args`, calls, converts
    /// the one result to R (void: no result). Throws LuaError on a Lua error or a result
    /// that is not an R. The caller restores the stack.
    template <class R, class... A>
    static R callPushed(lua_State* L, int handler, const char* what, A&&... args) {
        // The arguments, and room for the values an argument pushes while it is built.
        constexpr int kSlots = static_cast<int>(sizeof...(A)) + 2;
        if (lua_gettop(L) + kSlots > LUA_MINSTACK) ensureStack(L, kSlots, what);
        return callReady<R>(L, handler, what, std::forward<A>(args)...);
    }

    /// callPushed once the caller has made room for the arguments (LUA_MINSTACK values
    /// are always there above the top a C function or the host starts with).
    template <class R, class... A>
    static R callReady(lua_State* L, int handler, const char* what, A&&... args) {
        (luabind::push(L, std::forward<A>(args)), ...);
        run(L, handler, static_cast<int>(sizeof...(A)), std::is_void_v<R> ? 0 : 1);
        if constexpr (!std::is_void_v<R>) {
            using D = std::remove_cvref_t<R>;
            D out{};
            if (!readResult(L, out)) [[unlikely]]
                badResult(L, what, Stack<D>::name());
            return out;
        }
    }

private:
    [[noreturn, gnu::cold]] static void fail(lua_State* L, int status);
    [[noreturn, gnu::cold]] static void badResult(lua_State* L, const char* what, const std::string& expected);
};

}  // namespace luabind
