#pragma once
// The script host's script-facing members: LuaManager, the handler registry of LuaUtil,
// the configuration manager, the language texts and the start-up texts.
namespace luabind {
class BindingRegistry;
}

class ScriptBindings {
public:
    /// Queues the script host's binding steps.
    static void queue(luabind::BindingRegistry& reg);
};
