#pragma once
// Fits the sun's high-quality shadow box around the shadow casters under a root every
// frame and publishes the light's view and projection for the high-quality main-light
// shadow pass. The casters are collected once (inactive ones too) into a pooled list and
// reused; renderers that died or stopped casting are skipped, and with none left the list
// goes back to the pool until the casters are collected again. A box of zero extent along
// a light axis, one with far at near, or one whose extents are not finite numbers, keeps
// the last projection.
#include <any>
#include <array>
#include <memory>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Bounds.h"
#include "engine/Light.h"
#include "engine/Matrix4x4.h"
#include "engine/Renderer.h"
#include "engine/Transform.h"

/// The two matrices the high-quality main-light shadow pass renders every cascade with.
struct HQMainLightShadowCasterPass {
    /// World to light view.
    static engine::Matrix4x4& viewMatrix();
    /// Light view to clip space.
    static engine::Matrix4x4& projMatrix();
};

class HightQualityShadowControl : public engine::Behaviour {
    ENGINE_COMPONENT(HightQualityShadowControl)
public:
    using RendererList = std::vector<std::weak_ptr<engine::Renderer>>;

    std::weak_ptr<engine::Light> mainLight;
    engine::Transform* shadowCasterRoot = nullptr;
    float shadowClipDistance = 1;
    bool isDebug = false;

    void awake() override;
    void onEnable() override;
    void lateUpdate() override;
    void onDestroy() override;

    /// Takes the engine's sun and publishes its view matrix; nothing without a sun.
    void resetLight();
    void resetRenderers();
    void checkRenderers();
    void releaseRenderers();
    void onRenderShadowUpdate(const std::any& obj);
    bool UpdateAABB();
    void CalculateAABB(int boundsCount, const engine::Renderer& renderer);
    void FitToScene();
    void dispose();

    const engine::Matrix4x4& projMatrix() const { return _projMatrix; }
    const engine::Bounds& bounds() const { return _bounds; }
    const std::array<engine::Vector3, 8>& vertexPositions() const { return _vertexPositions; }
    const RendererList* renderersList() const { return _renderersList.get(); }
    /// Lists waiting in the shared pool.
    static size_t pooledLists();

private:
    static bool qualityOn();

    engine::Matrix4x4 _projMatrix;
    engine::Bounds _bounds;
    std::array<engine::Vector3, 8> _vertexPositions{};
    std::unique_ptr<RendererList> _renderersList;
};
