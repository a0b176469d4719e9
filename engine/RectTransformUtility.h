#pragma once
// Stands for the engine's rectangle-transform helpers: mapping screen points onto the plane
// of an interface rectangle through the camera that shows it.
#include "Camera.h"
#include "RectTransform.h"

namespace engine {

class RectTransformUtility {
public:
    /// Casts the screen point (pixels from the bottom-left) through `camera` onto the plane
    /// of `rect` and answers the hit in the rectangle's local space. Without a camera the
    /// point is taken straight onto the plane (an overlay canvas). False, with `local`
    /// untouched, when the ray runs parallel to the plane or the plane lies behind it.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                   const Camera* camera, Vector2& local);
    /// True when the screen point falls inside the rectangle (seen through `camera`).
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint,
                                             const Camera* camera);
};

}  // namespace engine
