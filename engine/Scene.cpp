/*
 * Keeps the scene list in the shared engine state and moves scenes from loading to loaded to
 * unloaded. The manager's calls, `tick` aside, reach the list through `state()`, which makes the
 * first scene when the list is empty, so `front()` can be used without a check. A load lists its
 * scene at once, and the scene's objects are built when its operation ends, either inside the load
 * call or from `tick`. An unload destroys the objects first and then takes the scene off the list.
 */
#include "Scene.h"

#include <algorithm>
#include <stdexcept>

#include "AssetBundle.h"
#include "Debug.h"
#include "EngineState.h"
#include "SceneAsset.h"
#include "SceneObject.h"

namespace engine {

namespace {

const char* const kFirstScene = "Main";

std::shared_ptr<Scene> firstScene();

EngineState::Scenes& state() {
    auto& s = EngineState::get().sceneState;
    if (s.list.empty()) firstScene();
    return s;
}

}  // namespace

// The first scene is made on first use; friend access goes through a local factory.
struct SceneFactory {
    static std::shared_ptr<Scene> make(const std::string& name, bool loaded) {
        auto sc = std::shared_ptr<Scene>(new Scene());
        sc->name_ = name;
        sc->loaded_ = loaded;
        return sc;
    }
};

namespace {
std::shared_ptr<Scene> firstScene() {
    // Reads the engine state directly: `state()` calls this function while the list is empty, so
    // going through it would recurse without end.
    auto& s = EngineState::get().sceneState;
    if (s.list.empty()) {
        s.list.push_back(SceneFactory::make(kFirstScene, true));
        s.active = s.list.front();
    }
    return s.list.front();
}
}  // namespace

std::vector<std::shared_ptr<SceneObject>> Scene::getRootObjects() const {
    std::vector<std::shared_ptr<SceneObject>> out;
    if (!valid_ || !loaded_) return out;
    // The name is only a quick test. A bundle scene may be called "Main" too, so the pointer
    // decides.
    if (name_ == kFirstScene && this == firstScene().get()) {
        // Every root that no loaded scene owns.
        std::vector<const SceneObject*> owned;
        for (auto& sc : EngineState::get().sceneState.list)
            for (auto& w : sc->roots_)
                if (auto r = w.lock()) owned.push_back(r.get());
        for (auto& r : SceneObject::roots())
            if (!r->isDestroyed() && std::find(owned.begin(), owned.end(), r.get()) == owned.end()) out.push_back(r);
        return out;
    }
    // The references are weak, so a root that is gone drops out. One moved under another object is
    // left out for as long as it has a parent.
    for (auto& w : roots_)
        if (auto r = w.lock())
            if (!r->isDestroyed() && !r->parent()) out.push_back(r);
    return out;
}

SceneLoadOperation::SceneLoadOperation(std::shared_ptr<Scene> scene, std::shared_ptr<SceneAsset> asset, int frames)
    : AsyncOperation(frames), scene_(std::move(scene)), asset_(std::move(asset)), total_(frames > 0 ? frames : 0) {}

float SceneLoadOperation::progress() const {
    if (finished_) return 1.0f;
    // Avoids a division by zero. With a total of 2 and one frame left, the line below gives 0.9 *
    // 1 / 2 = 0.45; 1 is reported only once `finished_` is set.
    if (total_ <= 0) return 0.9f;
    return 0.9f * static_cast<float>(total_ - framesLeft()) / static_cast<float>(total_);
}

void SceneLoadOperation::finishIfDone() {
    if (finished_ || !isDone()) return;
    // Set before anything is built, so a repeated call, even one made during `build`, cannot make
    // the objects twice.
    finished_ = true;
    if (!scene_->valid_) return;
    for (auto& node : asset_->roots) scene_->roots_.push_back(node.build(nullptr));
    scene_->loaded_ = true;
}

std::shared_ptr<Scene> SceneManager::getSceneByName(const std::string& name) {
    // The first match in list order wins, so of two scenes loaded under one name the earlier is
    // found.
    for (auto& sc : state().list)
        if (sc->name() == name && sc->valid_) return sc;
    return nullptr;
}

std::shared_ptr<Scene> SceneManager::getActiveScene() {
    auto& s = state();
    if (!s.active || !s.active->valid_) s.active = s.list.front();
    return s.active;
}

bool SceneManager::setActiveScene(const std::shared_ptr<Scene>& scene) {
    if (!scene || !scene->isLoaded() || !scene->isValid()) return false;
    state().active = scene;
    return true;
}

std::shared_ptr<SceneLoadOperation> SceneManager::loadSceneAsyncAdditive(const std::string& name) {
    std::shared_ptr<SceneAsset> asset;
    if (!name.empty())
        for (auto& b : AssetBundle::getAllLoadedAssetBundles()) {
            // A bundle that has the name but yields no scene asset does not end the search; the
            // next bundle is tried.
            if (!b->contains(name)) continue;
            asset = std::dynamic_pointer_cast<SceneAsset>(b->loadAsset(name, &SceneAsset::staticType()));
            if (asset) break;
        }
    if (!asset) {
        Debug::logError("Scene '" + name +
                        "' couldn't be loaded because it has not been added to the build settings or the "
                        "bundle has not been loaded.");
        return nullptr;
    }
    auto& s = state();
    auto sc = SceneFactory::make(name, false);
    // Listed before it is loaded, so `getSceneByName` finds it meanwhile, while `setActiveScene`
    // still refuses it.
    s.list.push_back(sc);
    auto op = std::make_shared<SceneLoadOperation>(sc, asset, s.loadFrames);
    s.loads.push_back(op);
    if (op->isDone())
        op->finishIfDone();
    else
        AsyncOperation::schedule(op);
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::unloadSceneAsync(const std::string& name) {
    auto& s = state();
    // Checked before the lookup, so it throws for unknown names too and leaves every scene as it
    // was.
    if (!s.unloadFailure.empty()) throw std::runtime_error(s.unloadFailure);
    auto sc = getSceneByName(name);
    if (!sc || sc == s.list.front() || !sc->isLoaded()) return nullptr;
    // Must come before `loaded_` is cleared, since `getRootObjects` returns nothing for a scene
    // that is not loaded.
    for (auto& r : sc->getRootObjects()) SceneObject::destroyImmediate(r.get());
    sc->roots_.clear();
    sc->loaded_ = false;
    sc->valid_ = false;
    s.list.erase(std::remove(s.list.begin(), s.list.end(), sc), s.list.end());
    if (s.active == sc) s.active = s.list.front();
    auto op = std::make_shared<AsyncOperation>(1);
    AsyncOperation::schedule(op);
    return op;
}

void SceneManager::setLoadFrames(int frames) { state().loadFrames = frames < 0 ? 0 : frames; }
int SceneManager::loadFrames() { return state().loadFrames; }
void SceneManager::setUnloadFailure(const std::string& message) { state().unloadFailure = message; }
std::vector<std::shared_ptr<Scene>> SceneManager::scenes() { return state().list; }

void SceneManager::tick() {
    // Bypasses `state()`, so a tick alone never makes the first scene. Operations that are done or
    // no longer held leave the list.
    auto& s = EngineState::get().sceneState;
    std::vector<std::weak_ptr<SceneLoadOperation>> keep;
    auto loads = s.loads;
    for (auto& w : loads)
        if (auto op = w.lock()) {
            op->finishIfDone();
            if (!op->isDone()) keep.push_back(w);
        }
    s.loads = std::move(keep);
}

}  // namespace engine
