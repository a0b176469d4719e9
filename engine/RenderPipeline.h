#pragma once
// Stands for the engine's graphics settings: the active render-pipeline asset.
#include <memory>

#include "RenderPipelineAsset.h"
#include "Shader.h"

namespace engine {

class GraphicsSettings {
public:
    static std::shared_ptr<RenderPipelineAsset> renderPipelineAsset();
    static void setRenderPipelineAsset(std::shared_ptr<RenderPipelineAsset> a);
};

}  // namespace engine
