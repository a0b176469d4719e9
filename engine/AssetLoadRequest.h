#pragma once
// Stands for the engine's asynchronous load of assets from an open bundle.
#include <memory>
#include <vector>

#include "AsyncOperation.h"
#include "Object.h"

namespace engine {

class AssetLoadRequest : public AsyncOperation {
public:
    AssetLoadRequest(std::vector<std::shared_ptr<Object>> assets, int frames)
        : AsyncOperation(frames), assets_(std::move(assets)) {}

    /// The first asset loaded; null while pending or when nothing matched.
    std::shared_ptr<Object> asset() const {
        return isDone() && !assets_.empty() ? assets_.front() : nullptr;
    }
    /// Every asset loaded, in bundle order; empty while pending.
    std::vector<std::shared_ptr<Object>> allAssets() const {
        return isDone() ? assets_ : std::vector<std::shared_ptr<Object>>();
    }

private:
    std::vector<std::shared_ptr<Object>> assets_;
};

}  // namespace engine
