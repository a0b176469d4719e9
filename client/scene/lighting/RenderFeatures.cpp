/*
 * Turns each feature's settings into a pass and records that pass's GPU work. Create copies the
 * settings into a new pass, AddRenderPasses queues it for a camera, and Execute later fills a
 * pooled command buffer, submits it and returns it to the pool. Fur and dual blur choose their
 * cameras before queuing, while gamma and planar shadows queue for any camera and choose inside
 * Execute. Passes that take temporary targets give them back in FrameCleanup. Planar shadows and
 * dual blur also read lists of weakly held objects from SceneData, and dual blur removes entries
 * from its list.
 */
#include "scene/lighting/RenderFeatures.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "engine/Camera.h"
#include "engine/Debug.h"
#include "engine/Image.h"
#include "engine/LayerMask.h"
#include "engine/Renderer.h"
#include "engine/SceneObject.h"
#include "engine/Shader.h"
#include "platform/SDKInfo.h"
#include "update/SceneData.h"

namespace krp {

namespace {

constexpr const char* kNoMaterial = "材质没有找到";

// Walks the tree depth first. An inactive or destroyed object cuts off its whole subtree, so an
// enabled renderer below a hidden parent is left out. The collected pointers are raw, so the
// caller must keep the objects alive while using them.
void collectSkinned(engine::SceneObject* o, std::vector<engine::Renderer*>& out) {
    if (!o || o->isDestroyed() || !o->activeSelf()) return;
    for (auto& r : o->getComponents<engine::SkinnedMeshRenderer>())
        if (r->enabled) out.push_back(r.get());
    for (auto& c : o->children()) collectSkinned(c.get(), out);
}

/// "FurEffShow" absent, or reading true in any letter case.
bool furShown() {
    std::any v = SDKInfo::getSceneDataExtend("FurEffShow");
    if (!v.has_value()) return true;
    std::string t = SDKInfo::textOf(v);
    // The unsigned char parameter keeps bytes above 127 within the range std::tolower accepts.
    // "TRUE" and "True" both pass the comparison below, while "1" or "yes" hides the fur.
    std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return t == "true";
}

}  // namespace

// Compares the whole mask rather than testing one bit: for layer index 5 only a mask of 32
// matches, and 33 does not. A negative index gives false before it can reach the shift.
bool onlyLayer(const engine::Camera& cam, const char* layer) {
    const int l = engine::LayerMask::nameToLayer(layer);
    return l >= 0 && cam.cullingMask == (1 << l);
}

std::string cameraName(const engine::Camera& cam) { return cam.sceneObject() ? cam.sceneObject()->name() : ""; }

// A null result means that neither a material nor the shader was there. The passes built with it
// test for that in Execute and log it, so Create itself never fails over a missing shader.
MaterialPtr materialOr(const MaterialPtr& m, const char* shader) {
    if (m) return m;
    auto s = engine::Shader::find(shader);
    return s ? std::make_shared<engine::Material>(s) : nullptr;
}

// ---- fur -------------------------------------------------------------------------------------

void FurRenderFeature::Create() {
    // The values are copied, so a later change to settings has no effect until Create runs again
    // and replaces the pass.
    pass = std::make_unique<FurRenderPass>();
    pass->profilerTag = settings.passTag;
    pass->passLayerNum = settings.PassLayerNum;
    pass->filter.queueMin = settings.QueueMin;
    pass->filter.queueMax = settings.QueueMax;
    pass->filter.layerMask = settings.filterSettings.LayerMask;
    pass->shaderTagIdList = settings.filterSettings.PassNames;
    pass->renderPassEvent = settings.PassEvent;
}

void FurRenderFeature::AddRenderPasses(ScriptableRenderer& renderer, RenderingData& data) {
    const engine::Camera& cam = *data.cameraData.camera;
    if (cameraName(cam) != "SceneCamera" && !onlyLayer(cam, "UIModelPlayer") && !onlyLayer(cam, "UIModelEff")) return;
    // The switch is read each time a chosen camera is set up, so a change to it takes effect
    // without calling Create again.
    if (pass && furShown()) renderer.EnqueuePass(pass.get());
}

// Draws the base coat at offset 0, then the same filtered renderers once per shell with a growing
// offset. The first tag selects the base shader pass and the second the shell pass, hence the need
// for two.
void FurRenderPass::Execute(ScriptableRenderContext& context, RenderingData&) {
    if (shaderTagIdList.size() < 2) return;
    const engine::DrawingSettings base{shaderTagIdList[0]}, layer{shaderTagIdList[1]};
    CommandBuffer* cmd = engine::CommandBufferPool::Get(profilerTag);
    cmd->SetGlobalFloat("_FUR_OFFSET", 0);
    // The offset is submitted before the draw that reads it; the same order is repeated for every
    // shell below.
    context.ExecuteCommandBuffer(*cmd);
    context.DrawRenderers(base, filter);
    // With 20 layers the step is 0.05 and i runs from 1 to 19, giving offsets 0.05 to 0.95; the
    // offset stays below 1. A count of 1 or less draws just the base.
    const float step = 1.0f / static_cast<float>(passLayerNum);
    for (int i = 1; i < passLayerNum; ++i) {
        // Drops the previous offset, so the reused buffer carries a single write for each shell.
        cmd->Clear();
        cmd->SetGlobalFloat("_FUR_OFFSET", step * static_cast<float>(i));
        context.ExecuteCommandBuffer(*cmd);
        context.DrawRenderers(layer, filter);
    }
    engine::CommandBufferPool::Release(cmd);
}

// ---- FXAA ------------------------------------------------------------------------------------

void FxaaFeature::Create() {
    pass = std::make_unique<FxaaPass>();
    pass->renderPassEvent = settings.Event;
    pass->material = settings.Material;
    pass->tag = name();
}

void FxaaFeature::AddRenderPasses(ScriptableRenderer& renderer, RenderingData&) {
    if (!pass) return;
    // The source is handed over again for every camera, because the pass keeps only the last one
    // it was given.
    pass->Setup(renderer.cameraColorTarget());
    renderer.EnqueuePass(pass.get());
}

void FxaaPass::Execute(ScriptableRenderContext& context, RenderingData& data) {
    cmd = engine::CommandBufferPool::Get(tag);
    auto desc = data.cameraData.cameraTargetDescriptor;
    // The copy holds colour only, so it needs no depth buffer.
    desc.depthBufferBits = 0;
    cmd->GetTemporaryRT(tempCopyString, desc, engine::FilterMode::Bilinear);
    // The filter can't read and write one target in the same blit. The image is therefore copied
    // out first and then filtered back into the source with shader pass 0.
    cmd->Blit(source, tempCopy);
    cmd->Blit(tempCopy, source, material.get(), 0);
    context.ExecuteCommandBuffer(*cmd);
    engine::CommandBufferPool::Release(cmd);
    // The buffer belongs to the pool again, so the member must not keep pointing at it.
    cmd = nullptr;
}

void FxaaPass::FrameCleanup(CommandBuffer* c) {
    if (c) c->ReleaseTemporaryRT(tempCopyString);
}

// ---- gamma to linear -------------------------------------------------------------------------

void GammaToLinearFeature::Create() {
    pass = std::make_unique<GammaToLinearRenderPass>();
    pass->renderPassEvent = mysetting.passEvent;
    pass->passMat = materialOr(mysetting.passMat, "Krp/GammaToLinear");
}

void GammaToLinearFeature::AddRenderPasses(ScriptableRenderer& renderer, RenderingData&) {
    if (!pass) return;
    pass->setup(renderer.cameraColorTarget());
    renderer.EnqueuePass(pass.get());
}

void GammaToLinearRenderPass::Execute(ScriptableRenderContext& context, RenderingData& data) {
    // This test comes before the material test, so a missing material is logged only for the
    // camera that would have used it.
    if (!onlyLayer(*data.cameraData.camera, "UI")) return;
    if (!passMat) {
        engine::Debug::logError(kNoMaterial);
        return;
    }
    CommandBuffer* cmd = engine::CommandBufferPool::Get(m_ProfilingSampler);
    cmd->BeginSample(m_ProfilingSampler);
    auto desc = data.cameraData.cameraTargetDescriptor;
    desc.depthBufferBits = 0;
    cmd->GetTemporaryRT(m_TemporaryColorTexture, desc, passfiltermode);
    cmd->Blit(passSource, {m_TemporaryColorTexture}, passMat.get(), 0);
    cmd->EndSample(m_ProfilingSampler);
    context.ExecuteCommandBuffer(*cmd);
    engine::CommandBufferPool::Release(cmd);
}

void GammaToLinearRenderPass::FrameCleanup(CommandBuffer* c) {
    if (c) c->ReleaseTemporaryRT(m_TemporaryColorTexture);
}

// ---- planar shadows --------------------------------------------------------------------------

void PlanarShadowFeature::Create() {
    pass = std::make_unique<PlanarShadowRenderPass>();
    pass->m_ProfilingSampler = mysetting.renderFeatureName;
    pass->passTag = mysetting.passTag;
    pass->renderPassEvent = mysetting.passEvent;
    pass->passMat = materialOr(mysetting.passMat, "Krp/PlanarShadow");
}

void PlanarShadowFeature::AddRenderPasses(ScriptableRenderer& renderer, RenderingData&) {
    if (pass) renderer.EnqueuePass(pass.get());
}

void PlanarShadowRenderPass::Execute(ScriptableRenderContext& context, RenderingData& data) {
    const int64_t frame = engine::RenderPipeline::renderedFrameCount();
    // A camera has already claimed this frame. The test applies to every camera, including
    // SceneCamera when it comes after the claim.
    if (frameIndex == frame) return;
    if (!passMat) {
        engine::Debug::logError(kNoMaterial);
        return;
    }
    const std::string cam = cameraName(*data.cameraData.camera);
    if (cam == "UICamera" || cam == "UISceneCamera") return;
    // SceneCamera draws without claiming the frame, so one more camera can still draw the shadows.
    // In frame 120, SceneCamera leaves frameIndex alone, the next accepted camera sets it to 120,
    // and any later one returns at the top. The claim is made before the list is examined, so an
    // empty list uses up the frame too.
    if (cam != "SceneCamera") frameIndex = frame;
    auto& dic = SceneData::get().planarShadowAvatarsDic;
    if (!dic || dic->empty()) return;
    CommandBuffer* cmd = engine::CommandBufferPool::Get(passTag);
    cmd->BeginSample(m_ProfilingSampler);
    for (auto& [rid, w] : *dic) {
        // The locked pointer keeps the character alive while its raw renderer pointers are
        // recorded. Expired entries are skipped but stay in the map.
        auto obj = w.lock();
        if (!obj || obj->isDestroyed()) continue;
        std::vector<engine::Renderer*> rs;
        collectSkinned(obj.get(), rs);
        for (auto* r : rs) cmd->DrawRenderer(r, passMat.get(), 0, -1);
    }
    cmd->EndSample(m_ProfilingSampler);
    context.ExecuteCommandBuffer(*cmd);
    engine::CommandBufferPool::Release(cmd);
}

// ---- dual blur -------------------------------------------------------------------------------

void DualBlurFeature::Create() {
    pass = std::make_unique<DualBlurRenderPass>();
    pass->passTag = mysetting.passTag;
    pass->passdownsample = mysetting.downsample;
    pass->passloop = mysetting.loop;
    pass->passblur = mysetting.blur;
    pass->brightness = mysetting.brightness;
    pass->renderPassEvent = mysetting.passEvent;
    pass->passMat = materialOr(mysetting.passMat, "Krp/DualBlur");
}

void DualBlurFeature::AddRenderPasses(ScriptableRenderer& renderer, RenderingData& data) {
    auto& list = SceneData::get().screenShotShowObjs;
    if (!pass || !list || list->empty()) return;
    const engine::Camera& cam = *data.cameraData.camera;
    if (!onlyLayer(cam, "UI")) return;
    // The flag decides whether this run also empties the waiting list, which only the camera named
    // UICamera does.
    pass->setup(renderer.cameraColorTarget(), cameraName(cam) == "UICamera");
    renderer.EnqueuePass(pass.get());
}

// Names a pair of targets for every possible level, not just for those in use. It has to run
// before Execute, which does nothing while my_level is empty.
void DualBlurRenderPass::Configure(CommandBuffer&, const engine::RenderTextureDescriptor&) {
    my_level.assign(static_cast<size_t>(maxLevel), {});
    for (int i = 0; i < maxLevel; ++i)
        my_level[static_cast<size_t>(i)] = {"_BlurMipDown" + std::to_string(i), "_BlurMipUp" + std::to_string(i)};
}

// Callers must make sure that my_level is not empty, since std::clamp needs an upper bound no
// lower than 1. A passloop of 20 gives 16 and one of 0 gives 1; the warning appears once per pass
// object.
int DualBlurRenderPass::loops() {
    const int n = std::clamp(passloop, 1, std::min(maxLevel, static_cast<int>(my_level.size())));
    if ((n != passloop || passdownsample < 1) && !_warned) {
        _warned = true;
        engine::Debug::logWarning("dual blur: loop " + std::to_string(passloop) + " and downsample " +
                                  std::to_string(passdownsample) + " kept within 1..16 and at least 1");
    }
    return n;
}

int DualBlurRenderPass::downsample() { return std::max(passdownsample, 1); }

// Shrinks the camera image level by level with shader pass 0, enlarges it again with pass 1, and
// writes the result into each waiting image. For a 1920x1080 target with downsample 2 and two
// loops, the levels are 960x540 and 480x270.
void DualBlurRenderPass::Execute(ScriptableRenderContext& context, RenderingData& data) {
    if (!passMat) {
        engine::Debug::logError(kNoMaterial);
        return;
    }
    auto& list = SceneData::get().screenShotShowObjs;
    if (!list || list->empty() || my_level.empty()) return;
    CommandBuffer* cmd = engine::CommandBufferPool::Get(passTag);
    passMat->setFloat("_Blur", passblur);
    passMat->setFloat("_Brightness", brightness);
    const int n = loops();
    const auto& target = data.cameraData.cameraTargetDescriptor;
    int w = target.width / downsample(), h = target.height / downsample();
    RenderTargetIdentifier current = passSource;
    for (int i = 0; i < n; ++i) {
        const auto& lv = my_level[static_cast<size_t>(i)];
        cmd->GetTemporaryRT(lv.down, {w, h, 24}, engine::FilterMode::Bilinear);
        cmd->GetTemporaryRT(lv.up, {w, h, 24}, engine::FilterMode::Bilinear);
        cmd->Blit(current, {lv.down}, passMat.get(), 0);
        current = {lv.down};
        // Halving stops at 1, so a long chain on a small target never asks for a size of zero
        // here.
        w = std::max(w / 2, 1);
        h = std::max(h / 2, 1);
    }
    RenderTargetIdentifier last{my_level[static_cast<size_t>(n - 1)].down};
    // Starts one level above the smallest, which is already in last. With a single loop nothing
    // runs here and the images are filled straight from the first down target.
    for (int i = n - 2; i >= 0; --i) {
        const RenderTargetIdentifier up{my_level[static_cast<size_t>(i)].up};
        cmd->Blit(last, up, passMat.get(), 1);
        last = up;
    }
    // Runs from the back because erasing entry k only moves entries that have already been
    // handled.
    for (size_t k = list->size(); k-- > 0;) {
        auto obj = (*list)[k].lock();
        auto raw = obj && !obj->isDestroyed() ? obj->getComponent<engine::RawImage>() : nullptr;
        if (raw) {
            cmd->Blit(last, {raw->texture() ? raw->texture()->name() : std::string()}, passMat.get(), 1);
            raw->setEnabled(true);
        }
        // Under the main camera every entry goes, including expired ones and those without an
        // image. Other cameras fill the images but leave the entries in place.
        if (_isMainCam) list->erase(list->begin() + static_cast<std::ptrdiff_t>(k));
    }
    context.ExecuteCommandBuffer(*cmd);
    engine::CommandBufferPool::Release(cmd);
}

// Unlike the other passes, this one treats a null buffer as an error. The count comes from loops()
// again, so passloop must not change between Execute and here, or the levels released would differ
// from those taken.
void DualBlurRenderPass::FrameCleanup(CommandBuffer* cmd) {
    if (!cmd) throw std::invalid_argument("cmd");
    const int n = my_level.empty() ? 0 : loops();
    for (int i = 0; i < n; ++i) {
        cmd->ReleaseTemporaryRT(my_level[static_cast<size_t>(i)].up);
        cmd->ReleaseTemporaryRT(my_level[static_cast<size_t>(i)].down);
    }
}

}  // namespace krp
