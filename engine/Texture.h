#pragma once
// Stands for the engine's texture base kind: something with a size in pixels that
// materials and images can show.
#include "Asset.h"

namespace engine {

enum class TextureWrapMode { Repeat = 0, Clamp = 1, Mirror = 2, MirrorOnce = 3 };
enum class FilterMode { Point = 0, Bilinear = 1, Trilinear = 2 };

class Texture : public Asset {
    ENGINE_ASSET(Texture)
public:
    int width() const { return width_; }
    int height() const { return height_; }
    /// How the texture is sampled outside 0..1.
    TextureWrapMode wrapMode = TextureWrapMode::Repeat;
    FilterMode filterMode = FilterMode::Bilinear;

protected:
    int width_ = 0;
    int height_ = 0;
};

}  // namespace engine
