#pragma once
// Stands for the render pipeline's settings asset: which pipeline it configures and its
// named switches and numbers.
#include <map>
#include <memory>
#include <string>
#include <variant>

#include "Asset.h"
#include "RendererData.h"

namespace engine {

class RenderPipelineAsset : public Asset {
    ENGINE_ASSET(RenderPipelineAsset)
public:
    explicit RenderPipelineAsset(std::string pipeline = "universal") : pipeline_(std::move(pipeline)) {}
    /// Which pipeline this asset configures ("universal" is the client's).
    const std::string& pipeline() const { return pipeline_; }

    void declareSetting(const std::string& name, bool value) { settings_[name] = value; }
    /// Sets a named switch; false when the asset has no switch of that name.
    bool setSetting(const std::string& name, bool value);
    bool hasSetting(const std::string& name) const { return settings_.count(name) > 0; }
    bool setting(const std::string& name) const;

    void declareNumber(const std::string& name, double value) { numbers_[name] = value; }
    /// Sets a named number; false when the asset has no number of that name.
    bool setNumber(const std::string& name, double value);
    bool hasNumber(const std::string& name) const { return numbers_.count(name) > 0; }
    /// The number, 0 when absent.
    double number(const std::string& name) const;

    // Typed settings of the pipeline's own asset.
    static constexpr float MIN_RENDER_SCALE = 0.1f, MAX_RENDER_SCALE = 2.0f, MAX_SHADOW_BIAS = 10.0f;
    float renderScale() const { return renderScale_; }
    /// Clamped to MIN_RENDER_SCALE..MAX_RENDER_SCALE.
    void setRenderScale(float v);
    int msaaSampleCount = 1;
    bool supportsMainLightShadows = true;
    bool supportsAdditionalLightShadows = false;
    bool supportsSoftShadows = false;
    bool supportsCameraDepthTexture = false;
    bool supportsCameraOpaqueTexture = false;
    bool supportsHDR = true;
    int mainLightShadowmapResolution() const { return mainLightShadowmapResolution_; }
    void setMainLightShadowmapResolution(int v) { mainLightShadowmapResolution_ = v; }
    int additionalLightsShadowmapResolution() const { return additionalLightsShadowmapResolution_; }
    void setAdditionalLightsShadowmapResolution(int v) { additionalLightsShadowmapResolution_ = v; }
    float shadowDepthBias() const { return shadowDepthBias_; }
    /// Clamped to 0..MAX_SHADOW_BIAS.
    void setShadowDepthBias(float v);
    /// The renderer data (property "scriptableRendererData"); null when none is set.
    std::shared_ptr<ScriptableRendererData> scriptableRendererData;

    /// The asset's serialized private fields, each of one type.
    using FieldValue = std::variant<bool, int, float, std::string>;
    void declarePrivateField(const std::string& name, FieldValue v) { privateFields_[name] = std::move(v); }
    bool hasPrivateField(const std::string& name) const { return privateFields_.count(name) > 0; }
    /// The field's value; throws std::out_of_range for a missing field.
    const FieldValue& privateField(const std::string& name) const { return privateFields_.at(name); }
    /// Assigns a field; an int is widened into a float field. Throws std::out_of_range for a
    /// missing field and std::invalid_argument for a value of another type.
    void setPrivateField(const std::string& name, const FieldValue& v);

private:
    float renderScale_ = 1.0f;
    int mainLightShadowmapResolution_ = 2048;
    int additionalLightsShadowmapResolution_ = 512;
    float shadowDepthBias_ = 1.0f;
    std::map<std::string, FieldValue> privateFields_;
    std::string pipeline_;
    std::map<std::string, bool> settings_;
    std::map<std::string, double> numbers_;
};

}  // namespace engine
