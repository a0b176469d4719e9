#pragma once
// Stands for the scriptable render pipeline's per-camera flow: renderer features placed in
// the renderer data are created once, asked per camera to enqueue their passes, and the
// queued passes run ordered by their event (Configure, then Execute, then FrameCleanup
// after the camera). Passes record into pooled named command buffers (global floats,
// temporary textures, blits, renderer draws, profiling scopes); executing a buffer, and
// filtered drawing through the context, appends to the rendered frame's record. Nothing is
// drawn.
#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Object.h"
#include "Texture.h"

namespace engine {

class Camera;
class Material;
class Renderer;
class ScriptableRendererData;

enum class RenderPassEvent {
    BeforeRendering = 0,
    BeforeRenderingOpaques = 250,
    AfterRenderingOpaques = 300,
    BeforeRenderingSkybox = 350,
    AfterRenderingSkybox = 400,
    BeforeRenderingTransparents = 450,
    AfterRenderingTransparents = 500,
    BeforeRenderingPostProcessing = 550,
    AfterRenderingPostProcessing = 600,
    AfterRendering = 1000,
};

/// A render target by name: "_CameraColorTexture" is the camera's own target.
struct RenderTargetIdentifier {
    std::string name;
    bool operator==(const RenderTargetIdentifier&) const = default;
};

struct RenderTextureDescriptor {
    int width = 0, height = 0, depthBufferBits = 0;
    bool operator==(const RenderTextureDescriptor&) const = default;
};

/// One recorded command.
struct RenderCommand {
    enum class Kind { SetGlobalFloat, GetTemporary, ReleaseTemporary, Blit, DrawRenderer, DrawFiltered, BeginSample, EndSample };
    Kind kind = Kind::SetGlobalFloat;
    std::string name;  // property, texture, sample or shader tag
    float value = 0;
    RenderTextureDescriptor desc;
    FilterMode filter = FilterMode::Bilinear;
    std::string source, target;
    const Material* material = nullptr;
    int pass = -1;
    const Renderer* renderer = nullptr;
    int submesh = 0;
    int queueMin = 0, queueMax = 0, layerMask = -1;
    int drawn = 0;  // renderers a filtered draw matched
};

class CommandBuffer {
public:
    std::string name;
    std::vector<RenderCommand> commands;

    void Clear() { commands.clear(); }
    void SetGlobalFloat(const std::string& property, float v);
    void GetTemporaryRT(const std::string& id, const RenderTextureDescriptor& desc, FilterMode filter);
    void ReleaseTemporaryRT(const std::string& id);
    void Blit(const RenderTargetIdentifier& source, const RenderTargetIdentifier& target,
              const Material* material = nullptr, int pass = -1);
    void DrawRenderer(const Renderer* renderer, const Material* material, int submesh, int pass);
    void BeginSample(const std::string& sample);
    void EndSample(const std::string& sample);
};

/// Named command buffers, taken and given back per use.
class CommandBufferPool {
public:
    static CommandBuffer* Get(const std::string& name);
    static void Release(CommandBuffer* cmd);
    /// Buffers taken and not given back.
    static int liveCount();
};

struct DrawingSettings {
    std::string shaderTag;
};
struct FilteringSettings {
    int queueMin = 0, queueMax = 5000;
    int layerMask = -1;
    uint32_t renderingLayerMask = 0xffffffffu;
};

struct CameraData {
    Camera* camera = nullptr;
    RenderTextureDescriptor cameraTargetDescriptor;
};
struct RenderingData {
    CameraData cameraData;
};

/// One recorded entry of the rendered frame: the camera it was for and the command.
struct FrameEntry {
    std::string camera;
    std::string buffer;
    RenderCommand command;
};

class ScriptableRenderContext {
public:
    explicit ScriptableRenderContext(Camera* camera) : camera_(camera) {}
    /// Appends the buffer's commands to the frame record (the buffer keeps them).
    void ExecuteCommandBuffer(const CommandBuffer& cmd);
    /// Draws the enabled renderers on active objects whose layer is in the filter's and the
    /// camera's masks and whose first material's queue lies in the filter's range.
    void DrawRenderers(const DrawingSettings& drawing, const FilteringSettings& filtering);

private:
    Camera* camera_;
};

class ScriptableRenderPass {
public:
    virtual ~ScriptableRenderPass() = default;
    RenderPassEvent renderPassEvent = RenderPassEvent::AfterRenderingOpaques;
    virtual void Configure(CommandBuffer& /*cmd*/, const RenderTextureDescriptor& /*desc*/) {}
    virtual void Execute(ScriptableRenderContext& context, RenderingData& data) = 0;
    /// `cmd` may be null (a pass that needs it fails with std::invalid_argument).
    virtual void FrameCleanup(CommandBuffer* /*cmd*/) {}
};

class ScriptableRenderer {
public:
    void EnqueuePass(ScriptableRenderPass* pass) { queue_.push_back(pass); }
    /// The camera's colour target.
    RenderTargetIdentifier cameraColorTarget() const { return {"_CameraColorTexture"}; }
    const std::vector<ScriptableRenderPass*>& queue() const { return queue_; }

private:
    friend class RenderPipeline;
    std::vector<ScriptableRenderPass*> queue_;
};

class ScriptableRendererFeature : public Object {
public:
    virtual void Create() = 0;
    virtual void AddRenderPasses(ScriptableRenderer& renderer, RenderingData& data) = 0;
};

/// The frame loop of the pipeline.
class RenderPipeline {
public:
    /// Renders one frame: the rendered-frame count goes up, then each camera in order runs
    /// the renderer data's features and their queued passes. Features are created on first use.
    static void renderFrame(ScriptableRendererData& data, const std::vector<Camera*>& cameras);
    static int64_t renderedFrameCount();
    /// The commands of the last rendered frame.
    static const std::vector<FrameEntry>& frameRecord();
};

}  // namespace engine
