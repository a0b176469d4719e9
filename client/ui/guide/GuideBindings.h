#pragma once
// The guide's script-facing classes; queue() hands their steps to the binding queue.
namespace luabind {
class BindingRegistry;
class LuaState;
}

/// Queued with the widget steps (its base is a widget class).
struct MaskObjBinding {
    static void bind(luabind::LuaState& st);
};

struct GameFindObjManangerBinding {
    static void queue(luabind::BindingRegistry& reg);
};
