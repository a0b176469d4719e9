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
    void* resolve(const ClassInfo* target, std::shared_ptr<void>& keep) const;
    /// True when the object is freed or destroyed (cheap: no lock for shared objects).
    bool isGone() const;

    /// The box at `idx` when the value there is one of ours, else null. Never raises.
    static ObjectBox* at(lua_State* L, int idx);
    /// Pushes a new userdata holding `box` with its class's metatable. Throws
    /// std::runtime_error when the class is not bound in this state.
    static void push(lua_State* L, ObjectBox box);

    /// The __gc metamethod of every class metatable.
    static int gc(lua_State* L);

private:
    const ClassInfo* info_;
    Hold hold_;
    // The metatable the box was given: a userdata is one of ours when its size is a box's
    // and its metatable is the one recorded inside it (no table lookup on the hot path).
    const void* metatable_ = nullptr;
    std::shared_ptr<void> strong_;
    std::weak_ptr<void> weak_;
    void* raw_ = nullptr;
};

}  // namespace luabind
