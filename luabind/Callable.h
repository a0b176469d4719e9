#pragma once
// One native function as the binder offers it: it can tell whether the Lua arguments fit
// it and can run with them. Calls never raise Lua errors themselves: a failure is noted as
// the pending error, and the Lua-facing entry point raises it once every C++ local of the
// call is gone (see OverloadSet::dispatch), so no longjmp crosses a live destructor.
#include <string>

#include <lua.hpp>

namespace luabind {

class Callable {
public:
    virtual ~Callable() = default;
    /// 0 when the arguments 1..top fit; -1 for a wrong count; else the index of the first
    /// argument that does not fit.
    virtual int check(lua_State* L) const = 0;
    /// Runs with the arguments 1..top; returns the number of results pushed, or kMismatch
    /// (nothing run, nothing pushed) when they do not fit. May throw.
    virtual int call(lua_State* L) = 0;
    static constexpr int kMismatch = -1;
    /// The number of parameters, and how many of them are required.
    virtual int arity() const = 0;
    virtual int required() const = 0;
    /// The last parameter takes any number of arguments.
    virtual bool variadic() const { return false; }
    /// The type name expected for parameter `i` (1-based).
    virtual std::string expected(int i) const = 0;
    /// True when parameter `i` (1-based) refuses the argument at `i` only because a number
    /// in it is not finite (a float's NaN, an infinity, a vector field past float's range).
    virtual bool refusesAsNotFinite(lua_State* L, int i) const = 0;
    /// True when the arguments 1..top fit, leaving out the one at `i` (whatever it is).
    virtual bool fitsBesides(lua_State* L, int i) const = 0;
    /// True when parameter `i` (1-based) takes any value (a reference, std::any).
    virtual bool takesAnyValue(int i) const = 0;
    /// A lua_CFunction that runs this callable as the only one of the OverloadSet in its
    /// upvalue 1 without a virtual dispatch, or null when it has none.
    virtual lua_CFunction thunk() const { return nullptr; }
};

/// Notes the message of a failed native call (main thread; one per thread).
void setPendingError(const std::string& message);
/// Raises the pending error as a Lua error at the caller's position. Call it only from a
/// function with no C++ locals that have destructors.
int raisePendingError(lua_State* L);

}  // namespace luabind
