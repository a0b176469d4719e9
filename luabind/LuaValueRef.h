#pragma once
// A reference to one Lua value (a registry reference) that native code can keep: a
// function or table a script handed over. Two references are the same when they name the
// same Lua value (raw equality in one state); a released reference, or one whose state is
// closed, reads as released and equals an absent one (see refEquals).
#include <any>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

#include <lua.hpp>

#include "FunctionCallable.h"
#include "LuaError.h"
#include "OverloadSet.h"
// LuaRef.h is shared verbatim with the script host; its one-line bodies trip
// -Wmisleading-indentation, so it is read with that warning off.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmisleading-indentation"
#include "LuaRef.h"
#pragma GCC diagnostic pop
#include "ProtectedCall.h"
#include "StackGuard.h"
#include "StateAnchor.h"
#include "Stack.h"

namespace luabind {

class LuaValueRef : public LuaRef {
public:
    /// Takes the registry reference `ref` in the anchored state.
    LuaValueRef(std::shared_ptr<StateAnchor> anchor, int ref);
    ~LuaValueRef() override;
    LuaValueRef(const LuaValueRef&) = delete;
    LuaValueRef& operator=(const LuaValueRef&) = delete;

    /// A reference to the value at `idx` of the state's stack; null for nil or none.
    static std::shared_ptr<LuaValueRef> fromStack(lua_State* L, int idx);

    bool isReleased() const override;
    void release() override;
    bool sameValue(const LuaRef& o) const override;
    /// Calls the function with (self's value or nil, arg). Throws LuaError.
    void call(const LuaRef* self, const std::any& arg) override;
    void callArgs(const LuaRef* self, const std::any& a, const std::any& b) override;

    /// Pushes the value (nil when released). The caller must be on this reference's state.
    void push(lua_State* L) const;
    /// The Lua type (LUA_TNIL when released).
    int type() const;
    bool isFunction() const { return type() == LUA_TFUNCTION; }
    bool isTable() const { return type() == LUA_TTABLE; }
    lua_State* state() const { return anchor_ ? anchor_->L : nullptr; }

    /// The field `name` of a referenced table (raw lookup); null when absent or not a table.
    std::shared_ptr<LuaValueRef> getField(const std::string& name) const;

    /// Calls the referenced function with `args` and one result converted to R (void: no
    /// result). Throws LuaError on a Lua error, a released reference or a wrong result.
    template <class R = void, class... A>
    R invoke(A&&... args) {
        lua_State* L = state();
        if (!L || ref_ == LUA_NOREF) throw LuaError("call through a released reference", "");
        StackGuard guard(L);
        int h = ProtectedCall::pushHandler(L);
        lua_rawgeti(L, LUA_REGISTRYINDEX, ref_);
        return ProtectedCall::callPushed<R>(L, h, "a referenced function", std::forward<A>(args)...);
    }

private:
    /// Calls the function with (self's value or nil, each of `args`) and no result.
    void callWithAnys(const LuaRef* self, std::initializer_list<const std::any*> args);

    std::shared_ptr<StateAnchor> anchor_;
    int ref_;
};

template <>
struct Stack<std::shared_ptr<LuaValueRef>> {
    static constexpr bool kAnyValue = true;
    static void push(lua_State* L, const std::shared_ptr<LuaValueRef>& r) { pushRef(L, r.get()); }
    static bool is(lua_State*, int) { return true; }
    static std::shared_ptr<LuaValueRef> get(lua_State* L, int idx) { return LuaValueRef::fromStack(L, idx); }
    static std::string name() { return "value"; }
};

/// Script functions as native callbacks: the callback keeps a reference to the function
/// and calls it protected; a Lua error reaches the native caller as LuaError.
template <class R, class... A>
struct Stack<std::function<R(A...)>> {
    static void push(lua_State* L, const std::function<R(A...)>& f);
    static bool is(lua_State* L, int idx) { return lua_isnoneornil(L, idx) || lua_type(L, idx) == LUA_TFUNCTION; }
    static std::function<R(A...)> get(lua_State* L, int idx) {
        auto ref = LuaValueRef::fromStack(L, idx);
        if (!ref) return nullptr;
        return [ref](A... a) -> R { return ref->template invoke<R>(std::forward<A>(a)...); };
    }
    static std::string name() { return "function"; }
};

template <class R, class... A>
void Stack<std::function<R(A...)>>::push(lua_State* L, const std::function<R(A...)>& f) {
    if (!f) {
        lua_pushnil(L);
        return;
    }
    auto set = std::make_unique<OverloadSet>("native callback");
    set->add(makeCallableAs<R(A...)>(f));
    OverloadSet::pushClosure(L, std::move(set));
}

}  // namespace luabind
