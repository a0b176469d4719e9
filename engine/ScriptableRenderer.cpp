/*
 * Runs the frame loop and writes what it would render into one shared record. renderFrame stores
 * the current camera's name in the shared state, and the context stamps that name on each entry it
 * appends. Commands put in a buffer reach the record only when that buffer is executed, while a
 * filtered draw is appended directly. Buffers come from a pool held in the same state.
 */
#include "ScriptableRenderer.h"

#include <algorithm>

#include "Camera.h"
#include "Material.h"
#include "Renderer.h"
#include "RendererData.h"
#include "SceneObject.h"
#include "Singletons.h"

namespace engine {

namespace {

// The idle buffers in free are owned here and grouped by name; live counts those handed out.
// camera is filled only while renderFrame is working on a camera.
struct PipelineState {
    int64_t frames = 0;
    std::vector<FrameEntry> record;
    std::map<std::string, std::vector<std::unique_ptr<CommandBuffer>>> free;
    int live = 0;
    std::string camera;
};
PipelineState& state() { return Singletons::get<PipelineState>(); }

RenderCommand command(RenderCommand::Kind k, std::string name) {
    RenderCommand c;
    c.kind = k;
    c.name = std::move(name);
    return c;
}

// Counts matches down the subtree. A destroyed or inactive object cuts off its children as well,
// but a layer outside the mask skips only the object's own renderers.
void visible(SceneObject* o, int mask, const FilteringSettings& f, int& drawn) {
    if (!o || o->isDestroyed() || !o->activeSelf()) return;
    if (mask & (1 << o->layer()))
        for (auto& r : o->getComponents<Renderer>()) {
            if (!r->enabled) continue;
            const auto m = r->sharedMaterial();
            // No material, or a negative queue, counts as queue 2000. Both range ends are
            // inclusive, so such a renderer matches 0 to 2000 but not 2001 to 5000.
            const int q = m && m->renderQueue >= 0 ? m->renderQueue : 2000;
            if (q >= f.queueMin && q <= f.queueMax) ++drawn;
        }
    for (auto& c : o->children()) visible(c.get(), mask, f, drawn);
}

}  // namespace

void CommandBuffer::SetGlobalFloat(const std::string& property, float v) {
    auto c = command(RenderCommand::Kind::SetGlobalFloat, property);
    c.value = v;
    commands.push_back(c);
}

void CommandBuffer::GetTemporaryRT(const std::string& id, const RenderTextureDescriptor& desc, FilterMode filter) {
    auto c = command(RenderCommand::Kind::GetTemporary, id);
    c.desc = desc;
    c.filter = filter;
    commands.push_back(c);
}

void CommandBuffer::ReleaseTemporaryRT(const std::string& id) {
    commands.push_back(command(RenderCommand::Kind::ReleaseTemporary, id));
}

void CommandBuffer::Blit(const RenderTargetIdentifier& source, const RenderTargetIdentifier& target,
                         const Material* material, int pass) {
    auto c = command(RenderCommand::Kind::Blit, "");
    c.source = source.name;
    c.target = target.name;
    // Only the bare pointer is kept, so the command, and each copy in the frame record, does not
    // keep the material alive.
    c.material = material;
    c.pass = pass;
    commands.push_back(c);
}

void CommandBuffer::DrawRenderer(const Renderer* renderer, const Material* material, int submesh, int pass) {
    auto c = command(RenderCommand::Kind::DrawRenderer, "");
    c.renderer = renderer;
    c.material = material;
    c.submesh = submesh;
    c.pass = pass;
    commands.push_back(c);
}

void CommandBuffer::BeginSample(const std::string& sample) {
    commands.push_back(command(RenderCommand::Kind::BeginSample, sample));
}
void CommandBuffer::EndSample(const std::string& sample) {
    commands.push_back(command(RenderCommand::Kind::EndSample, sample));
}

// Reuses the buffer of that name released last, or makes one. The caller owns the raw pointer
// until it hands it to Release, which keeps liveCount balanced.
CommandBuffer* CommandBufferPool::Get(const std::string& name) {
    auto& st = state();
    auto& list = st.free[name];
    std::unique_ptr<CommandBuffer> b;
    if (list.empty()) {
        b = std::make_unique<CommandBuffer>();
        b->name = name;
    } else {
        b = std::move(list.back());
        list.pop_back();
    }
    ++st.live;
    return b.release();
}

void CommandBufferPool::Release(CommandBuffer* cmd) {
    if (!cmd) return;
    auto& st = state();
    // Emptied before going back, so the next Get of this name starts without old commands. The
    // name stays, as it picks the free list below.
    cmd->Clear();
    --st.live;
    st.free[cmd->name].emplace_back(cmd);
}

int CommandBufferPool::liveCount() { return state().live; }

void ScriptableRenderContext::ExecuteCommandBuffer(const CommandBuffer& cmd) {
    auto& st = state();
    // Commands are copied, so the buffer may be cleared or released afterwards; executing it twice
    // records them twice.
    for (auto& c : cmd.commands) st.record.push_back({st.camera, cmd.name, c});
}

void ScriptableRenderContext::DrawRenderers(const DrawingSettings& drawing, const FilteringSettings& filtering) {
    auto c = command(RenderCommand::Kind::DrawFiltered, drawing.shaderTag);
    c.queueMin = filtering.queueMin;
    c.queueMax = filtering.queueMax;
    c.layerMask = filtering.layerMask;
    // A layer must be in both masks: 6 and 3 leave 2, which is layer 1 only. Without a camera, -1
    // keeps every bit of the filter's mask.
    const int mask = filtering.layerMask & (camera_ ? camera_->cullingMask : -1);
    for (auto& r : SceneObject::roots()) visible(r.get(), mask, filtering, c.drawn);
    auto& st = state();
    st.record.push_back({st.camera, "", c});
}

void RenderPipeline::renderFrame(ScriptableRendererData& data, const std::vector<Camera*>& cameras) {
    auto& st = state();
    ++st.frames;
    // The record restarts here, so references from frameRecord show the new frame from now on.
    st.record.clear();
    // The created list sits in the renderer data and outlives the frame, so a feature listed there
    // is not created again on later frames.
    for (auto& f : data.rendererFeatures)
        if (f && std::find(data.created.begin(), data.created.end(), f.get()) == data.created.end()) {
            f->Create();
            data.created.push_back(f.get());
        }
    for (Camera* cam : cameras) {
        if (!cam) continue;
        st.camera = cam->sceneObject() ? cam->sceneObject()->name() : "";
        RenderingData rd;
        rd.cameraData.camera = cam;
        rd.cameraData.cameraTargetDescriptor = {cam->pixelWidth(), cam->pixelHeight(), 24};
        // A fresh renderer per camera starts with an empty queue, so passes enqueued for one
        // camera do not run for the next unless enqueued again.
        ScriptableRenderer renderer;
        for (auto& f : data.rendererFeatures)
            if (f) f->AddRenderPasses(renderer, rd);
        // Stable sorting keeps enqueue order among equal events: passes A at 500, B at 300 and C
        // at 300 run as B, C, A.
        std::stable_sort(renderer.queue_.begin(), renderer.queue_.end(),
                         [](const ScriptableRenderPass* a, const ScriptableRenderPass* b) {
                             return a->renderPassEvent < b->renderPassEvent;
                         });
        ScriptableRenderContext context(cam);
        CommandBuffer* cmd = CommandBufferPool::Get("RenderCamera");
        // All passes are configured before the first one executes, and all have executed before
        // any cleanup.
        for (auto* p : renderer.queue_) p->Configure(*cmd, rd.cameraData.cameraTargetDescriptor);
        for (auto* p : renderer.queue_) p->Execute(context, rd);
        cmd->Clear();
        for (auto* p : renderer.queue_) p->FrameCleanup(cmd);
        context.ExecuteCommandBuffer(*cmd);
        CommandBufferPool::Release(cmd);
    }
    st.camera.clear();
}

int64_t RenderPipeline::renderedFrameCount() { return state().frames; }
const std::vector<FrameEntry>& RenderPipeline::frameRecord() { return state().record; }

}  // namespace engine
