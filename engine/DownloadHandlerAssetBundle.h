#pragma once
// Stands for the engine's asset-bundle download handler: the body is opened as a bundle
// when it has ended; bytes that are no bundle fail the request. No checksum is tested.
#include <memory>

#include "AssetBundle.h"
#include "DownloadHandler.h"

namespace engine {

class DownloadHandlerAssetBundle : public DownloadHandler {
public:
    /// The opened bundle; null until done and when the body was no bundle.
    const std::shared_ptr<AssetBundle>& assetBundle() const { return bundle_; }
    /// Drops the handler's reference to the bundle (the bundle stays open).
    void dispose() override;

protected:
    bool process(std::string& error) override;
    bool wantsErrorBody() const override { return false; }

private:
    std::shared_ptr<AssetBundle> bundle_;
};

}  // namespace engine
