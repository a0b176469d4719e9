/*
 * Advances pending operations once per tick, counts unload and collection requests, and loads text
 * files from a configurable folder. The pending list does not own its operations: whoever started
 * one must hold it, or the next tick drops it.
 */
#include "Resources.h"

#include "EngineState.h"
#include "Scene.h"
#include "TextAsset.h"

#include <fstream>
#include <iterator>

namespace engine {

std::shared_ptr<AsyncOperation> Resources::unloadUnusedAssets() {
    auto& s = EngineState::get();
    ++s.unloadRequests;
    auto op = std::make_shared<AsyncOperation>(1);
    s.pendingOps.push_back(op);
    return op;
}

void AsyncOperation::schedule(const std::shared_ptr<AsyncOperation>& op) {
    // Null and finished operations are ignored, so only work that still needs ticks joins the
    // list.
    if (op && !op->isDone()) EngineState::get().pendingOps.push_back(op);
}

namespace {
std::string& builtInFolder() {
    static std::string folder;
    return folder;
}
}  // namespace

void Resources::setBuiltInFolder(const std::string& folder) { builtInFolder() = folder; }

std::shared_ptr<TextAsset> Resources::loadText(const std::string& name) {
    const std::string& folder = builtInFolder();
    // The name must be relative to the folder; any ".." refuses it, even inside a file name such
    // as "a..b".
    if (folder.empty() || name.empty() || name.front() == '/' || name.find("..") != std::string::npos) return nullptr;
    std::ifstream in(folder + "/" + name + ".txt", std::ios::binary);
    if (!in) return nullptr;
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A read error partway gives null rather than a truncated text.
    if (in.bad()) return nullptr;
    return std::make_shared<TextAsset>(std::move(bytes));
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
    // The rebuilt list leaves out finished and expired operations.
    ops = std::move(keep);
    SceneManager::tick();
}

void GC::collect() { ++EngineState::get().gcCollections; }
int GC::collections() { return EngineState::get().gcCollections; }

}  // namespace engine
