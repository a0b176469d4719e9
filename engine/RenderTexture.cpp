/*
 * Creates render textures, counts the temporary ones still out and holds the current render
 * target.
 */
#include "RenderTexture.h"

#include <algorithm>

#include "Singletons.h"

namespace engine {

namespace {
struct TemporaryTextures {
    int live = 0;
};
struct ActiveTarget {
    std::shared_ptr<RenderTexture> target;
};
}  // namespace

RenderTexture::RenderTexture(int width, int height, int depth) : depth_(depth) {
    // A size of 0 becomes 1 and 10000 becomes 8192, while depth is stored as given.
    width_ = std::clamp(width, 1, 8192);
    height_ = std::clamp(height, 1, 8192);
}

std::shared_ptr<RenderTexture> RenderTexture::GetTemporary(int width, int height, int depth) {
    auto rt = std::make_shared<RenderTexture>(width, height, depth);
    rt->temporary_ = true;
    ++Singletons::get<TemporaryTextures>().live;
    return rt;
}

void RenderTexture::ReleaseTemporary(const std::shared_ptr<RenderTexture>& rt) {
    // The flags let each temporary texture lower the count once at most. Releasing only marks it;
    // the object lives on while someone holds it.
    if (!rt || !rt->temporary_ || rt->released_) return;
    rt->released_ = true;
    --Singletons::get<TemporaryTextures>().live;
}

int RenderTexture::liveTemporaryCount() { return Singletons::get<TemporaryTextures>().live; }

// Callers assign through this reference, and the stored pointer keeps the target alive until it is
// replaced.
std::shared_ptr<RenderTexture>& RenderTexture::active() { return Singletons::get<ActiveTarget>().target; }

}  // namespace engine
