/*
 * Keeps the graphics switches in one lazily made instance and pushes each change to the places
 * that use it: the engine's quality settings, the pipeline asset, the cameras' render data and the
 * model cameras. Asset settings go through asset(), which looks the asset up on each call, so a
 * write lands on whichever asset is current then. Some setters also keep the value in a field,
 * which the getter falls back to when there is no asset. A change of quality level reapplies the
 * shadow switch, but not the other kept fields.
 */
#include "platform/DeviceQuality.h"

#include <cstdint>
#include <memory>

#include "actors/ThingUtil.h"
#include "core/GlobalVar.h"
#include "core/LogManager.h"
#include "engine/Camera.h"
#include "engine/Debug.h"
#include "engine/QualitySettings.h"
#include "engine/RenderPipeline.h"
#include "engine/SafeMath.h"
#include "engine/SceneObject.h"
#include "engine/Singletons.h"
#include "engine/SystemInfo.h"
#include "engine/Volume.h"
#include "scene/ModelCameraManager.h"

using engine::QualitySettings;

namespace {
struct QualityState {
    std::unique_ptr<DeviceQuality> instance;
};
QualityState& st() { return engine::Singletons::get<QualityState>(); }

// Gives null for a missing camera or one without a scene object, so callers can pass the global
// cameras unchecked and test only the result.
std::shared_ptr<engine::CameraRenderData> dataOf(const std::shared_ptr<engine::Camera>& cam) {
    if (!cam || !cam->sceneObject()) return nullptr;
    return cam->sceneObject()->getComponent<engine::CameraRenderData>();
}
// One overload per type that setKrpProperty stores, so its visitor can format whichever is held.
// The bool overload logs "true" where std::to_string would give "1".
std::string textOf(bool b) { return b ? "true" : "false"; }
std::string textOf(int i) { return std::to_string(i); }
std::string textOf(float f) { return std::to_string(f); }
std::string textOf(const std::string& s) { return s; }
}  // namespace

// The holder owns the object and the raw pointer dangles after Destroy, so fetch it again instead
// of keeping it.
DeviceQuality* DeviceQuality::instance() {
    auto& s = st();
    if (!s.instance) s.instance = std::make_unique<DeviceQuality>();
    return s.instance.get();
}

void DeviceQuality::Destroy() { st().instance.reset(); }

// The quality settings' pipeline wins and the graphics settings' one is asked only when that is
// null. A quality pipeline of another kind therefore gives null, without trying the second source.
std::shared_ptr<engine::RenderPipelineAsset> DeviceQuality::asset() {
    auto a = QualitySettings::renderPipeline();
    if (!a) a = engine::GraphicsSettings::renderPipelineAsset();
    return a && a->pipeline() == PIPELINE ? a : nullptr;
}

std::shared_ptr<engine::CameraRenderData> DeviceQuality::mainCameraData() {
    auto data = mainCameraData_.lock();
    // The weak pointer can still lock while someone else holds a component that the engine has
    // already destroyed, hence the second test. With no main camera the cache becomes null and the
    // next call looks again.
    if (!data || data->isDestroyed()) {
        data = dataOf(GlobalVar::mainCamera());
        mainCameraData_ = data;
    }
    return data;
}

void DeviceQuality::init() {
    // A fresh instance holds level -1, so this passes the equality check and also applies the
    // shadow switch. It comes before asset() so that the lines below work on the asset that is
    // current under level 2.
    setQualityLevel(2);
    if (auto a = asset()) {
        a->supportsCameraDepthTexture = true;
        auto data = a->scriptableRendererData;
        // setBRenderHightShadows stops at this flag, so until it is set here that switch is only
        // stored.
        if (data && data->isForward()) _hasHightShadowsPro = data->hasProperty("highQualityShadow");
    }
}

void DeviceQuality::setQualityLevel(int32_t val) {
    if (val == _qualityLevel) return;
    LogManager::Log("setQualityLevel: " + std::to_string(val));
    _qualityLevel = val;
    QualitySettings::setQualityLevel(val);
    // The new level may bring another asset with its own shadow flags, so the stored switch is
    // written again.
    setLightShadow(_bRenderShadows);
}

void DeviceQuality::setLightShadow(bool val) {
    // There is no equality check, because setQualityLevel relies on a repeat call with the same
    // value being applied. The field is stored first, so anything reading bRenderShadows() during
    // the calls below sees the new value.
    _bRenderShadows = val;
    ModelCameraManager::getInstance()->setRenderShadow(val);
    if (auto data = mainCameraData()) data->renderShadows = val;
    ThingUtil::checkThingShadowState();
    if (auto a = asset()) {
        a->supportsMainLightShadows = val;
        a->supportsAdditionalLightShadows = val;
    }
}

