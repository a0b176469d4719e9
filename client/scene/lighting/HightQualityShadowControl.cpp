/*
 * Encloses the shadow casters in an orthographic box in the sun's space and turns that box into
 * the projection the shadow pass reads. Each frame lateUpdate runs UpdateAABB, which merges the
 * casters' bounds and stores eight corners, and then FitToScene, which reads those corners. The
 * view matrix is written separately, by resetLight. Both matrices and the pool of renderer lists
 * live in one ShadowState that the controls share, so the last control to write decides what the
 * pass sees.
 */
#include "scene/lighting/HightQualityShadowControl.h"

#include <algorithm>
#include <limits>

#include "core/MsgUtil.h"
#include "engine/RenderSettings.h"
#include "engine/SafeMath.h"
#include "engine/SceneObject.h"
#include "engine/Singletons.h"
#include "platform/DeviceQuality.h"

namespace {

struct ShadowState {
    engine::Matrix4x4 view = engine::Matrix4x4::identity();
    engine::Matrix4x4 proj = engine::Matrix4x4::identity();
    std::vector<std::unique_ptr<HightQualityShadowControl::RendererList>> pool;
};
ShadowState& state() { return engine::Singletons::get<ShadowState>(); }

// Walks depth-first, a node's own renderers before its children's. A destroyed node is skipped
// with its whole subtree.
void collect(engine::SceneObject* o, HightQualityShadowControl::RendererList& out) {
    if (!o || o->isDestroyed()) return;
    for (auto& r : o->getComponents<engine::Renderer>()) out.push_back(r);
    for (auto& c : o->children()) collect(c.get(), out);
}

}  // namespace

engine::Matrix4x4& HQMainLightShadowCasterPass::viewMatrix() { return state().view; }
engine::Matrix4x4& HQMainLightShadowCasterPass::projMatrix() { return state().proj; }

size_t HightQualityShadowControl::pooledLists() { return state().pool.size(); }

bool HightQualityShadowControl::qualityOn() {
    auto* dq = DeviceQuality::getInstance();
    return dq->bRenderHightShadows() && dq->bRenderShadows();
}

void HightQualityShadowControl::awake() {
    MsgUtil::addEventListener("DeviceQuality_RenderShadow_Update",
                              funcDelegate::bind<&HightQualityShadowControl::onRenderShadowUpdate>(this));
}

void HightQualityShadowControl::onEnable() {
    resetLight();
    // Released first because checkRenderers keeps a list it already holds; this lets enabling
    // collect the hierarchy afresh.
    releaseRenderers();
    checkRenderers();
}

void HightQualityShadowControl::lateUpdate() {
    if (mainLight.expired() || !shadowCasterRoot || !qualityOn()) return;
    if (UpdateAABB()) FitToScene();
}

void HightQualityShadowControl::onDestroy() { dispose(); }

void HightQualityShadowControl::resetLight() {
    auto sun = engine::RenderSettings::sun();
    if (!sun || !sun->sceneObject()) return;
    mainLight = sun;
    engine::Matrix4x4 v = sun->sceneObject()->transform().worldToLocalMatrix();
    // Negating the z row makes points in front of the light negative in view space: local z 5
    // becomes -5, the sign that FitToScene's projection expects.
    for (int c = 0; c < 4; ++c) v.m[2][c] = -v.m[2][c];
    HQMainLightShadowCasterPass::viewMatrix() = v;
}

void HightQualityShadowControl::resetRenderers() {
    releaseRenderers();
    checkRenderers();
}

void HightQualityShadowControl::checkRenderers() {
    if (_renderersList || !shadowCasterRoot || !qualityOn()) return;
    auto& pool = state().pool;
    if (pool.empty()) {
        _renderersList = std::make_unique<RendererList>();
    } else {
        _renderersList = std::move(pool.back());
        pool.pop_back();
    }
    collect(shadowCasterRoot->sceneObject(), *_renderersList);
}

void HightQualityShadowControl::releaseRenderers() {
    if (!_renderersList) return;
    // Lists are emptied before pooling, so one taken out by checkRenderers starts with no casters
    // in it.
    _renderersList->clear();
    state().pool.push_back(std::move(_renderersList));
}

void HightQualityShadowControl::onRenderShadowUpdate(const std::any&) { checkRenderers(); }

