#pragma once
// The window layer's script-facing members: the window request carried by "WIN_SHOW_HIDE".
namespace luabind {
class BindingRegistry;
}

class UiBindings {
public:
    /// Queues the window layer's binding steps.
    static void queue(luabind::BindingRegistry& reg);
};

class WindowManangerBinding {
public:
    /// Queues the window manager and the script window proxy.
    static void queue(luabind::BindingRegistry& reg);
};

class OperateAlertBinding {
public:
    /// Queues the toast entry.
    static void queue(luabind::BindingRegistry& reg);
};
