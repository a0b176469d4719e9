#pragma once
// Stands for the engine's camera and the render pipeline's per-camera data (render type,
// overlay stack, renderer index, post-processing). Nothing renders; the state is kept
// so tests can read it.
#include <memory>
#include <vector>

#include "Component.h"

namespace engine {

class Camera : public Component {
    ENGINE_COMPONENT(Camera)
public:
    float depth = 0;
    int cullingMask = -1;
    bool allowHDR = false;
    bool allowMSAA = false;
    bool enabled = true;
};

enum class CameraRenderType { Base, Overlay };

/// The render pipeline's additional data on a camera's object.
class CameraRenderData : public Component {
    ENGINE_COMPONENT(CameraRenderData)
public:
    CameraRenderType renderType = CameraRenderType::Base;
    int rendererIndex = -1;
    bool renderPostProcessing = false;
    /// Overlay cameras drawn on top of this base camera, in order.
    std::vector<std::shared_ptr<Camera>> cameraStack;
};

}  // namespace engine
