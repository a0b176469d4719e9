#pragma once
// Turns script functions into native delegates (engine::Delegate). The factory caches one
// delegate per (function, signature): handing the same Lua function over twice gives two
// equal delegates, so a registry can find "the same callback" again. A cached delegate
// keeps its function alive until init() or clear() drops the cache (the host does it when
// it builds or disposes the state).
#include <any>
#include <map>
#include <memory>
#include <typeindex>
#include <utility>

#include <lua.hpp>

#include "FunctionCallable.h"
#include "LuaValueRef.h"
#include "OverloadSet.h"
#include "Stack.h"
#include "engine/Delegate.h"

namespace luabind {

class LuaState;

class DelegateFactory {
public:
    static DelegateFactory* getInstance();

    /// Starts afresh for a newly built state.
    void init(LuaState& st);
    /// Drops every cached delegate (and the function references they hold).
    void clear() { cache_.clear(); }
    size_t size() const { return cache_.size(); }

    /// The delegate calling the Lua function at `idx`; a null delegate for nil. A Lua error
    /// in the call reaches the caller as LuaError.
    template <class Sig>
    engine::Delegate<Sig> make(lua_State* L, int idx) {
        if (lua_type(L, idx) != LUA_TFUNCTION) return nullptr;
        Key key{lua_topointer(L, idx), std::type_index(typeid(Sig))};
        auto it = cache_.find(key);
        if (it != cache_.end()) return std::any_cast<engine::Delegate<Sig>>(it->second);
        auto d = build<Sig>(LuaValueRef::fromStack(L, idx));
        cache_.emplace(key, d);
        return d;
    }

private:
    template <class Sig>
    struct Builder;
    template <class R, class... A>
    struct Builder<R(A...)> {
        static engine::Delegate<R(A...)> make(std::shared_ptr<LuaValueRef> ref) {
            return engine::Delegate<R(A...)>([ref](A... a) -> R { return ref->template invoke<R>(std::forward<A>(a)...); });
        }
    };
    template <class Sig>
    static engine::Delegate<Sig> build(std::shared_ptr<LuaValueRef> ref) {
        return Builder<Sig>::make(std::move(ref));
    }

    using Key = std::pair<const void*, std::type_index>;
    std::map<Key, std::any> cache_;
};

template <class R, class... A>
struct Stack<engine::Delegate<R(A...)>> {
    static void push(lua_State* L, const engine::Delegate<R(A...)>& d) {
        if (!d) {
            lua_pushnil(L);
            return;
        }
        auto set = std::make_unique<OverloadSet>("native delegate");
        set->add(makeCallableAs<R(A...)>([d](A... a) -> R { return d(std::forward<A>(a)...); }));
        OverloadSet::pushClosure(L, std::move(set));
    }
    static bool is(lua_State* L, int idx) { return lua_isnoneornil(L, idx) || lua_type(L, idx) == LUA_TFUNCTION; }
    static engine::Delegate<R(A...)> get(lua_State* L, int idx) {
        return DelegateFactory::getInstance()->make<R(A...)>(L, idx);
    }
    static std::string name() { return "function"; }
};

}  // namespace luabind
