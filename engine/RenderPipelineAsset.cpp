#include "RenderPipelineAsset.h"

namespace engine {

bool RenderPipelineAsset::setSetting(const std::string& name, bool value) {
    auto it = settings_.find(name);
    if (it == settings_.end()) return false;
    it->second = value;
    return true;
}

bool RenderPipelineAsset::setting(const std::string& name) const {
    auto it = settings_.find(name);
    return it != settings_.end() && it->second;
}

bool RenderPipelineAsset::setNumber(const std::string& name, double value) {
    auto it = numbers_.find(name);
    if (it == numbers_.end()) return false;
    it->second = value;
    return true;
}

double RenderPipelineAsset::number(const std::string& name) const {
    auto it = numbers_.find(name);
    return it == numbers_.end() ? 0.0 : it->second;
}

}  // namespace engine
