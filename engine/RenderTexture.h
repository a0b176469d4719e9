#pragma once
// Stands for the engine's render textures: a texture a camera pass draws into, with a depth
// buffer of 0, 16 or 24 bits. Temporary ones come from GetTemporary and go back with
// ReleaseTemporary; the live count lets tests see that none is leaked.
#include <memory>

#include "Texture.h"

namespace engine {

class RenderTexture : public Texture {
    ENGINE_ASSET(RenderTexture)
public:
    RenderTexture(int width, int height, int depth);
    int depth() const { return depth_; }
    /// A temporary texture of the size (each kept within 1..8192) and depth bits.
    static std::shared_ptr<RenderTexture> GetTemporary(int width, int height, int depth);
    /// Gives a temporary texture back; a texture given back twice, or never taken, is ignored.
    static void ReleaseTemporary(const std::shared_ptr<RenderTexture>& rt);
    /// Temporary textures taken and not given back.
    static int liveTemporaryCount();
    /// The render target reads and draws go to; null for the screen.
    static std::shared_ptr<RenderTexture>& active();
    bool isReleased() const { return released_; }

private:
    int depth_ = 0;
    bool temporary_ = false;
    bool released_ = false;
};

}  // namespace engine