void DeviceQuality::setBRenderHightShadows(bool v) {
    _bRenderHightShadows = v;
    if (!_hasHightShadowsPro) return;
    auto a = asset();
    auto data = a ? a->scriptableRendererData : nullptr;
    // The property is tested again because the current asset may differ from the one init looked
    // at.
    if (data && data->isForward() && data->hasProperty("highQualityShadow")) data->highQualityShadow = v;
}

void DeviceQuality::setBEnablePostProcessing(bool v) {
    // The field starts as true, so a first call with true touches nothing, while false goes out to
    // the model cameras, the volume and the three cameras.
    if (v == _bEnablePostProcessing) return;
    _bEnablePostProcessing = v;
    ModelCameraManager::getInstance()->setRenderPostProcessing(v);
    if (auto obj = engine::SceneObject::find("GlobalVolume"))
        if (auto volume = obj->getComponent<engine::Volume>()) volume->setEnabled(v);
    for (const auto& cam : {GlobalVar::mainCamera(), GlobalVar::uiCamera(), GlobalVar::uiSceneCam()})
        if (auto data = dataOf(cam)) data->renderPostProcessing = v;
}

void DeviceQuality::changeSettingCallback() {
    auto& mips = QualitySettings::streamingMipmaps();
    mips.active = false;
    mips.addAllCameras = true;
    mips.discardUnusedMips = true;
    mips.maxLevelReduction = 3;
    LogManager::Log("supportsMipStreaming", engine::SystemInfo::supportsMipStreaming());
    QualitySettings::setAsyncUploadBufferSize(32);
    // Passes the stored slice, not the default, so an earlier choice survives this callback: 4 on
    // a fresh instance, 8 after setAsyncUploadTimeSlice(8).
    QualitySettings::setAsyncUploadTimeSlice(_curAUPTimeSlice);
}

void DeviceQuality::setAsyncUploadTimeSlice(int32_t val) {
    _curAUPTimeSlice = val;
    QualitySettings::setAsyncUploadTimeSlice(val);
}

void DeviceQuality::resetDefaultAsyncUploadTimeSlice() { setAsyncUploadTimeSlice(AUPTIMESLICE_DEFAULTVALUE); }

void DeviceQuality::setRenderScale(float scaleRad) {
    // No field keeps the scale, so without an asset the value is dropped and renderScale() reports
    // 1.
    if (auto a = asset()) a->setRenderScale(scaleRad);
}

void DeviceQuality::setKrpProperty(const std::string& paramName, const std::any& val) {
    auto a = asset();
    // An unknown field name ends here without a log line; a value that cannot be used is logged
    // further down.
    if (paramName.empty() || !a || !a->hasPrivateField(paramName)) return;
    using FV = engine::RenderPipelineAsset::FieldValue;
    // Stays empty unless the value has a supported type and fits. any_cast matches the exact type
    // only, so each number type needs its own branch: an int64_t of 70000 becomes an int, while
    // 3000000000 leaves this empty.
    std::optional<FV> v;
    std::string shown = "nil";
    if (auto* b = std::any_cast<bool>(&val)) v = *b;
    // A number past the field types' range has no value here (reported as unsupported).
    else if (auto* i = std::any_cast<int64_t>(&val)) {
        if (*i >= INT32_MIN && *i <= INT32_MAX) v = static_cast<int>(*i);
    } else if (auto* i32 = std::any_cast<int32_t>(&val)) v = *i32;
    else if (auto* d = std::any_cast<double>(&val)) {
        if (engine::safe::finiteFloat(*d)) v = static_cast<float>(*d);
        else shown = std::to_string(*d);
    }
    else if (auto* f = std::any_cast<float>(&val)) v = *f;
    else if (auto* s = std::any_cast<std::string>(&val)) v = *s;
    // The text is made before the write, so the failure line can show the value that was tried.
    if (v) std::visit([&](const auto& x) { shown = textOf(x); }, *v);
    try {
        // Throwing sends an unsupported value down the same log path as a setPrivateField that
        // throws, and neither reaches the caller.
        if (!v) throw std::invalid_argument("unsupported value");
        a->setPrivateField(paramName, *v);
    } catch (const std::exception&) {
        LogManager::Log("setKrpProperty fail", paramName, shown);
    }
}

