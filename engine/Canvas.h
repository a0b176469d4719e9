#pragma once
// Stands for the engine's interface canvas and its scaler. A canvas draws the graphics of
// its subtree: on top of the screen (overlay), at a plane in front of a camera (screen space
// with camera) or placed in the world. The scaler sets the canvas's scale factor from the
// screen size against a reference resolution.
#include <memory>

#include "Behaviour.h"
#include "Camera.h"
#include "RectTransform.h"

namespace engine {

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

/// Extra vertex channels the canvas passes to its shaders (flags).
enum AdditionalCanvasShaderChannels : int {
    kChannelNone = 0,
    kChannelTexCoord1 = 1,
    kChannelTexCoord2 = 2,
    kChannelTexCoord3 = 4,
    kChannelNormal = 8,
    kChannelTangent = 16,
};

class Canvas : public Behaviour {
    ENGINE_COMPONENT(Canvas)
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    /// The camera of a screen-space-camera or world canvas.
    std::shared_ptr<Camera> worldCamera;
    float planeDistance = 100;
    int sortingOrder = 0;
    /// A nested canvas draws at its own sorting order instead of its parent's.
    bool overrideSorting = false;
    bool pixelPerfect = false;
    int additionalShaderChannels = kChannelNone;
    float scaleFactor() const { return scaleFactor_; }
    void setScaleFactor(float f);

    /// The topmost canvas at or above this one; nested canvases draw as it does.
    const Canvas& rootCanvas() const;
    /// The camera hit tests go through (the root canvas's): none for an overlay canvas.
    const Camera* eventCamera() const;
    /// A root canvas has no canvas above it.
    bool isRootCanvas() const;
    /// Places a screen-space root canvas over the screen (overlay) or at the plane in front
    /// of its camera, sized to the screen divided by the scale factor. World canvases stay.
    void updatePlacement();

private:
    float scaleFactor_ = 1;
};

enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

class CanvasScaler : public Behaviour {
    ENGINE_COMPONENT(CanvasScaler)
public:
    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    Vector2 referenceResolution{800, 600};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0;

    /// The factor for a screen size: expand takes the smaller of the two ratios, shrink the
    /// larger, match blends their logarithms.
    float computeScaleFactor(int screenWidth, int screenHeight) const;
    /// Writes the factor for the current screen into the canvas on the object.
    void apply();
    void onEnable() override { apply(); }
};

}  // namespace engine
