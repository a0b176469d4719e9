#pragma once
// The registry of opened 3D scenes. No scene opens yet: the per-frame tick has nothing
// to do and no image backdrop scene is ever shown. Loaders registered by resource id answer
// the navigation queries on their meshes.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Vector.h"

class SceneBaseCreater;

class Scene3DManager {
public:
    static Scene3DManager* instance();
    /// Destroys scenes due for destruction and ticks the others; called every frame.
    void onFrame();
    /// Whether the shown scene is an image backdrop scene.
    bool checkShowImageScene() const { return showImageScene; }
    /// The loader of a scene resource id, or null.
    SceneBaseCreater* getCreaterBySceneResId(const std::string& resId) const;
    /// The path on the mesh of the scene row's resource; null without a row, resource or mesh.
    std::optional<std::vector<engine::Vector3>> findPath(const engine::Vector3& st, const engine::Vector3& et,
                                                         int32_t sceneId);
    /// The path on the mesh of the loader registered for the resource id, or null.
    std::optional<std::vector<engine::Vector3>> findPath(const engine::Vector3& st, const engine::Vector3& et,
                                                         const std::string& sceneResId);

    bool showImageScene = false;
    int frames = 0;
    /// The loader of each scene resource id.
    std::map<std::string, std::shared_ptr<SceneBaseCreater>> scenesDic;
};
