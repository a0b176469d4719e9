/*
 * Queues the binding steps of the engine classes and picks, for a component known only by its base
 * pointer, the bound class under which scripts get it.
 */
#include "script/engine/EngineBindings.h"

#include "engine/Camera.h"
#include "engine/RectTransform.h"
#include "luabind/BindingRegistry.h"

std::any EngineBindings::boundComponent(engine::Component* c) {
    // The null test must come first, since the second test calls through the pointer. A destroyed
    // component is treated like a missing one.
    if (!c || c->isDestroyed()) return {};
    auto self = c->shared_from_this();
    // RectTransform is tested before Transform because it derives from it: in the other order each
    // rectangle transform would match Transform and lose its anchors and size for scripts.
    if (auto rt = std::dynamic_pointer_cast<engine::RectTransform>(self)) return rt;
    if (auto t = std::dynamic_pointer_cast<engine::Transform>(self)) return t;
    if (auto cam = std::dynamic_pointer_cast<engine::Camera>(self)) return cam;
    return {};
}

void EngineBindings::queue(luabind::BindingRegistry& reg) {
    reg.enqueue({"Texture", {}, bindTexture});
    reg.enqueue({"Material", {}, bindMaterial});
    reg.enqueue({"SceneObject", {}, bindSceneObject});
    reg.enqueue({"Transform", {}, bindTransform});
    reg.enqueue({"RectTransform", {}, bindRectTransform});
    reg.enqueue({"Camera", {}, bindCamera});
    reg.enqueue({"GlobalVar scene members", {}, bindGlobalVarScene});
    reg.enqueue({"ContainerUtil object forms", {}, bindContainerUtilScene});
    reg.enqueue({"UIUtils", {}, bindUIUtils});
    reg.enqueue({"LuaUtil object forms", {}, bindLuaUtilScene});
}
