#pragma once
// Recorded settings of the engine's interface canvas set-up on an object (canvas, its
// scaler and its graphic ray caster), as the start-up scene graph configures them.
#include <memory>

#include "Component.h"
#include "Math.h"

namespace engine {

class Camera;

enum class CanvasRenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

class CanvasSettings : public Component {
    ENGINE_COMPONENT(CanvasSettings)
public:
    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    bool pixelPerfect = false;
    std::weak_ptr<Camera> worldCamera;
    float planeDistance = 100;
};

enum class CanvasScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

class CanvasScalerSettings : public Component {
    ENGINE_COMPONENT(CanvasScalerSettings)
public:
    CanvasScaleMode scaleMode = CanvasScaleMode::ConstantPixelSize;
    Vector2 referenceResolution{800, 600};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
};

class GraphicRaycasterSettings : public Component {
    ENGINE_COMPONENT(GraphicRaycasterSettings)
public:
    int blockingMask = -1;
};

}  // namespace engine