int32_t DeviceQuality::skinWeights() const { return QualitySettings::skinWeights(); }

void DeviceQuality::setSkinWeights(int32_t v) {
    // Other values are ignored silently. skinWeights() reads from the engine, so after a refused 3
    // it still gives the previous setting.
    if (v == 1 || v == 2 || v == 4 || v == 255) QualitySettings::setSkinWeights(v);
}

// ---- Settings of the asset ------------------------------------------------------------------------

float DeviceQuality::renderScale() const {
    auto a = asset();
    return a ? a->renderScale() : 1.0f;
}

int32_t DeviceQuality::msaaSampleCount() const {
    auto a = asset();
    return a ? a->msaaSampleCount : _msaaSampleCount;
}

void DeviceQuality::setMsaaSampleCount(int32_t v) {
    // The raw value is kept even when the asset refuses it. With an asset at 4, a call with 3 logs
    // the warning and the getter still gives 4; without an asset the getter gives 3. Negative
    // values, like the initial -1, stop before the asset and without a warning.
    _msaaSampleCount = v;
    if (v < 0) return;
    auto a = asset();
    if (!a) return;
    if (v == 1 || v == 2 || v == 4 || v == 8)
        a->msaaSampleCount = v;
    else
        engine::Debug::logWarning("msaaSampleCount " + std::to_string(v) + " is not 1, 2, 4 or 8; the asset keeps " +
                                  std::to_string(a->msaaSampleCount));
}

// For flags that have no field here: without an asset the getter gives false and the setter does
// nothing. The kept variant below stores the value first and falls back to it.
#define RPG_ASSET_FLAG(getter, setter, member)            \
    bool DeviceQuality::getter() const {                  \
        auto a = asset();                                 \
        return a && a->member;                            \
    }                                                     \
    void DeviceQuality::setter(bool v) {                  \
        if (auto a = asset()) a->member = v;              \
    }
// setLightShadow writes the same main and additional light members, so a later call to it, or a
// change of quality level, replaces what those two setters wrote.
RPG_ASSET_FLAG(supportsSoftShadows, setSupportsSoftShadows, supportsSoftShadows)
RPG_ASSET_FLAG(supportsMainLightShadows, setSupportsMainLightShadows, supportsMainLightShadows)
RPG_ASSET_FLAG(supportsAdditionalLightShadows, setSupportsAdditionalLightShadows, supportsAdditionalLightShadows)
#undef RPG_ASSET_FLAG

#define RPG_ASSET_KEPT_FLAG(getter, setter, member, field) \
    bool DeviceQuality::getter() const {                   \
        auto a = asset();                                  \
        return a ? a->member : field;                      \
    }                                                      \
    void DeviceQuality::setter(bool v) {                   \
        field = v;                                         \
        if (auto a = asset()) a->member = v;               \
    }
RPG_ASSET_KEPT_FLAG(supportsCameraDepthTexture, setSupportsCameraDepthTexture, supportsCameraDepthTexture,
                    _supportsCameraDepthTexture)
RPG_ASSET_KEPT_FLAG(supportsCameraOpaqueTexture, setSupportsCameraOpaqueTexture, supportsCameraOpaqueTexture,
                    _supportsCameraOpaqueTexture)
RPG_ASSET_KEPT_FLAG(supportsHDR, setSupportsHDR, supportsHDR, _supportsHDR)
#undef RPG_ASSET_KEPT_FLAG

int32_t DeviceQuality::mainLightShadowmapResolution() const {
    auto a = asset();
    // Zero stands for "no asset"; the setter keeps nothing to fall back on.
    return a ? a->mainLightShadowmapResolution() : 0;
}
void DeviceQuality::setMainLightShadowmapResolution(int32_t v) {
    if (auto a = asset()) a->setMainLightShadowmapResolution(v);
}
int32_t DeviceQuality::additionalLightsShadowmapResolution() const {
    auto a = asset();
    return a ? a->additionalLightsShadowmapResolution() : 0;
}
void DeviceQuality::setAdditionalLightsShadowmapResolution(int32_t v) {
    if (auto a = asset()) a->setAdditionalLightsShadowmapResolution(v);
}

float DeviceQuality::shadowDepthBias() const {
    auto a = asset();
    return a ? a->shadowDepthBias() : _shadowDepthBias;
}
void DeviceQuality::setShadowDepthBias(float v) {
    // Kept first, so the getter can return the last requested bias while there is no asset.
    _shadowDepthBias = v;
    if (auto a = asset()) a->setShadowDepthBias(v);
}

