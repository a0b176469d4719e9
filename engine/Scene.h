#pragma once
// Stands for the engine's scenes and their manager. A scene is named and has root objects;
// the first scene ("Main", the objects made before any load) always exists. A scene is loaded
// additively by name from a loaded bundle that carries an asset of kind "Scene": the load is
// an operation that ends after `loadFrames()` frames (its progress climbs to 0.9 meanwhile),
// and the scene's objects appear in the frame it ends. Unloading destroys the scene's objects
// and can be made to throw (tests). An unknown name gives no operation and an engine error.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "AsyncOperation.h"

namespace engine {

class SceneObject;
class SceneAsset;

class Scene {
public:
    const std::string& name() const { return name_; }
    bool isLoaded() const { return loaded_; }
    bool isValid() const { return valid_; }
    /// The scene's root objects that are still alive, in order.
    std::vector<std::shared_ptr<SceneObject>> getRootObjects() const;
    int rootCount() const { return static_cast<int>(getRootObjects().size()); }

private:
    std::string name_;
    bool loaded_ = false;
    bool valid_ = true;
    std::vector<std::weak_ptr<SceneObject>> roots_;
    friend class SceneManager;
    friend class SceneLoadOperation;
    friend struct SceneFactory;
};

/// An additive scene load: done after its frames; the scene's objects are made then.
class SceneLoadOperation : public AsyncOperation {
public:
    SceneLoadOperation(std::shared_ptr<Scene> scene, std::shared_ptr<SceneAsset> asset, int frames);
    /// 0 to 0.9 while it runs, 1 once done.
    float progress() const;
    const std::shared_ptr<Scene>& scene() const { return scene_; }
    /// Makes the scene's objects when the operation has just finished (SceneManager::tick).
    void finishIfDone();

private:
    std::shared_ptr<Scene> scene_;
    std::shared_ptr<SceneAsset> asset_;
    int total_;
    bool finished_ = false;
};

class SceneManager {
public:
    /// The scene of that name among the loaded or loading ones; null when none.
    static std::shared_ptr<Scene> getSceneByName(const std::string& name);
    static std::shared_ptr<Scene> getActiveScene();
    /// Makes a loaded scene the active one; false for a scene that is not loaded.
    static bool setActiveScene(const std::shared_ptr<Scene>& scene);
    /// Starts loading the named scene additively; null (engine error logged) when no loaded
    /// bundle carries it.
    static std::shared_ptr<SceneLoadOperation> loadSceneAsyncAdditive(const std::string& name);
    /// Unloads a loaded scene: its objects are destroyed at once, the operation ends next
    /// frame; null for an unknown or unloaded scene. Throws what `setUnloadFailure` set.
    static std::shared_ptr<AsyncOperation> unloadSceneAsync(const std::string& name);
    /// Frames an additive load takes (default 2).
    static void setLoadFrames(int frames);
    static int loadFrames();
    /// The next unloads throw std::runtime_error(message) (empty: they succeed).
    static void setUnloadFailure(const std::string& message);
    /// Loaded and loading scenes, the first scene first.
    static std::vector<std::shared_ptr<Scene>> scenes();
    /// Called by the Player each frame: makes the objects of loads that finished.
    static void tick();
};

}  // namespace engine
