#pragma once
// The two clips a container can put on its object: a stencil mask showing its graphic and a
// rectangle clip. Each is added on first use, re-enabled later, disabled for the pool and
// destroyed with the container.
#include <memory>

#include "engine/Mask.h"

namespace engine {
class SceneObject;
}

class ClipMasks {
public:
    /// Enables the stencil mask, adding one on `obj` (showing its graphic) when missing.
    void addMask(engine::SceneObject* obj);
    /// Enables the rectangle clip, adding one on `obj` when missing.
    void addRectMask2D(engine::SceneObject* obj);
    /// Both disabled, kept.
    void disable();
    void removeMask();
    /// Both destroyed.
    void clear();

    std::shared_ptr<engine::Mask> mask;
    std::shared_ptr<engine::RectMask2D> rectMask2D;
};
