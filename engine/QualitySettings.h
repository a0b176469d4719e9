#pragma once
// Stands for the engine's quality settings: the current graphics quality level and the
// render-pipeline asset each level may override (null: the level uses the default one).
#include <memory>

#include "RenderPipelineAsset.h"

namespace engine {

class QualitySettings {
public:
    /// Number of quality levels (6).
    static constexpr int LEVELS = 6;
    static int getQualityLevel();
    /// Clamped to 0..LEVELS-1.
    static void setQualityLevel(int level);
    /// The override of a level; null for none or a level out of range.
    static std::shared_ptr<RenderPipelineAsset> getRenderPipelineAssetAt(int level);
    static void setRenderPipelineAssetAt(int level, std::shared_ptr<RenderPipelineAsset> asset);
    /// The current level's override.
    static std::shared_ptr<RenderPipelineAsset> renderPipeline() { return getRenderPipelineAssetAt(getQualityLevel()); }
    static void setRenderPipeline(std::shared_ptr<RenderPipelineAsset> asset) {
        setRenderPipelineAssetAt(getQualityLevel(), std::move(asset));
    }
};

}  // namespace engine
