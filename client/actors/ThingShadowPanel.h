#pragma once
// The flat textured plane under an actor whose record asks for a sprite shadow: never
// picked, casting no shadow, on the shared material "shadow" of the shader bundle (none
// while the bundle is not loaded).
#include <memory>

#include "engine/Math.h"
#include "engine/SceneObject.h"

class ThingShadowPanel {
public:
    static constexpr const char* PANEL_NAME = "shadow";
    static constexpr const char* MATERIAL_NAME = "shadow";

    /// Makes the plane under `parent` (keeping its local values) on the parent's layer.
    explicit ThingShadowPanel(engine::SceneObject* parent);
    ~ThingShadowPanel() { dispose(); }
    ThingShadowPanel(const ThingShadowPanel&) = delete;
    ThingShadowPanel& operator=(const ThingShadowPanel&) = delete;

    /// The plane's local position, engine units.
    void setPos(float x, float y, float z) { setPos({x, y, z}); }
    void setPos(const engine::Vector3& p);
    /// The plane's local scale.
    void setSca(float x, float y, float z) { setSca({x, y, z}); }
    void setSca(const engine::Vector3& s);
    /// Shows or hides the plane; nothing after dispose.
    void setEnable(bool on);
    /// Lets go of the shared material, destroys the plane; a second call does nothing.
    void dispose();

    std::shared_ptr<engine::SceneObject> panel;
};
