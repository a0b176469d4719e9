#include "Resources.h"

#include "EngineState.h"
#include "Scene.h"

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
