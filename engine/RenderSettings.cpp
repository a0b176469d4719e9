#include "RenderSettings.h"

#include "EngineState.h"

namespace engine {

std::shared_ptr<Material> RenderSettings::skybox() { return EngineState::get().skybox; }
void RenderSettings::setSkybox(std::shared_ptr<Material> m) { EngineState::get().skybox = std::move(m); }

}  // namespace engine
