#pragma once
// The core's script-facing members: the bus, event names, text caches, logs, global state,
// container helpers, version values and the no-server switch.
namespace luabind {
class BindingRegistry;
}

class CoreBindings {
public:
    /// Queues the core's binding steps.
    static void queue(luabind::BindingRegistry& reg);
};
