#pragma once
// The script host's script-facing classes. Each is bound by the XxxBinding.cpp beside it;
// queue() hands their steps to the central binding queue (LuaBinder::Bind).
namespace luabind {
class BindingRegistry;
}

// One binding step per class: queue(reg) appends it.
struct LuaManagerBinding { static void queue(luabind::BindingRegistry& reg); };
struct LuaUtilBinding { static void queue(luabind::BindingRegistry& reg); };
struct ConfigManagerBinding { static void queue(luabind::BindingRegistry& reg); };
struct LanUtilBinding { static void queue(luabind::BindingRegistry& reg); };
struct LangDefineBinding { static void queue(luabind::BindingRegistry& reg); };

class ScriptBindings {
public:
    /// Queues the script host's binding steps.
    static void queue(luabind::BindingRegistry& reg) {
        LuaManagerBinding::queue(reg);
        LuaUtilBinding::queue(reg);
        ConfigManagerBinding::queue(reg);
        LanUtilBinding::queue(reg);
        LangDefineBinding::queue(reg);
    }
};
