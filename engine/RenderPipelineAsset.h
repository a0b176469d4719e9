#pragma once
// Stands for the render pipeline's settings asset: which pipeline it configures and its
// named switches and numbers.
#include <map>
#include <string>

#include "Asset.h"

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

private:
    std::string pipeline_;
    std::map<std::string, bool> settings_;
    std::map<std::string, double> numbers_;
};

}  // namespace engine
