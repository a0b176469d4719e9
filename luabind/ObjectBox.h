#pragma once
// The userdata behind every native object a script holds. It keeps the object the way its
// owner allows: shared (the script shares ownership), weak (the native side owns it; the
// box reads as gone once it is freed or, for engine objects, destroyed), raw (the native
// side vouches for its life) or singleton (read through the class's getter on every use).
#include <cstdint>
#include <memory>

#include <lua.hpp>

#include "ClassInfo.h"

namespace luabind {

class ObjectBox {
public:
    enum class Hold : uint8_t { Shared, Weak, Raw, Singleton };

    ObjectBox(const ClassInfo* info, Hold hold) : info_(info), hold_(hold) {}

    static ObjectBox shared(const ClassInfo* info, std::shared_ptr<void> p);
    static ObjectBox weak(const ClassInfo* info, std::weak_ptr<void> p);
    static ObjectBox raw(const ClassInfo* info, void* p);
    static ObjectBox singleton(const ClassInfo* info);

    const ClassInfo* info() const { return info_; }
    Hold hold() const { return hold_; }

    /// The object with a keep-alive for the duration of a call; empty when it is gone.
    std::shared_ptr<void> lock() const;
    /// The object as a pointer to `target` (a bound base or the class itself); empty when
    /// gone or when the box holds no such class.
    std::shared_ptr<void> lockAs(const ClassInfo* target) const;
    /// The object as a pointer to `target`, or null when gone or of another class. Only a
    /// weakly held object needs `keep` to stay alive during a call; it is set then.
    void* resolve(const ClassInfo* target, std::shared_ptr<void>& keep) const {
        if (info_ == target && hold_ == Hold::Shared && !info_->isDestroyed) return strong_.get();
        return resolveSlow(target, keep);
    }
    /// True when the object is freed or destroyed (cheap: no lock for shared objects).
    bool isGone() const {
        if (hold_ == Hold::Shared && !info_->isDestroyed) return !strong_;
        return isGoneSlow();
    }

    /// The box at `idx` when the value there is one of ours, else null. Never raises.
    static ObjectBox* at(lua_State* L, int idx) {
        // Only a full userdata has a raw length of a box's size and a non-null address
        // (light userdata answer 0, strings and tables no address).
        if (lua_rawlen(L, idx) != sizeof(ObjectBox)) return nullptr;
        auto* b = static_cast<ObjectBox*>(lua_touserdata(L, idx));
        return b && b->tag_ == tagFor(b) ? b : nullptr;
    }
    /// Pushes a new userdata holding `box` with its class's metatable. Throws
    /// std::runtime_error when the class is not bound in this state.
    static void push(lua_State* L, ObjectBox box);

    /// Moves (info, p) down to the most derived class bound in this state that the object
    /// really is (see ClassInfo::derived); unchanged when there is none.
    static void toMostDerived(lua_State* L, const ClassInfo*& info, void*& p);

    /// The __gc metamethod of every class metatable.
    static int gc(lua_State* L);

private:
    bool isGoneSlow() const;
    /// Replaces the class metatable on top by the one for objects that cannot die, when
    /// the class has one (see push).
    static void useLiveMetatable(lua_State* L, const ClassInfo* info);
    void* resolveSlow(const ClassInfo* target, std::shared_ptr<void>& keep) const;
    static uintptr_t tagFor(const ObjectBox* b) { return reinterpret_cast<uintptr_t>(b) ^ kTagSecret; }
    // Mixed into every tag; chosen at random when the program starts.
    static const uintptr_t kTagSecret;

    const ClassInfo* info_;
    Hold hold_;
    // A userdata is one of ours when its size is a box's and it carries its own address
    // mixed with a per-process secret (set where the box lives, in push and gc). No other
    // userdata can hold that value by chance, and reading it needs no metatable lookup.
    uintptr_t tag_ = 0;
    std::shared_ptr<void> strong_;
    std::weak_ptr<void> weak_;
    void* raw_ = nullptr;
};

}  // namespace luabind
