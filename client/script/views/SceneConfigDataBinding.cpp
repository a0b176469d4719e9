/*
 * Exposes the scene row view to scripts as a class of getter-backed properties. The queue function
 * hands the registry a class name and a function pointer, and the binder chain runs when that
 * function is called with a script state. Every property is tied to a member function, not to a
 * field, so a script read goes through the same getter that C++ callers use, including its
 * read-and-keep step and its fallbacks. The view's static lookup and cache map are not registered
 * here, so this step gives scripts no way to fetch a view by id.
 */
#include "script/views/SceneConfigDataBinding.h"

#include "luabind/BindingRegistry.h"
#include "luabind/ClassBinder.h"
#include "script/views/SceneConfigData.h"
#include "script/views/SceneResConfigData.h"

namespace {
using S = SceneConfigData;

// The anonymous namespace gives this function internal linkage, so another binding source can also
// define a bind with the same signature without a clash at link time. It is reached only through
// the pointer passed in queue.
void bind(luabind::LuaState& st) {
    // The quoted names are what scripts use, so renaming a C++ getter needs only the pointer
    // changed, while changing a string breaks scripts that read it. Derived and raw forms are
    // registered side by side where they differ: canDrag yields a bool, canDragVal the number from
    // the column. The resConfig getter returns a shared pointer to a type that the view's header
    // only forward-declares, which is why its full header is included above.
    luabind::ClassBinder<S>(st, "SceneConfigData")
        .property("sceneId", &S::sceneId)
        .property("name", &S::name)
        .property("sceneResId", &S::sceneResId)
        .property("resConfig", &S::resConfig)
        .property("isUIScene", &S::isUIScene)
        .property("isHexagonMap", &S::isHexagonMap)
        .property("keepTime", &S::keepTime)
        .property("music", &S::music)
        .property("minLv", &S::minLv)
        .property("maxLv", &S::maxLv)
        .property("wanderStartPoint", &S::wanderStartPoint)
        .property("isWanderCam", &S::isWanderCam)
        .property("wanderType", &S::wanderType)
        .property("isWanderScene", &S::isWanderScene)
        .property("fightFormationType", &S::fightFormationType)
        .property("roleRenderQueue", &S::roleRenderQueue)
        .property("canDrag", &S::canDrag)
        .property("canDragVal", &S::canDragVal)
        .property("dragCenterPos", &S::dragCenterPos)
        .property("defaultLookPos", &S::defaultLookPos)
        .property("dragRange", &S::dragRange)
        .property("dragRate", &S::dragRate)
        .property("nearClipPlane", &S::nearClipPlane)
        .property("farClipPlane", &S::farClipPlane)
        .property("camType", &S::camType)
        .property("uiCamPos", &S::uiCamPos)
        .property("uiCamRot", &S::uiCamRot)
        .property("fightStageCenter", &S::fightStageCenter)
        .property("campStageCenter", &S::campStageCenter)
        .property("fightAttackCenter", &S::fightAttackCenter)
        .property("fightDefendCenter", &S::fightDefendCenter)
        .property("isPrespectiveCam", &S::isPrespectiveCam)
        .property("canRollCamera", &S::canRollCamera)
        .property("orthographicSize", &S::orthographicSize)
        .property("minOrthographicSize", &S::minOrthographicSize)
        .property("maxOrthographicSize", &S::maxOrthographicSize)
        .property("perFieldOfView", &S::perFieldOfView)
        .property("perDistance", &S::perDistance)
        .property("perMinDis", &S::perMinDis)
        .property("perMaxDis", &S::perMaxDis)
        .property("camDragOffsetAngle", &S::camDragOffsetAngle)
        .property("panAngle", &S::panAngle)
        .property("panMinAngle", &S::panMinAngle)
        .property("panMaxAngle", &S::panMaxAngle)
        .property("titleAngle", &S::titleAngle)
        .property("titleMinAngle", &S::titleMinAngle)
        .property("titleMaxAngle", &S::titleMaxAngle)
        .property("closeWinType", &S::closeWinType)
        .property("unCloseWins", &S::unCloseWins)
        .property("bAutoDispose", &S::bAutoDispose)
        .property("camOffsetVec", &S::camOffsetVec)
        .property("mapRadius", &S::mapRadius)
        .property("cellSize", &S::cellSize)
        .property("mainCamCullingMask", &S::mainCamCullingMask)
        .property("bOpaqueTexture", &S::bOpaqueTexture)
        .property("bDepthTexture", &S::bDepthTexture)
        .property("bAllowHDR", &S::bAllowHDR)
        .property("isImmortal", &S::isImmortal)
        .end();
}
}  // namespace

// The name given here matches the one passed to the binder in bind, so keep the two strings equal
// when either changes.
void SceneConfigDataBinding::queue(luabind::BindingRegistry& reg) { reg.enqueue({"SceneConfigData", {}, bind}); }
