#pragma once
// Stands for the render pipeline's renderer data: its kind and the optional switch
// "highQualityShadow" of the high-quality main-light shadow pass, and its renderer features.
#include <memory>
#include <vector>
#include <optional>
#include <string>

namespace engine {

class ScriptableRendererFeature;

class ScriptableRendererData {
public:
    static constexpr const char* FORWARD = "forward";
    explicit ScriptableRendererData(std::string kind = FORWARD) : kind_(std::move(kind)) {}
    const std::string& kind() const { return kind_; }
    bool isForward() const { return kind_ == FORWARD; }

    /// Whether the data offers a property of that name.
    bool hasProperty(const std::string& name) const { return name == "highQualityShadow" && highQualityShadow; }
    /// Present only on renderer data that offers the switch.
    std::optional<bool> highQualityShadow;
    /// The features in their order; each is created once, before its first camera.
    std::vector<std::shared_ptr<ScriptableRendererFeature>> rendererFeatures;
    std::vector<const ScriptableRendererFeature*> created;

private:
    std::string kind_;
};

}  // namespace engine
