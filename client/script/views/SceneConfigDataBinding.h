#pragma once
// The script binding of SceneConfigData (read-only properties).
namespace luabind {
class BindingRegistry;
}

class SceneConfigDataBinding {
public:
    /// Queues the binding step.
    static void queue(luabind::BindingRegistry& reg);
};
