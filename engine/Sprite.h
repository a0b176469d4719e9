#pragma once
// Stands for the engine's sprite: a rectangle of a texture with a pivot and nine-slice border.
#include <memory>

#include "Asset.h"
#include "Math.h"
#include "Texture2D.h"

namespace engine {

class Sprite : public Asset {
    ENGINE_ASSET(Sprite)
public:
    /// The texture the sprite is cut from (may be null).
    std::shared_ptr<Texture2D> texture;
    /// Rectangle in the texture, pixels.
    Rect rect;
    /// Pivot, 0..1 of the rectangle.
    Vector2 pivot{0.5f, 0.5f};
    /// Nine-slice border in pixels: left, bottom, right, top.
    float border[4] = {0, 0, 0, 0};
    /// Pixels per engine unit.
    float pixelsPerUnit = 100;
};

}  // namespace engine
