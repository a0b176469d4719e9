#pragma once
// Stands for the engine's graphics settings: the active render-pipeline asset with its
// named settings, and global shader values.
#include <map>
#include <memory>
#include <string>

namespace engine {

class RenderPipelineAsset {
public:
    explicit RenderPipelineAsset(std::string pipeline) : pipeline_(std::move(pipeline)) {}
    /// Which pipeline this asset configures ("universal" is the client's).
    const std::string& pipeline() const { return pipeline_; }
    void declareSetting(const std::string& name, bool value) { settings_[name] = value; }
    /// Sets a named setting; false when the asset has no setting of that name.
    bool setSetting(const std::string& name, bool value);
    bool hasSetting(const std::string& name) const { return settings_.count(name) > 0; }
    bool setting(const std::string& name) const;

private:
    std::string pipeline_;
    std::map<std::string, bool> settings_;
};

class GraphicsSettings {
public:
    static std::shared_ptr<RenderPipelineAsset> renderPipelineAsset();
    static void setRenderPipelineAsset(std::shared_ptr<RenderPipelineAsset> a);
};

class Shader {
public:
    static void setGlobalFloat(const std::string& name, float v);
    static float getGlobalFloat(const std::string& name);
    static bool hasGlobalFloat(const std::string& name);
};

}  // namespace engine
