#pragma once
// Stands for the engine's renderers: a mesh renderer and a skinned mesh renderer drawing
// their object with shared materials. Reading `material()` the first time makes the
// renderer's own copy of its first shared material (and uses it from then on), so changing
// it never touches other renderers of the same material.
#include <memory>
#include <vector>

#include "Bounds.h"
#include "Component.h"
#include "Material.h"

namespace engine {

class Renderer : public Component {
    // First, next to the component's own fields: a walk over many renderers reads these.
    std::vector<std::shared_ptr<Material>> shared_;
    bool own_ = false;

public:
    Renderer() { rendererKind_ = true; }

    bool enabled = true;
    enum class ShadowCastingMode { Off, On };
    ShadowCastingMode shadowCastingMode = ShadowCastingMode::On;
    /// -1: no lightmap.
    int lightmapIndex = -1;
    Vector4 lightmapScaleOffset{1, 1, 0, 0};
    /// The drawn mesh's box in the object's own space (a unit cube by default).
    Bounds localBounds{Vector3{0, 0, 0}, Vector3{1, 1, 1}};
    /// The world box enclosing `localBounds` as the object's transform places it.
    Bounds bounds() const;

    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return shared_; }
    void setSharedMaterials(std::vector<std::shared_ptr<Material>> m);
    std::shared_ptr<Material> sharedMaterial() const { return shared_.empty() ? nullptr : shared_.front(); }
    void setSharedMaterial(std::shared_ptr<Material> m);
    /// The renderer's own material: a copy of the first shared material made on first
    /// access (null without materials).
    std::shared_ptr<Material> material();
    /// Own copies of every shared material, made on first access.
    const std::vector<std::shared_ptr<Material>>& materials() {
        if (!own_) makeOwnCopies();
        return shared_;
    }
    /// Whether an own copy has been made.
    bool hasOwnMaterials() const { return own_; }

private:
    void makeOwnCopies();
};

class MeshRenderer : public Renderer {
    ENGINE_COMPONENT(MeshRenderer)
};

class Mesh;

class SkinnedMeshRenderer : public Renderer {
    ENGINE_COMPONENT(SkinnedMeshRenderer)
public:
    /// Bakes the current pose into `mesh` (the object's name and local-to-world matrix).
    void BakeMesh(Mesh& mesh) const;
};

}  // namespace engine
