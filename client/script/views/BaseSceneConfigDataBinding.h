#pragma once
// The script binding of BaseSceneConfigData (read-only properties).
namespace luabind {
class BindingRegistry;
}

class BaseSceneConfigDataBinding {
public:
    /// Queues the binding step.
    static void queue(luabind::BindingRegistry& reg);
};
