#pragma once
// The bundle machine shared by the asset-bundle results: an opened bundle from the download
// (or an opening from raw bytes, polled), then one asynchronous load of all its assets,
// whose list goes to the member's collector. Bytes that are no bundle fail the load.
#include <memory>
#include <vector>

#include "resources/LoadParam.h"

namespace engine {
class AssetBundle;
class Object;
class Asset;
class AssetType;
}  // namespace engine

class AssetBundleLoadParam : public LoadParam {
public:
    AssetBundleLoadParam();
    ~AssetBundleLoadParam() override;
    bool isDone() override;
    void _decodeRes(engine::WebRequest& www) override;
    void initByBytes(const std::vector<uint8_t>& bytes) override;
    void Destroy(bool removeAll) override;

    const std::shared_ptr<engine::AssetBundle>& bundle() const { return _ab; }

    /// The asset itself when it is of exactly `kind`, else what an engine object carries of it.
    static std::shared_ptr<engine::Asset> exactOrCarried(const std::shared_ptr<engine::Object>& o,
                                                         const engine::AssetType& kind);

protected:
    /// Receives the list of all assets once loaded.
    virtual void collect(const std::vector<std::shared_ptr<engine::Object>>& assets) = 0;
    /// Whether an opened bundle gets its assets loaded (false: done once open).
    virtual bool loadsAssets() const { return true; }
    void openFromBytes(const std::vector<uint8_t>& bytes);
    void takeBundle(std::shared_ptr<engine::AssetBundle> ab);

    std::shared_ptr<engine::AssetBundle> _ab;
};
