#pragma once
// The script binding of EffectSceneConfigData (read-only properties).
namespace luabind {
class BindingRegistry;
}

class EffectSceneConfigDataBinding {
public:
    /// Queues the binding step.
    static void queue(luabind::BindingRegistry& reg);
};
