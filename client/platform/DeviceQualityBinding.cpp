/*
 * Exposes DeviceQuality to scripts as a singleton class. Most entries bind a member function
 * directly, so a property write runs the same setter, with its checks and side effects, as a call
 * from C++. The class is described on one binder, closed with end(), and then gets its statics
 * installed under the same name.
 */
#include <any>

#include "luabind/ClassBinder.h"
#include "platform/DeviceQuality.h"
#include "platform/PlatformBindings.h"
#include "script/ScriptStatics.h"

void DeviceQualityBinding::bind(luabind::LuaState& st) {
    using S = ScriptStatics;
    using M = DeviceQuality;
    // The asset limits its render scale to its range, so the infinities reach an end; NaN is refused.
    using Scale = luabind::Meaningful<float, luabind::NonFinite::Infinity>;
    // Shared by the method and the renderScale property, so both ways of setting the scale apply
    // the same rule for non-finite numbers.
    auto setRenderScale = [](M& m, Scale s) { m.setRenderScale(s); };
    luabind::ClassBinder<M> b(st, "DeviceQuality");
    // Here and in the getter below a function is handed over, not a pointer: Destroy frees the
    // instance, and a pointer captured now would dangle after that.
    b.singleton(&M::instance);
    S::getter(b, "instance", [] { return M::instance(); });
    // Writing qualityLevel goes through the setter that skips an unchanged level, while writing
    // bRenderShadows applies the switch even when it is the same. hasHightShadowsPro has no setter
    // because init works it out from the renderer data.
    b.constant("AUPTIMESLICE_DEFAULTVALUE", M::AUPTIMESLICE_DEFAULTVALUE)
        .method("init", &M::init)
        .method("setQualityLevel", &M::setQualityLevel)
        .method("setLightShadow", &M::setLightShadow)
        .method("changeSettingCallback", &M::changeSettingCallback)
        .method("setAsyncUploadTimeSlice", &M::setAsyncUploadTimeSlice)
        .method("resetDefaultAsyncUploadTimeSlice", &M::resetDefaultAsyncUploadTimeSlice)
        .method("setRenderScale", setRenderScale)
        .method("setKrpProperty", [](M& m, const std::string& name, const std::any& v) { m.setKrpProperty(name, v); })
        .property("qualityLevel", &M::qualityLevel, &M::setQualityLevel)
        .property("bRenderShadows", &M::bRenderShadows, &M::setLightShadow)
        .property("bRenderHightShadows", &M::bRenderHightShadows, &M::setBRenderHightShadows)
        .property("hasHightShadowsPro", &M::hasHightShadowsPro)
        .property("bEnablePostProcessing", &M::bEnablePostProcessing, &M::setBEnablePostProcessing)
        .property("particlesMaxNum", &M::particlesMaxNum, &M::setParticlesMaxNum)
        .property("curVolumeProfileStr", &M::curVolumeProfileStr, &M::setCurVolumeProfileStr)
        .property("skinWeights", &M::skinWeights, &M::setSkinWeights)
        .property("renderScale", &M::renderScale, setRenderScale)
        .property("msaaSampleCount", &M::msaaSampleCount, &M::setMsaaSampleCount)
        .property("supportsSoftShadows", &M::supportsSoftShadows, &M::setSupportsSoftShadows)
        .property("supportsMainLightShadows", &M::supportsMainLightShadows, &M::setSupportsMainLightShadows)
        .property("mainLightShadowmapResolution", &M::mainLightShadowmapResolution,
                  &M::setMainLightShadowmapResolution)
        .property("supportsAdditionalLightShadows", &M::supportsAdditionalLightShadows,
                  &M::setSupportsAdditionalLightShadows)
        .property("additionalLightsShadowmapResolution", &M::additionalLightsShadowmapResolution,
                  &M::setAdditionalLightsShadowmapResolution)
        .property("supportsCameraDepthTexture", &M::supportsCameraDepthTexture, &M::setSupportsCameraDepthTexture)
        .property("supportsCameraOpaqueTexture", &M::supportsCameraOpaqueTexture,
                  &M::setSupportsCameraOpaqueTexture)
        .property("supportsHDR", &M::supportsHDR, &M::setSupportsHDR)
        .property("shadowDepthBias", &M::shadowDepthBias, &M::setShadowDepthBias);
    b.end();
    // The name must stay equal to the one given to the binder above, so renaming the class means
    // changing both.
    S::install(st, "DeviceQuality");
}
