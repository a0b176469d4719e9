/*
 * Keeps the sky box in EngineState and the other environment values in a process-wide singleton,
 * beside a counter of lighting update requests.
 */
#include "RenderSettings.h"

#include "EngineState.h"
#include "Singletons.h"

namespace engine {

namespace {
struct EnvironmentState {
    EnvironmentValues values;
    int32_t updates = 0;
};
}  // namespace

std::shared_ptr<Material> RenderSettings::skybox() { return EngineState::get().skybox; }
void RenderSettings::setSkybox(std::shared_ptr<Material> m) { EngineState::get().skybox = std::move(m); }
// Returns the stored object itself, so writes through the reference take effect without a setter.
EnvironmentValues& RenderSettings::values() { return Singletons::get<EnvironmentState>().values; }

void DynamicGI::UpdateEnvironment() { ++Singletons::get<EnvironmentState>().updates; }
int32_t DynamicGI::updateRequests() { return Singletons::get<EnvironmentState>().updates; }

}  // namespace engine
