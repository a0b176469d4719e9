#pragma once
// Stands for the engine's interface graphic: a coloured, optionally textured element of a
// canvas that rebuilds its mesh when marked dirty, can be a pointer hit target and takes
// part in masking. Mesh modifiers on the same object change the mesh after it is filled.
#include <memory>

#include "Behaviour.h"
#include "Material.h"
#include "RectTransform.h"
#include "Texture.h"
#include "UIVertex.h"

namespace engine {

class Camera;
class Canvas;
class Graphic;

/// A component that changes the mesh of the graphic on its object at every rebuild. The
/// modifiers of an object run in component order while enabled; enabling or disabling one
/// marks the mesh dirty.
class BaseMeshEffect : public Behaviour {
public:
    virtual void modifyMesh(UIMesh& mesh) = 0;
    std::shared_ptr<Graphic> graphic() const;
    void onEnable() override;
    void onDisable() override;
};

class Graphic : public Behaviour {
public:
    Color color() const { return color_; }
    void setColor(const Color& c);
    /// The material drawn with (null: the default interface material).
    const std::shared_ptr<Material>& material() const { return material_; }
    void setMaterial(std::shared_ptr<Material> m);
    /// The texture the mesh samples (null: none).
    virtual std::shared_ptr<Texture> mainTexture() const { return nullptr; }
    bool raycastTarget = true;
    bool maskable() const { return maskable_; }
    void setMaskable(bool on);
    /// The opacity the canvas renderer multiplies in (tweens and groups write it).
    float renderAlpha() const { return renderAlpha_; }
    void setRenderAlpha(float a) { renderAlpha_ = a; }

    void setVerticesDirty();
    virtual void setMaterialDirty();
    void setLayoutDirty();
    void setAllDirty();
    bool verticesDirty() const { return verticesDirty_; }
    bool materialDirty() const { return materialDirty_; }
    /// Material changes seen by the canvas since the object was made.
    int materialRebuilds() const { return materialRebuilds_; }
    /// Mesh rebuilds since the object was made.
    int meshRebuilds() const { return meshRebuilds_; }

    /// The rectangle transform of the object (null when it has a plain transform).
    RectTransform* rectTransform() const;
    /// The nearest canvas at or above the object, or null.
    Canvas* canvas() const;
    /// Rebuilds the mesh now: fill, then every enabled modifier in component order.
    void rebuild();
    /// The mesh of the last rebuild.
    const UIMesh& mesh() const { return mesh_; }

    /// True when the screen point falls inside the rectangle (seen through the camera, null
    /// for an overlay) and every mask and rectangle clip above lets it through.
    virtual bool raycast(Vector2 screenPoint, const Camera* camera) const;

    void onEnable() override;
    void onDisable() override;

protected:
    /// Stores the value; true when it changed.
    template <class T>
    static bool change(T& field, T v) {
        if (field == v) return false;
        field = std::move(v);
        return true;
    }
    /// Fills the mesh; the base fills nothing.
    virtual void onPopulateMesh(UIMesh& mesh) { mesh.clear(); }
    /// A vertex at a local point with the graphic's colour and a uv.
    UIVertex vertex(float x, float y, float u, float v) const;

    Color color_;
    std::shared_ptr<Material> material_;
    bool maskable_ = true;
    float renderAlpha_ = 1;

private:
    UIMesh mesh_;
    bool verticesDirty_ = false;
    bool materialDirty_ = false;
    bool queued_ = false;  // waiting in the canvas update's rebuild list
    int materialRebuilds_ = 0;
    int meshRebuilds_ = 0;
    friend class CanvasUpdateRegistry;
};

}  // namespace engine
