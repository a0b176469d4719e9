/*
 * Exposes the scene resource view to scripts through getter-backed properties, using a function
 * that is queued with the registry and run later with a script state. Reading a property calls the
 * view's getter, so the first read of a path may also read the root column it is built on.
 */
#include "script/views/SceneResConfigDataBinding.h"

#include "luabind/BindingRegistry.h"
#include "luabind/ClassBinder.h"
#include "script/views/SceneResConfigData.h"

namespace {
using R = SceneResConfigData;

// Only member getters are registered, not the overloaded static lookup. Reading skyBoxShowType can
// fill up to four other fields of the view, since it calls their getters.
void bind(luabind::LuaState& st) {
    luabind::ClassBinder<R>(st, "SceneResConfigData")
        .property("id", &R::id)
        .property("keepTime", &R::keepTime)
        .property("sceneType", &R::sceneType)
        .property("sceneLayer", &R::sceneLayer)
        .property("resRoot", &R::resRoot)
        .property("srcName", &R::srcName)
        .property("sceneModel", &R::sceneModel)
        .property("mptSrc", &R::mptSrc)
        .property("volumeProfile", &R::volumeProfile)
        .property("daytimeSkyBoxSrc", &R::daytimeSkyBoxSrc)
        .property("daytimeSkyBoxModelName", &R::daytimeSkyBoxModelName)
        .property("nightSkyBoxSrc", &R::nightSkyBoxSrc)
        .property("nightSkyBoxModelName", &R::nightSkyBoxModelName)
        .property("skyBoxShowType", &R::skyBoxShowType)
        .property("daytimeLightMapSrc", &R::daytimeLightMapSrc)
        .property("nightLightMapSrc", &R::nightLightMapSrc)
        .property("lightMapShowType", &R::lightMapShowType)
        .property("bNeedSceneRot", &R::bNeedSceneRot)
        .property("sceneYRot", &R::sceneYRot)
        .property("bCastShadow", &R::bCastShadow)
        .property("bShowHightShadow", &R::bShowHightShadow)
        .property("sceneEffects", &R::sceneEffects)
        .property("sceneImgEffs", &R::sceneImgEffs)
        .property("sceneImgUrl", &R::sceneImgUrl)
        .property("sceneImgRot", &R::sceneImgRot)
        .property("sceneImgScale", &R::sceneImgScale)
        .property("sceneImgPos", &R::sceneImgPos)
        .end();
}
}  // namespace

// Keep this name equal to the one bind gives the class binder.
void SceneResConfigDataBinding::queue(luabind::BindingRegistry& reg) { reg.enqueue({"SceneResConfigData", {}, bind}); }
