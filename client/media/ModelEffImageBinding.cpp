// The model view image and the group model image for the scripts.
#include "engine/Vector.h"
#include "luabind/ClassBinder.h"
#include "media/MediaBindings.h"
#include "media/ModelEffImage.h"

// Registers two script classes on the given Lua state, one builder chain after the other. The
// entries are mostly small lambdas that forward to the C++ object, so the names, argument counts
// and argument types written here are what a script can call. Changing a string or a parameter
// list changes the script interface even when the C++ method stays as it is.
void ModelEffImageBinding::bind(luabind::LuaState& st) {
    using T = ModelEffImage;
    using S = const std::string&;
    using Ref = std::shared_ptr<luabind::LuaRef>;
    // A script constructs the object with its parent, and UIComponent::make creates it. setAction,
    // setActionName, showLight and removeHangerEff are each registered twice under one name with
    // different argument counts, so a script picks the form by how many arguments it passes. The
    // Lua callbacks take a table and a function, and the remove calls take the same pair again.
    // The attack callback is added as addLuaAniAttackedFun but removed as removeLuaAniAttackFun,
    // and scripts depend on both spellings. modelEffId has a getter and no setter, while canRot
    // and resetBgSize can be read and written.
    luabind::ClassBinder<T, SimpleComponent>(st, "ModelEffImage")
        .constructorFunction([](engine::SceneObject* parent) { return UIComponent::make<T>(parent); })
        .method("setModelEffId", [](T& t, S id) { t.setModelEffId(id); })
        .method("setUrl", [](T& t, S url, S modelName) { t.setUrl(url, modelName); })
        .method("clearModelEff", [](T& t, bool removeNow) { t.clearModelEff(removeNow); })
        .method("setAction", [](T& t, int32_t act) { t.setAction(act); })
        .method("setAction", [](T& t, int32_t act, int32_t endAct) { t.setAction(act, endAct); })
        .method("setActionName", [](T& t, S name) { t.setActionName(name); })
        .method("setActionName", [](T& t, S name, S endName) { t.setActionName(name, endName); })
        .method("setUVRect", [](T& t, const engine::Vector4& v) { t.setUVRect(v); })
        .method("setShader", [](T& t, S name) { t.setShader(name); })
        .method("setModelEffEnable", [](T& t, bool on) { t.setModelEffEnable(on); })
        .method("setModelEffDir", [](T& t, float dir) { t.setModelEffDir(dir); })
        .method("setCamColor", [](T& t, S text) { t.setCamColor(text); })
        .method("setRTSize", [](T& t, float w, float h) { t.setRTSize(w, h); })
        .method("setCamPos", [](T& t, float x, float y, float z) { t.setCamPos(x, y, z); })
        .method("setCamRot", [](T& t, float x, float y, float z) { t.setCamRot(x, y, z); })
        .method("setCamField",
                [](T& t, float fv, float n, float f, bool ortho) { t.setCamField(fv, n, f, ortho); })
        .method("showLight", [](T& t) { t.showLight(); })
        .method("showLight", [](T& t, float intensity) { t.showLight(intensity); })
        .method("hideLight", [](T& t) { t.hideLight(); })
        .method("addHangerEff", [](T& t, S name) { t.addHangerEff(name); })
        .method("removeHangerEff", [](T& t) { t.removeHangerEff(); })
        .method("removeHangerEff", [](T& t, S name) { t.removeHangerEff(name); })
        .method("addLuaLoadCompleteFun", [](T& t, Ref tab, Ref f) { t.addLuaLoadCompleteFun(tab, f); })
        .method("addLuaAniCompleteFun", [](T& t, Ref tab, Ref f) { t.addLuaAniCompleteFun(tab, f); })
        .method("addLuaAniAttackedFun", [](T& t, Ref tab, Ref f) { t.addLuaAniAttackedFun(tab, f); })
        .method("removeLuaLoadCompleteFun", [](T& t, Ref tab, Ref f) { t.removeLuaLoadCompleteFun(tab, f); })
        .method("removeLuaAniCompleteFun", [](T& t, Ref tab, Ref f) { t.removeLuaAniCompleteFun(tab, f); })
        .method("removeLuaAniAttackFun", [](T& t, Ref tab, Ref f) { t.removeLuaAniAttackFun(tab, f); })
        .property("modelEffId", [](const T& t) { return t.modelEffId(); })
        .property(
            "canRot", [](const T& t) { return t.canRot(); }, [](T& t, bool v) { t.setCanRot(v); })
        .property(
            "resetBgSize", [](const T& t) { return t.resetBgSize(); }, [](T& t, bool v) { t.setResetBgSize(v); })
        .property("isShareEffCam", &T::isShareEffCam)
        .end();
    using G = UIModeEffGroupImage;
    // The group image offers scripts a smaller set: its root, the camera field and the shader.
    // root() gives a plain pointer, so the getter turns it into a shared one with
    // shared_from_this, which lets the script share ownership with the existing owners. A group
    // without a root yields null.
    luabind::ClassBinder<G, SimpleComponent>(st, "UIModeEffGroupImage")
        .constructorFunction([](engine::SceneObject* parent) { return UIComponent::make<G>(parent); })
        .property("root", [](const G& g) { return g.root() ? g.root()->shared_from_this() : nullptr; })
        .method("setCamField",
                [](G& g, float fv, float n, float f, bool ortho) { g.setCamField(fv, n, f, ortho); })
        .method("setShader", [](G& g, S name) { g.setShader(name); })
        .end();
}
