#pragma once
// The graphics quality switches and where they are applied: the engine's quality level,
// shadows (normal and high-quality), post-processing, the pipeline asset's settings, mip
// streaming, the asynchronous upload time slice and the particle limit of played effects.
//
// "The asset" is the engine's current render-pipeline asset when it is of the client's
// pipeline kind; without it the asset getters give their fallbacks and the setters only
// keep their fields.
#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class CameraRenderData;
class RenderPipelineAsset;
}  // namespace engine

class DeviceQuality {
public:
    static constexpr int32_t AUPTIMESLICE_DEFAULTVALUE = 4;
    /// The pipeline kind the client's assets configure.
    static constexpr const char* PIPELINE = "universal";

    static DeviceQuality* instance();
    /// The same instance (older callers).
    static DeviceQuality* getInstance() { return instance(); }
    /// Forgets the instance; the next use makes a fresh one.
    static void Destroy();
    void dispose() {}

    /// Level 2, the asset's depth texture, and whether the renderer data offers
    /// "highQualityShadow".
    void init();
    void setQualityLevel(int32_t val);
    /// Stores and applies the shadow switch everywhere, also when unchanged.
    void setLightShadow(bool val);
    /// Mip streaming off over all cameras, unused mips dropped, upload buffer and time slice.
    void changeSettingCallback();
    void setAsyncUploadTimeSlice(int32_t val);
    void resetDefaultAsyncUploadTimeSlice();
    void setRenderScale(float scaleRad);
    /// Sets the asset's private serialized field `paramName`; a missing field does nothing.
    void setKrpProperty(const std::string& paramName, const std::any& val);

    // ---- Switches without the asset -------------------------------------------------------------
    int32_t qualityLevel() const { return _qualityLevel; }
    bool bRenderShadows() const { return _bRenderShadows; }
    bool bRenderHightShadows() const { return _bRenderHightShadows; }
    void setBRenderHightShadows(bool v);
    bool hasHightShadowsPro() const { return _hasHightShadowsPro; }
    bool bEnablePostProcessing() const { return _bEnablePostProcessing; }
    void setBEnablePostProcessing(bool v);
    int32_t particlesMaxNum() const { return _particlesMaxNum; }
    void setParticlesMaxNum(int32_t v) { _particlesMaxNum = v; }
    const std::optional<std::string>& curVolumeProfileStr() const { return _curVolumeProfileStr; }
    void setCurVolumeProfileStr(std::optional<std::string> v) { _curVolumeProfileStr = std::move(v); }
    int32_t curAUPTimeSlice() const { return _curAUPTimeSlice; }
    int32_t skinWeights() const;
    /// Only 1, 2, 4 and 255 reach the engine.
    void setSkinWeights(int32_t v);
    /// The main camera's pipeline data, looked up again once the cached one is gone.
    std::shared_ptr<engine::CameraRenderData> mainCameraData();

    // ---- Settings of the asset ------------------------------------------------------------------
    float renderScale() const;
    int32_t msaaSampleCount() const;
    /// Keeps the value; only 1, 2, 4 and 8 are written into the asset.
    void setMsaaSampleCount(int32_t v);
    bool supportsSoftShadows() const;
    void setSupportsSoftShadows(bool v);
    bool supportsMainLightShadows() const;
    void setSupportsMainLightShadows(bool v);
    int32_t mainLightShadowmapResolution() const;
    void setMainLightShadowmapResolution(int32_t v);
    bool supportsAdditionalLightShadows() const;
    void setSupportsAdditionalLightShadows(bool v);
    int32_t additionalLightsShadowmapResolution() const;
    void setAdditionalLightsShadowmapResolution(int32_t v);
    bool supportsCameraDepthTexture() const;
    void setSupportsCameraDepthTexture(bool v);
    bool supportsCameraOpaqueTexture() const;
    void setSupportsCameraOpaqueTexture(bool v);
    bool supportsHDR() const;
    void setSupportsHDR(bool v);
    float shadowDepthBias() const;
    void setShadowDepthBias(float v);

    /// The client's current pipeline asset, or null.
    static std::shared_ptr<engine::RenderPipelineAsset> asset();

private:
    std::optional<std::string> _curVolumeProfileStr;
    int32_t _curAUPTimeSlice = AUPTIMESLICE_DEFAULTVALUE;
    bool _bEnablePostProcessing = true;
    bool _bRenderShadows = true;
    bool _bRenderHightShadows = false;
    bool _hasHightShadowsPro = false;
    int32_t _particlesMaxNum = 10;
    int32_t _qualityLevel = -1;
    int32_t _msaaSampleCount = -1;
    bool _supportsCameraDepthTexture = false;
    bool _supportsCameraOpaqueTexture = true;
    bool _supportsHDR = false;
    float _shadowDepthBias = 1.0f;
    std::weak_ptr<engine::CameraRenderData> mainCameraData_;
};
