// The scene model component for the scripts.
#include "engine/SceneObject.h"
#include "luabind/ClassBinder.h"
#include "media/MediaBindings.h"
#include "media/ModelEffComponent.h"

// Registers the scene model component with the script state, so that scripts can create it and
// drive it. Each entry is a small lambda that passes its arguments straight to the component and
// adds no checks of its own, so the component's methods decide what happens on bad or early calls.
// Both constructors hand out a shared_ptr, which the component needs because it derives from
// enable_shared_from_this. Several settings can be reached two ways that end in the same setter:
// writing direction runs setRot, and writing bEnable runs setEnable.
void ModelEffComponentBinding::bind(luabind::LuaState& st) {
    using T = ModelEffComponent;
    using S = const std::string&;
    using Ref = std::shared_ptr<luabind::LuaRef>;
    // Entries that share a name differ in their argument count: setUrl takes 2, 3 or 4, setFullUrl
    // 2 or 4, setAction 1 or 3, setGrayShader 1 or 2, and the constructors 2 or 1. Keep the counts
    // distinct when adding one. isEmpty and url have a getter only, so scripts cannot assign them,
    // and the url lambda returns a copy of the string, not a reference into the request being
    // replaced.
    luabind::ClassBinder<T>(st, "ModelEffComponent")
        .constructorFunction([](int32_t sceneId, int64_t fightId) { return std::make_shared<T>(sceneId, fightId); })
        .constructorFunction([](engine::SceneObject* parent) { return std::make_shared<T>(parent); })
        .method("setSceneInfo", [](T& t, int32_t sceneId, int64_t fightId) { t.setSceneInfo(sceneId, fightId); })
        .method("resetParent", [](T& t) { t.resetParent(); })
        .method("setLuaCallBack", [](T& t, Ref tab, Ref loaded, Ref ani) { t.setLuaCallBack(tab, loaded, ani); })
        .method("setModelInfo", [](T& t, S model, S cam) { t.setModelInfo(model, cam); })
        .method("setUrl", [](T& t, S url, S avater) { t.setUrl(url, avater); })
        .method("setUrl", [](T& t, S url, S avater, S model) { t.setUrl(url, avater, model); })
        .method("setUrl", [](T& t, S url, S avater, S model, S cam) { t.setUrl(url, avater, model, cam); })
        .method("setFullUrl", [](T& t, S url, S avater) { t.setFullUrl(url, avater); })
        .method("setFullUrl", [](T& t, S url, S avater, S model, S cam) { t.setFullUrl(url, avater, model, cam); })
        .method("setRot", [](T& t, float angle) { t.setRot(angle); })
        .property(
            "direction", [](const T& t) { return t.direction(); }, [](T& t, float a) { t.setRot(a); })
        .method("setRootRot", [](T& t, float x, float y, float z) { t.setRootRot(x, y, z); })
        .method("setLocation", [](T& t, float x, float y, float z) { t.setLocation(x, y, z); })
        .method("setScale", [](T& t, float v) { t.setScale(v); })
        .method("setEnable", [](T& t, bool on) { t.setEnable(on); })
        .property(
            "bEnable", [](const T& t) { return t.bEnable(); }, [](T& t, bool on) { t.setEnable(on); })
        .property(
            "layer", [](const T& t) { return t.layer(); }, [](T& t, int32_t l) { t.setLayer(l); })
        .property(
            "bPlanarShadow", [](const T& t) { return t.bPlanarShadow(); },
            [](T& t, bool on) { t.setPlanarShadow(on); })
        .property("isEmpty", [](const T& t) { return t.isEmpty(); })
        .property("url", [](const T& t) { return t.url(); })
        .method("setGray", [](T& t, bool on) { t.setGray(on); })
        .method("setGrayShader", [](T& t, S name) { t.setGrayShader(name); })
        .method("setGrayShader", [](T& t, S name, bool partical) { t.setGrayShader(name, partical); })
        .method("setAction", [](T& t, int32_t v) { t.setAction(v); })
        .method("setAction", [](T& t, int32_t v, S name, float time) { t.setAction(v, name, time); })
        .method("setActionName", [](T& t, S name) { t.setActionName(name); })
        .method("clearLoad", [](T& t) { t.clearLoad(); })
        .method("addHangerEff", [](T& t, S name) { t.addHangerEff(name); })
        .method("removeSingleHangerEff", [](T& t, S name) { t.removeSingleHangerEff(name); })
        .method("cleanHangerEff", [](T& t) { t.cleanHangerEff(); })
        .method("dispose", [](T& t) { t.dispose(); })
        .end();
}
