#pragma once
// The text filters' script-facing classes; queue() hands their steps to the binding queue.
namespace luabind {
class BindingRegistry;
}

struct FilterTextBinding {
    static void queue(luabind::BindingRegistry& reg);
};
