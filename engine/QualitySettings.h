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
    /// Level switches made so far (each setQualityLevel call).
    static int qualityLevelSwitches();

    /// Bones per vertex in skinning: 1, 2, 4 or 255 (unlimited); 4 at start.
    static int skinWeights();
    static void setSkinWeights(int v);

    /// Texture mip streaming.
    struct MipStreaming {
        bool active = true;
        bool addAllCameras = false;
        int maxLevelReduction = 2;
        /// Textures drop the mips no camera needs.
        bool discardUnusedMips = false;
    };
    static MipStreaming& streamingMipmaps();

    /// Asynchronous texture upload: buffer in megabytes, time slice in ms per frame.
    static int asyncUploadBufferSize();
    static void setAsyncUploadBufferSize(int mb);
    static int asyncUploadTimeSlice();
    static void setAsyncUploadTimeSlice(int ms);
};

}  // namespace engine
