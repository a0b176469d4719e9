#pragma once
// Stands for the engine's cube-map texture (six faces; no pixels are kept).
#include "Texture.h"

namespace engine {

class Cubemap : public Texture {
    ENGINE_ASSET(Cubemap)
public:
    explicit Cubemap(int size = 0) {
        width_ = size;
        height_ = size;
    }
};

}  // namespace engine
