#pragma once
// Stands for the engine's camera and the render pipeline's per-camera data (render type,
// overlay stack, renderer index, post-processing). Nothing renders; the state is kept
// so tests can read it, and the projection maps points between the world and the screen.
//
// The camera looks along its transform's forward (+z). Screen points are pixels from the
// bottom-left corner of the screen (or of the target texture when one is set), with z the
// distance in world units in front of the camera; viewport points are the same in 0..1 of
// the camera's viewport rectangle.
#include <memory>
#include <vector>

#include "Component.h"
#include "Math.h"
#include "SafeMath.h"
#include "Texture.h"

namespace engine {

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

class Camera : public Component {
    ENGINE_COMPONENT(Camera)
public:
    float depth = 0;
    int cullingMask = -1;
    bool allowHDR = false;
    bool allowMSAA = false;
    bool useOcclusionCulling = true;
    bool enabled = true;

    bool orthographic = false;
    /// Vertical field of view in degrees (perspective).
    float fieldOfView = 60;
    /// Half the view's height in world units (orthographic).
    float orthographicSize = 5;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    /// The viewport: 0..1 of the target, (x, y) its lower-left corner.
    Rect rect{0, 0, 1, 1};
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19215687f, 0.3019608f, 0.4745098f, 0};
    /// Where the camera draws; the screen when null.
    std::shared_ptr<Texture> targetTexture;

    /// The viewport in pixels of the target, cut to the target's size.
    Rect pixelRect() const;
    int pixelWidth() const { return safe::toIntClamped<int>(pixelRect().width); }
    int pixelHeight() const { return safe::toIntClamped<int>(pixelRect().height); }
    /// Width / height of the viewport in pixels (1 for an empty viewport).
    float aspect() const;

    Matrix4x4 projectionMatrix() const;
    /// World to view space (view space looks down -z, as the projections expect).
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 cameraToWorldMatrix() const { return worldToCameraMatrix().inverse(); }

    Vector3 worldToViewportPoint(const Vector3& p) const;
    Vector3 viewportToWorldPoint(const Vector3& v) const;
    Vector3 worldToScreenPoint(const Vector3& p) const;
    Vector3 screenToWorldPoint(const Vector3& s) const;
    /// The ray from the near plane through a screen point (z ignored).
    Ray screenPointToRay(const Vector3& s) const;
    Ray viewportPointToRay(const Vector3& v) const;
    /// Renders once now into the target (counted; no pixels).
    void render() { ++renderCount; }
    int renderCount = 0;

private:
    Vector3 screenToViewport(const Vector3& s) const;
    Vector3 viewportToScreen(const Vector3& v) const;
};

enum class CameraRenderType { Base, Overlay };

/// The render pipeline's additional data on a camera's object.
class CameraRenderData : public Component {
    ENGINE_COMPONENT(CameraRenderData)
public:
    CameraRenderType renderType = CameraRenderType::Base;
    int rendererIndex = -1;
    bool renderPostProcessing = false;
    bool renderShadows = true;
    /// Layers whose volumes affect this camera.
    int volumeLayerMask = 1;
    /// Overlay cameras drawn on top of this base camera, in order.
    std::vector<std::shared_ptr<Camera>> cameraStack;
};

}  // namespace engine
