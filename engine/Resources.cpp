#include "Resources.h"

#include "EngineState.h"
#include "Scene.h"
#include "Singletons.h"

#include <map>

namespace engine {

std::shared_ptr<AsyncOperation> Resources::unloadUnusedAssets() {
    auto& s = EngineState::get();
    ++s.unloadRequests;
    auto op = std::make_shared<AsyncOperation>(1);
    s.pendingOps.push_back(op);
    return op;
}

void AsyncOperation::schedule(const std::shared_ptr<AsyncOperation>& op) {
    if (op && !op->isDone()) EngineState::get().pendingOps.push_back(op);
}

namespace {
struct BuiltInTexts {
    std::map<std::string, std::shared_ptr<TextAsset>> byPath;
};
}  // namespace

std::shared_ptr<TextAsset> Resources::loadText(const std::string& path) {
    auto& m = Singletons::get<BuiltInTexts>().byPath;
    auto it = m.find(path);
    return it == m.end() ? nullptr : it->second;
}

void Resources::setBuiltInText(const std::string& path, std::shared_ptr<TextAsset> asset) {
    Singletons::get<BuiltInTexts>().byPath[path] = std::move(asset);
}

int Resources::unloadRequests() { return EngineState::get().unloadRequests; }

void Resources::tick() {
    auto& ops = EngineState::get().pendingOps;
    std::vector<std::weak_ptr<AsyncOperation>> keep;
    for (auto& w : ops)
        if (auto op = w.lock()) {
            op->tick();
            if (!op->isDone()) keep.push_back(w);
        }
    ops = std::move(keep);
    SceneManager::tick();
}

void GC::collect() { ++EngineState::get().gcCollections; }
int GC::collections() { return EngineState::get().gcCollections; }

}  // namespace engine
