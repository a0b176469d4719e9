/*
 * Reads and replaces the active pipeline asset held in the shared EngineState; setting null leaves
 * none active.
 */
#include "RenderPipeline.h"

#include "EngineState.h"

namespace engine {

std::shared_ptr<RenderPipelineAsset> GraphicsSettings::renderPipelineAsset() {
    return EngineState::get().pipelineAsset;
}
void GraphicsSettings::setRenderPipelineAsset(std::shared_ptr<RenderPipelineAsset> a) {
    EngineState::get().pipelineAsset = std::move(a);
}

}  // namespace engine
