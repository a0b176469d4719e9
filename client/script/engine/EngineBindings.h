#pragma once
// The script faces of the engine's objects (scene objects, transforms, rectangle
// transforms, cameras, textures, materials) and of the framework members that hand them
// out or take them (GlobalVar's cameras and roots, ContainerUtil's object forms, UIUtils).
// Each bound class has its own XxxBinding.cpp; queue() puts their steps in order, engine
// classes (bases first) before the members that use them.
#include <any>

namespace engine {
class Component;
}
namespace luabind {
class BindingRegistry;
class LuaState;
}  // namespace luabind

class EngineBindings {
public:
    static void queue(luabind::BindingRegistry& reg);
    /// A component as the object of its own bound class (a rectangle transform as a
    /// RectTransform, not as the Transform it also is); empty for null or an unbound kind.
    static std::any boundComponent(engine::Component* c);

    static void bindSceneObject(luabind::LuaState& st);
    static void bindTransform(luabind::LuaState& st);
    static void bindRectTransform(luabind::LuaState& st);
    static void bindCamera(luabind::LuaState& st);
    static void bindTexture(luabind::LuaState& st);
    static void bindMaterial(luabind::LuaState& st);
    static void bindGlobalVarScene(luabind::LuaState& st);
    static void bindContainerUtilScene(luabind::LuaState& st);
    static void bindUIUtils(luabind::LuaState& st);
    static void bindLuaUtilScene(luabind::LuaState& st);
};
