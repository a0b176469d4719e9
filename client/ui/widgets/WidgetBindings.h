#pragma once
// The widget toolkit's script-facing classes: the display object, the widget bases, the
// label, the pointer relay and the factory. Each is bound by the XxxBinding.cpp beside it;
// queue() puts their steps in order, bases first.
namespace luabind {
class BindingRegistry;
class LuaState;
}  // namespace luabind

class WidgetBindings {
public:
    static void queue(luabind::BindingRegistry& reg);

    static void bindPointerEventData(luabind::LuaState& st);
    static void bindGraphic(luabind::LuaState& st);
    static void bindUIEventListener(luabind::LuaState& st);
    static void bindDisplayObject(luabind::LuaState& st);
    static void bindUIComponent(luabind::LuaState& st);
    static void bindSimpleComponent(luabind::LuaState& st);
    static void bindTextField(luabind::LuaState& st);
    static void bindAtlasImage(luabind::LuaState& st);
    static void bindButton(luabind::LuaState& st);
    static void bindCheckBox(luabind::LuaState& st);
    static void bindProgressBar(luabind::LuaState& st);
    static void bindEmjioImage(luabind::LuaState& st);
    static void bindMaskContainer(luabind::LuaState& st);
    static void bindTextureImage(luabind::LuaState& st);
    static void bindImageManager(luabind::LuaState& st);
    static void bindScrollContainer(luabind::LuaState& st);
    static void bindTextInput(luabind::LuaState& st);
    static void bindUICreate(luabind::LuaState& st);
};
