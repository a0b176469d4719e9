#include "RenderPipeline.h"

#include "EngineState.h"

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

std::shared_ptr<RenderPipelineAsset> GraphicsSettings::renderPipelineAsset() {
    return EngineState::get().pipelineAsset;
}
void GraphicsSettings::setRenderPipelineAsset(std::shared_ptr<RenderPipelineAsset> a) {
    EngineState::get().pipelineAsset = std::move(a);
}

void Shader::setGlobalFloat(const std::string& name, float v) { EngineState::get().shaderFloats[name] = v; }
float Shader::getGlobalFloat(const std::string& name) {
    auto& m = EngineState::get().shaderFloats;
    auto it = m.find(name);
    return it == m.end() ? 0.0f : it->second;
}
bool Shader::hasGlobalFloat(const std::string& name) { return EngineState::get().shaderFloats.count(name) > 0; }

}  // namespace engine