bool HightQualityShadowControl::UpdateAABB() {
    if (!_renderersList || _renderersList->empty()) return false;
    int counter = 0;
    for (auto& w : *_renderersList) {
        auto r = w.lock();
        // Skipped renderers do not advance the counter, so the first one that contributes restarts
        // the box even if it is not first in the list.
        if (!r || r->isDestroyed() || r->shadowCastingMode == engine::Renderer::ShadowCastingMode::Off) continue;
        CalculateAABB(counter, *r);
        ++counter;
    }
    if (counter == 0) {
        releaseRenderers();
        return false;
    }
    const engine::Vector3 c = _bounds.center, e = _bounds.extents;
    _vertexPositions = {engine::Vector3{c.x + e.x, c.y + e.y, c.z + e.z}, engine::Vector3{c.x + e.x, c.y - e.y, c.z + e.z},
                        engine::Vector3{c.x + e.x, c.y + e.y, c.z - e.z}, engine::Vector3{c.x + e.x, c.y - e.y, c.z - e.z},
                        engine::Vector3{c.x - e.x, c.y + e.y, c.z + e.z}, engine::Vector3{c.x - e.x, c.y - e.y, c.z + e.z},
                        engine::Vector3{c.x - e.x, c.y + e.y, c.z - e.z}, engine::Vector3{c.x - e.x, c.y - e.y, c.z - e.z}};
    return true;
}

void HightQualityShadowControl::CalculateAABB(int boundsCount, const engine::Renderer& renderer) {
    if (boundsCount == 0)
        _bounds = renderer.bounds();
    else
        _bounds.encapsulate(renderer.bounds());
}

void HightQualityShadowControl::FitToScene() {
    auto sun = mainLight.lock();
    if (!sun || !sun->sceneObject() || !shadowCasterRoot) return;
    constexpr float big = std::numeric_limits<float>::max();
    float minX = big, minY = big, minZ = big, maxX = -big, maxY = -big, maxZ = -big;
    const engine::Matrix4x4& w2l = sun->sceneObject()->transform().worldToLocalMatrix();
    for (auto& p : _vertexPositions) {
        const engine::Vector3 v = w2l.multiplyPoint3x4(p);
        minX = std::min(minX, v.x), maxX = std::max(maxX, v.x);
        minY = std::min(minY, v.y), maxY = std::max(maxY, v.y);
        minZ = std::min(minZ, v.z), maxZ = std::max(maxZ, v.z);
    }
    // Only the far side is stretched: corners at z 4 to 10 with a clip distance of 1 and a root
    // scale of 2 give near 4 and far 12.
    const float farZ = maxZ + shadowClipDistance * shadowCasterRoot->localScale().x;
    const float nearZ = minZ;
    // A flat box divides by zero, and a box beyond float range (or a clip distance that
    // is not a number) has no projection: the last one stays.
    if (!(maxX - minX > 0) || !(maxY - minY > 0) || !(farZ - nearZ != 0)) return;
    // The sums need their own test because the offset terms use them: edges at 2e38 and 3e38
    // differ by a finite 1e38 but add up beyond float range.
    if (!engine::safe::finite(maxX - minX) || !engine::safe::finite(maxY - minY) || !engine::safe::finite(farZ - nearZ) ||
        !engine::safe::finite(maxX + minX) || !engine::safe::finite(maxY + minY) || !engine::safe::finite(farZ + nearZ))
        return;
    engine::Matrix4x4 p;
    // Maps the box to -1..1 on each axis. With x from 2 to 6 the scale is 0.5 and the offset -2,
    // so 2 gives -1 and 6 gives 1.
    p.m[0][0] = 2 / (maxX - minX);
    p.m[0][3] = -(maxX + minX) / (maxX - minX);
    p.m[1][1] = 2 / (maxY - minY);
    p.m[1][3] = -(maxY + minY) / (maxY - minY);
    p.m[2][2] = -2 / (farZ - nearZ);
    p.m[2][3] = -(nearZ + farZ) / (farZ - nearZ);
    p.m[3][3] = 1;
    _projMatrix = p;
    HQMainLightShadowCasterPass::projMatrix() = p;
}

void HightQualityShadowControl::dispose() {
    mainLight.reset();
    releaseRenderers();
    shadowCasterRoot = nullptr;
    // Must name the same event and method as awake, or the listener bound to this object would
    // outlive it.
    MsgUtil::removeEventListener("DeviceQuality_RenderShadow_Update",
                                 funcDelegate::bind<&HightQualityShadowControl::onRenderShadowUpdate>(this));
}
