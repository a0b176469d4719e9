#pragma once
// Stands for the engine's asynchronous opening of an asset bundle from bytes.
#include <memory>
#include <string>

#include "AsyncOperation.h"

namespace engine {

class AssetBundle;

class BundleCreateRequest : public AsyncOperation {
public:
    BundleCreateRequest(std::shared_ptr<AssetBundle> bundle, std::string error, int frames)
        : AsyncOperation(frames), bundle_(std::move(bundle)), error_(std::move(error)) {}

    /// The opened bundle once done; null while pending and when the bytes were no bundle.
    std::shared_ptr<AssetBundle> assetBundle() const { return isDone() ? bundle_ : nullptr; }
    /// Why the bundle did not open (empty when it did, or while pending).
    std::string error() const { return isDone() ? error_ : std::string(); }

private:
    std::shared_ptr<AssetBundle> bundle_;
    std::string error_;
};

}  // namespace engine
