#pragma once
// The list of binding steps: every subsystem's script-facing members, queued in one place
// so that each subsystem's registration code is linked (a static registration in a static
// library would be dropped unless something else in its object file is used).
namespace luabind {
class BindingRegistry;
class LuaState;
}  // namespace luabind

class LuaBinder {
public:
    /// Queues every binding step (nothing is registered yet), then the layer's declared ones.
    static void Bind(luabind::BindingRegistry& reg);
    /// The closing registrations, made at once: classes bound on first `require`.
    static void sencondBind(luabind::LuaState& st);
};
