#pragma once
// Binds free functions, constants and static classes (tables of functions) into the
// current module of a LuaState. Registering a name twice makes an overload set: the
// first candidate whose argument count and types fit runs. Everything is written when
// the binder ends (end() or its destructor).
#include <memory>
#include <string>
#include <utility>

#include <lua.hpp>

#include "FunctionCallable.h"
#include "LuaState.h"
#include "PendingFunctions.h"
#include "RawTable.h"
#include "Stack.h"

namespace luabind {

class ModuleBinder {
public:
    /// Binds into the state's current module (the global table when none is entered).
    explicit ModuleBinder(LuaState& st);
    /// Binds into the static class `name` of the current module (made when missing).
    ModuleBinder(LuaState& st, const std::string& name);
    ~ModuleBinder();
    ModuleBinder(const ModuleBinder&) = delete;
    ModuleBinder& operator=(const ModuleBinder&) = delete;

    template <class F>
    ModuleBinder& function(const std::string& name, F f) {
        pending_.add(name, makeCallable(std::move(f)));
        st_.bound().note(path_, name, MemberKind::Function);
        return *this;
    }
    /// A callable with an explicit signature (generic lambdas).
    template <class Sig, class F>
    ModuleBinder& functionAs(const std::string& name, F f) {
        pending_.add(name, makeCallableAs<Sig>(std::move(f)));
        st_.bound().note(path_, name, MemberKind::Function);
        return *this;
    }
    /// A plain lua_CFunction, written at once.
    ModuleBinder& cfunction(const std::string& name, lua_CFunction f);
    template <class V>
    ModuleBinder& constant(const std::string& name, V&& v) {
        StackGuard g(st_.L());
        pushTable();
        luabind::push(st_.L(), std::forward<V>(v));
        RawTable::setField(st_.L(), -2, name.c_str());
        st_.bound().note(path_, name, MemberKind::Constant);
        return *this;
    }
    /// Writes the functions collected so far; the binder may go on afterwards.
    void end();

private:
    void pushTable();

    LuaState& st_;
    int table_ = LUA_NOREF;
    std::string path_;
    PendingFunctions pending_;
};

}  // namespace luabind
