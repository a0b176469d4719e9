#pragma once
// Stands for the binding layer's reference to a value held by the Lua state (a table or a
// function). The binding supplies the concrete class; native code only keeps, compares,
// calls and releases references through this interface.
#include <any>
#include <memory>

namespace luabind {

class LuaRef {
public:
    virtual ~LuaRef() = default;
    /// The reference no longer holds its Lua value.
    virtual bool isReleased() const = 0;
    /// Lets go of the Lua value; further calls are no-ops.
    virtual void release() = 0;
    /// Both references refer to the same Lua value.
    virtual bool sameValue(const LuaRef& o) const = 0;
    /// Calls the referred function with (self, or nil when null; arg).
    virtual void call(const LuaRef* self, const std::any& arg) = 0;
    /// Calls the referred function with (self, or nil when null; a, b). A reference that
    /// only knows the one-argument form gets `a`.
    virtual void callArgs(const LuaRef* self, const std::any& a, const std::any& b) {
        (void)b;
        call(self, a);
    }
};

/// Reference equality: the same Lua value; an absent (null) reference equals a released one.
inline bool refEquals(const std::shared_ptr<LuaRef>& a, const std::shared_ptr<LuaRef>& b) {
    const bool aNone = !a || a->isReleased();
    const bool bNone = !b || b->isReleased();
    if (aNone || bNone) return aNone == bNone;
    return a.get() == b.get() || a->sameValue(*b);
}

}  // namespace luabind
