/*
 * Declares settings, pass and feature types that work in threes: the feature owns its pass through
 * a unique_ptr, fills it from the settings in Create, and lends the renderer a raw pointer in
 * AddRenderPasses. The feature must therefore stay alive, and Create must not run again, while a
 * queued pass is still to be executed. Passes that read the camera's colour target receive it
 * through a setup call just before they are queued. What a pass remembers between cameras or
 * frames lives in its own fields and is lost when Create replaces it.
 */
#pragma once
// The client's own render-pipeline features, each with its settings and one pass: fur
// shells, FXAA, gamma-to-linear for the interface camera, planar shadows of registered
// characters (once per rendered frame) and the dual Kawase blur that fills the waiting
// screen-capture images. Cameras are told apart by object name and by a culling mask of
// exactly one layer.
#include <memory>
#include <string>
#include <vector>

#include "engine/Material.h"
#include "engine/ScriptableRenderer.h"

namespace krp {

using engine::CommandBuffer;
using engine::RenderingData;
using engine::RenderPassEvent;
using engine::RenderTargetIdentifier;
using engine::ScriptableRenderContext;
using engine::ScriptableRenderer;
using MaterialPtr = std::shared_ptr<engine::Material>;

/// Whether the camera's mask is exactly the named layer.
bool onlyLayer(const engine::Camera& cam, const char* layer);
std::string cameraName(const engine::Camera& cam);
/// The material, or one made from the shader when it exists.
MaterialPtr materialOr(const MaterialPtr& m, const char* shader);

// ---- fur -------------------------------------------------------------------------------------

struct FilterSettings {
    int RenderQueueType = 0;  // opaque; kept, not read by the pass
    // -1 has every bit set, so no layer is filtered out by default.
    int LayerMask = -1;
    // Order matters: the pass takes entry 0 for the base coat and entry 1 for the shells, and
    // draws nothing when there are fewer than two.
    std::vector<std::string> PassNames{"FurRendererBase", "FurRendererLayer", "FurDepth"};
};
struct PassSettings {
    std::string passTag = "FurRenderer";
    // Counts the base coat as well, so 20 means one base draw and 19 shell draws. Each adds a full
    // draw of the filtered renderers.
    int PassLayerNum = 20;
    int QueueMin = 2000, QueueMax = 5000;
    RenderPassEvent PassEvent = RenderPassEvent::AfterRenderingTransparents;
    FilterSettings filterSettings;
};

// Holds its own copies of the settings; the initial values here last only until Create overwrites
// them.
class FurRenderPass : public engine::ScriptableRenderPass {
public:
    int passLayerNum = 20;
    std::string profilerTag;
    std::vector<std::string> shaderTagIdList;
    engine::FilteringSettings filter;
    void Execute(ScriptableRenderContext& context, RenderingData& data) override;
};

class FurRenderFeature : public engine::ScriptableRendererFeature {
public:
    PassSettings settings;
    // Null until Create has run; AddRenderPasses then queues nothing.
    std::unique_ptr<FurRenderPass> pass;
    void Create() override;
    void AddRenderPasses(ScriptableRenderer& renderer, RenderingData& data) override;
};

// ---- FXAA ------------------------------------------------------------------------------------

struct MobileBlurSettings {
    RenderPassEvent Event = RenderPassEvent::AfterRenderingTransparents;
    MaterialPtr Material;
};

class FxaaPass : public engine::ScriptableRenderPass {
public:
    // Names the temporary target both when it is allocated and when it is released, and tempCopy
    // is built from it, so all three uses stay in step.
    static constexpr const char* tempCopyString = "_TempCopy";
    MaterialPtr material;
    std::string tag;
    // Set only while Execute runs and null otherwise. The parameter of FrameCleanup is a different
    // buffer, supplied by the caller.
    CommandBuffer* cmd = nullptr;
    RenderTargetIdentifier source, tempCopy{tempCopyString};
    // Must be called before each queuing, since Execute both reads from and writes back to this
    // target.
    void Setup(const RenderTargetIdentifier& src) { source = src; }
    void Execute(ScriptableRenderContext& context, RenderingData& data) override;
    void FrameCleanup(CommandBuffer* cmd) override;
};

class FxaaFeature : public engine::ScriptableRendererFeature {
public:
    MobileBlurSettings settings;
    std::unique_ptr<FxaaPass> pass;
    void Create() override;
    void AddRenderPasses(ScriptableRenderer& renderer, RenderingData& data) override;
};

// ---- gamma to linear -------------------------------------------------------------------------

struct GammaSettings {
    RenderPassEvent passEvent = RenderPassEvent::BeforeRenderingPostProcessing;
    MaterialPtr passMat;
};

class GammaToLinearRenderPass : public engine::ScriptableRenderPass {
public:
    MaterialPtr passMat;
    std::string m_ProfilingSampler = "GammaToLinearRender";
    // Used for both allocation and release, so it must not change between Execute and
    // FrameCleanup. Create leaves it as it is here.
    std::string m_TemporaryColorTexture = "GammaToLinearRender";
    // The temporary target has the camera target's size, so texels match one to one and need no
    // blending.
    engine::FilterMode passfiltermode = engine::FilterMode::Point;
    RenderTargetIdentifier passSource;
    void setup(const RenderTargetIdentifier& src) { passSource = src; }
    void Execute(ScriptableRenderContext& context, RenderingData& data) override;
    void FrameCleanup(CommandBuffer* cmd) override;
};

class GammaToLinearFeature : public engine::ScriptableRendererFeature {
public:
    GammaSettings mysetting;
    std::unique_ptr<GammaToLinearRenderPass> pass;
    void Create() override;
    void AddRenderPasses(ScriptableRenderer& renderer, RenderingData& data) override;
};

// ---- planar shadows --------------------------------------------------------------------------

struct PlanarSettings {
    RenderPassEvent passEvent = RenderPassEvent::AfterRenderingSkybox;
    MaterialPtr passMat;
    std::string passTag = "planarShadowPassTag";
    // Becomes the sample name around the shadow draws, while passTag names the command buffer.
    std::string renderFeatureName = "PlanarShdowRender";
};

class PlanarShadowRenderPass : public engine::ScriptableRenderPass {
public:
    MaterialPtr passMat;
    std::string passTag;
    std::string m_ProfilingSampler;
    // The last frame claimed by a camera other than SceneCamera; it keeps the shadows from being
    // drawn again in that frame.
    int64_t frameIndex = 0;
    void Execute(ScriptableRenderContext& context, RenderingData& data) override;
};

class PlanarShadowFeature : public engine::ScriptableRendererFeature {
public:
    PlanarSettings mysetting;
    std::unique_ptr<PlanarShadowRenderPass> pass;
    void Create() override;
    void AddRenderPasses(ScriptableRenderer& renderer, RenderingData& data) override;
};

// ---- dual blur -------------------------------------------------------------------------------

struct BlurSettings {
    RenderPassEvent passEvent = RenderPassEvent::AfterRenderingTransparents;
    MaterialPtr passMat;
    // Divides both width and height, so 2 leaves a quarter of the pixels at the first level.
    // Values below 1 are treated as 1.
    int downsample = 2;
    // Number of levels, each half the size of the one before. More levels widen the blur and take
    // two more temporary targets apiece.
    int loop = 2;
    float blur = 0.5f;
    float brightness = 3;
    std::string passTag = "mypassTag";
    std::string RenderFeatureName = "双重Kawase模糊";
};

class DualBlurRenderPass : public engine::ScriptableRenderPass {
public:
    // Names of the two equally sized temporary targets of one level: one written while shrinking,
    // the other while enlarging.
    struct LEVEL {
        std::string down, up;
    };
    MaterialPtr passMat;
    int passdownsample = 2;
    int passloop = 2;
    // This and the brightness below are replaced in Create by the settings, whose defaults are 0.5
    // and 3.
    float passblur = 4;
    float brightness = 1;
    std::vector<LEVEL> my_level;
    // Sets how many name pairs Configure makes and caps the loop count. The warning text in
    // loops() spells out 16, so the two have to be changed together.
    int maxLevel = 16;
    std::string passTag;
    bool _isMainCam = false;
    RenderTargetIdentifier passSource;
    // Both values belong to one camera and are overwritten for the next, so this has to precede
    // each queuing.
    void setup(const RenderTargetIdentifier& src, bool isMainCam) {
        passSource = src;
        _isMainCam = isMainCam;
    }
    void Configure(CommandBuffer& cmd, const engine::RenderTextureDescriptor& desc) override;
    void Execute(ScriptableRenderContext& context, RenderingData& data) override;
    /// Throws std::invalid_argument ("cmd") without a buffer.
    void FrameCleanup(CommandBuffer* cmd) override;

private:
    /// Loop count and downsample kept within their bounds (logged once when out of them).
    int loops();
    int downsample();
    // Stays set for the life of the pass, so a bad setting doesn't fill the log every frame.
    bool _warned = false;
};

class DualBlurFeature : public engine::ScriptableRendererFeature {
public:
    BlurSettings mysetting;
    std::unique_ptr<DualBlurRenderPass> pass;
    void Create() override;
    void AddRenderPasses(ScriptableRenderer& renderer, RenderingData& data) override;
};

}  // namespace krp
