#pragma once
// Stands for the engine's texture base kind: something with a size in pixels that
// materials and images can show.
#include "Asset.h"

namespace engine {

class Texture : public Asset {
    ENGINE_ASSET(Texture)
public:
    int width() const { return width_; }
    int height() const { return height_; }

protected:
    int width_ = 0;
    int height_ = 0;
};

}  // namespace engine
