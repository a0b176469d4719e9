#pragma once
// The guide's script-facing classes; queue() hands their steps to the binding queue.
namespace luabind {
class BindingRegistry;
}

struct GameFindObjManangerBinding {
    static void queue(luabind::BindingRegistry& reg);
};
