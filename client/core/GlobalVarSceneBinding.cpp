// GlobalVar's members that hand out or take engine objects: the cameras and roots, the map
// touch window's content object and rectangle, the camera view handle, the login music, the
// server clock and the camera stack.
#include "core/GlobalVar.h"
#include "engine/Camera.h"
#include "engine/RectTransform.h"
#include "luabind/ModuleBinder.h"
#include "media/AudioItem.h"
#include "scene/camera/CameraViewHandle.h"
#include "script/ScriptStatics.h"
#include "script/engine/EngineBindings.h"

namespace {
using CameraPtr = std::shared_ptr<engine::Camera>;
using S = ScriptStatics;
}  // namespace

void EngineBindings::bindGlobalVarScene(luabind::LuaState& st) {
    {
        luabind::ModuleBinder m(st, "GlobalVar");
        m.function(S::getterName("mainCamera"), [] { return GlobalVar::mainCamera(); });
        m.function(S::getterName("uiCamera"), [] { return GlobalVar::uiCamera(); });
        m.function(S::getterName("uiSceneCam"), [] { return GlobalVar::uiSceneCam(); });
        m.function(S::getterName("viewCamera"), [] { return GlobalVar::viewCamera(); });
        m.function(S::getterName("uiSceneRoot"), [] { return GlobalVar::uiSceneRoot(); });
        m.function(S::getterName("uiSceneContainer"), [] { return GlobalVar::uiSceneContainer(); });
        m.function(S::getterName("extraRoot"), [] { return GlobalVar::extraRoot(); });
        m.function(S::getterName("extraRoot2"), [] { return GlobalVar::extraRoot2(); });
        m.function(S::getterName("uiHeadContainer"), [] { return GlobalVar::v().uiHeadContainer; });
        m.function(S::setterName("uiHeadContainer"),
                   [](std::shared_ptr<engine::SceneObject> o) { GlobalVar::v().uiHeadContainer = std::move(o); });
        m.function(S::getterName("uiHeadRectTransform"), [] { return GlobalVar::v().uiHeadRectTransform; });
        m.function(S::setterName("uiHeadRectTransform"),
                   [](std::shared_ptr<engine::RectTransform> r) { GlobalVar::v().uiHeadRectTransform = std::move(r); });
        m.function(S::getterName("cameraViewHandle"), [] { return GlobalVar::v().cameraViewHandle; });
        m.function(S::setterName("cameraViewHandle"),
                   [](std::shared_ptr<CameraViewHandle> h) { GlobalVar::v().cameraViewHandle = std::move(h); });
        m.function(S::getterName("loginAudio"), [] { return GlobalVar::v().loginAudio; });
        m.function(S::setterName("loginAudio"),
                   [](std::shared_ptr<AudioItem> a) { GlobalVar::v().loginAudio = std::move(a); });
        m.function(S::getterName("cur_tick"), [] { return GlobalVar::cur_tick(); });
        m.function(S::setterName("cur_tick"), [](int64_t seconds) { GlobalVar::set_cur_tick(seconds); });

        // Camera forms, then the forms naming the camera's object.
        m.function("updateCameraStack", [](CameraPtr cam, bool bAdd) { GlobalVar::updateCameraStack(cam, bAdd); });
        m.function("updateCameraStack",
                   [](CameraPtr cam, bool bAdd, int32_t idx) { GlobalVar::updateCameraStack(cam, bAdd, idx); });
        m.function("updateCameraStack",
                   [](const std::string& name, bool bAdd) { GlobalVar::updateCameraStack(name, bAdd); });
        m.function("updateCameraStack", [](const std::string& name, bool bAdd, int32_t idx) {
            GlobalVar::updateCameraStack(name, bAdd, idx);
        });
        m.function("updateCameraStack", [](const std::string& name, bool bAdd, int32_t idx, bool bSaveFind) {
            GlobalVar::updateCameraStack(name, bAdd, idx, bSaveFind);
        });
        m.function("addCamToStack", [](CameraPtr cam) { GlobalVar::addCamToStack(cam); });
        m.function("addCamToStack", [](CameraPtr cam, int32_t idx) { GlobalVar::addCamToStack(cam, idx); });
        m.function("addCamToStack",
                   [](CameraPtr cam, int32_t idx, int32_t r) { GlobalVar::addCamToStack(cam, idx, r); });
        m.function("addCamToStack", [](const std::string& name) { GlobalVar::addCamToStack(name); });
        m.function("addCamToStack", [](const std::string& name, int32_t idx) { GlobalVar::addCamToStack(name, idx); });
        m.function("addCamToStack",
                   [](const std::string& name, int32_t idx, int32_t r) { GlobalVar::addCamToStack(name, idx, r); });
        m.function("addCamToStack", [](const std::string& name, int32_t idx, int32_t r, bool bSaveFind) {
            GlobalVar::addCamToStack(name, idx, r, bSaveFind);
        });
    }
    S::install(st, "GlobalVar");
}
