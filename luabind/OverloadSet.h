#pragma once
// The Lua-facing side of a bound name: the native candidates registered under it, tried in
// registration order; the first whose argument count and types fit runs. Lives inside a
// userdata that is the upvalue of the Lua closure, so it dies with the closure.
#include <memory>
#include <string>
#include <vector>

#include <lua.hpp>

#include "Callable.h"

namespace luabind {

class OverloadSet {
public:
    explicit OverloadSet(std::string name) : name_(std::move(name)) {}

    void add(std::unique_ptr<Callable> c) { candidates_.push_back(std::move(c)); }
    const std::string& name() const { return name_; }
    size_t size() const { return candidates_.size(); }

    /// Runs the fitting candidate with the arguments on the stack. Never throws or raises:
    /// returns the number of results, or -1 with the pending error set.
    int run(lua_State* L) noexcept;
    /// The first candidate (the only one for a set pushed with its candidate's thunk).
    Callable* first() const { return candidates_.front().get(); }
    /// Candidate `i` (0-based, below size()), in the order they are tried.
    const Callable& candidate(size_t i) const { return *candidates_[i]; }
    /// The set behind the value at `idx`: a closure pushed by pushClosure (or any C closure
    /// whose upvalue 1 is a set's userdata, as a class's constructors), or a set's userdata
    /// itself (the getter and setter tables of a class). Null for any other value; never
    /// raises.
    static const OverloadSet* find(lua_State* L, int idx);
    /// Sets the pending error for arguments that fit no candidate; returns -1.
    int failMismatch(lua_State* L) const noexcept;
    /// Sets the pending error for a native exception that is no std::exception; returns -1.
    int failUnknown() const noexcept;
    /// The set in upvalue 1 of the running closure.
    static OverloadSet* fromUpvalue(lua_State* L) {
        return *static_cast<OverloadSet**>(lua_touserdata(L, lua_upvalueindex(1)));
    }

    /// Pushes a new userdata holding `set` (the closure's upvalue) and returns it.
    static OverloadSet* pushUserdata(lua_State* L, std::unique_ptr<OverloadSet> set);
    /// Pushes a Lua closure running `set` (a set of one candidate runs through its thunk).
    static void pushClosure(lua_State* L, std::unique_ptr<OverloadSet> set);
    /// The lua_CFunction of every bound name (upvalue 1: the set's userdata).
    static int dispatch(lua_State* L);
    /// Same, dropping argument 1 first (__call of a class table).
    static int dispatchSkipFirst(lua_State* L);

private:
    std::string describeMismatch(lua_State* L) const;
    /// A value that one form refuses only as not finite never silently picks another form
    /// that takes any value in its place: true (the error pending) when `chosen` would take
    /// such a value, as another form takes every other argument and refuses it so.
    bool notFiniteTakenAsAny(lua_State* L, const Callable& chosen) const;

    std::string name_;
    std::vector<std::unique_ptr<Callable>> candidates_;
};

}  // namespace luabind
