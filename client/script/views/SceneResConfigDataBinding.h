#pragma once
// The script binding of SceneResConfigData (read-only properties).
namespace luabind {
class BindingRegistry;
}

class SceneResConfigDataBinding {
public:
    /// Queues the binding step.
    static void queue(luabind::BindingRegistry& reg);
};
