#pragma once
// Stands for the engine's interface masks: a stencil mask that clips its subtree to the
// graphic on its object, and a rectangle clip that clips its subtree to its rectangle
// shrunk by a padding. Pointer hit tests below either respect the clip.
#include "Behaviour.h"
#include "Math.h"

namespace engine {

class Camera;

class Mask : public Behaviour {
    ENGINE_COMPONENT(Mask)
public:
    bool showMaskGraphic = true;
    /// True when the screen point lies in the mask's rectangle.
    bool isRaycastLocationValid(Vector2 screenPoint, const Camera* camera) const;
};

class RectMask2D : public Behaviour {
    ENGINE_COMPONENT(RectMask2D)
public:
    /// Inset of the clip rectangle: left, bottom, right, top.
    Vector4 padding;
    bool isRaycastLocationValid(Vector2 screenPoint, const Camera* camera) const;
};

}  // namespace engine
