#pragma once
// Stands for the engine's asset bundle, in our container: a zip archive whose
// "manifest.json" (BundleManifest) names each asset, its kind and file, and the bundle's
// dependencies. The archive is read whole and checked when opened; each asset object is made
// on its first load and the same object is returned by later loads. Unloading with
// `unloadAllLoadedObjects` destroys every asset object made from the bundle.
//
// Bytes without the zip signature are not a bundle; a damaged archive or manifest is a
// logged failure and no bundle. Asynchronous openings and loads stay pending for a number of
// frames set here (default 1), so tests can see either order of events.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "AssetLoadRequest.h"
#include "AssetType.h"
#include "BundleCreateRequest.h"
#include "BundleManifest.h"
#include "Object.h"

namespace engine {

class AssetBundle : public Object, public std::enable_shared_from_this<AssetBundle> {
public:
    /// True when the bytes start with the zip signature.
    static bool hasSignature(const uint8_t* data, size_t size);
    /// Opens a bundle from bytes at once; null (logged, `error` set) when they are none.
    static std::shared_ptr<AssetBundle> loadFromMemory(const std::vector<uint8_t>& bytes,
                                                       std::string* error = nullptr);
    /// Opens a bundle from bytes; the result shows after openFrames() frames.
    static std::shared_ptr<BundleCreateRequest> loadFromMemoryAsync(const std::vector<uint8_t>& bytes);
    /// Opens a bundle file at once; null (logged) when it cannot be read or is none.
    static std::shared_ptr<AssetBundle> loadFromFile(const std::string& path, std::string* error = nullptr);

    /// Bundles opened and not yet unloaded, in opening order.
    static std::vector<std::shared_ptr<AssetBundle>> getAllLoadedAssetBundles();
    static void unloadAllAssetBundles(bool unloadAllObjects);

    /// Frames an asynchronous opening stays pending (0: done at once; default 1).
    static void setOpenFrames(int frames);
    static int openFrames();
    /// Frames an asynchronous asset load stays pending (0: done at once; default 1).
    static void setLoadFrames(int frames);
    static int loadFrames();

    ~AssetBundle() override;

    /// The manifest's bundle name (also name()).
    const std::string& bundleName() const { return name_; }
    /// Bundle paths this bundle's assets refer to, as the manifest lists them.
    const std::vector<std::string>& dependencies() const { return manifest_.dependencies; }
    /// Asset names in manifest order (a name listed twice, for two kinds, appears twice).
    std::vector<std::string> getAllAssetNames() const;
    /// An asset of that name exists (any kind).
    bool contains(const std::string& name) const;
    bool isUnloaded() const { return unloaded_; }

    /// The first asset of that name whose kind is `kind` or derived from it (any kind when
    /// null); null when there is none, it fails to load (logged) or the bundle is unloaded.
    std::shared_ptr<Object> loadAsset(const std::string& name, const AssetType* kind = nullptr);
    template <class T>
    std::shared_ptr<T> loadAsset(const std::string& name) {
        return std::dynamic_pointer_cast<T>(loadAsset(name, &AssetType::of<T>()));
    }
    /// Every asset of that kind (any when null), manifest order; assets that fail are skipped.
    std::vector<std::shared_ptr<Object>> loadAllAssets(const AssetType* kind = nullptr);

    /// Loads one asset asynchronously; null (refused) when the bundle is unloaded or the name
    /// is empty. An unknown name completes with no asset.
    std::shared_ptr<AssetLoadRequest> loadAssetAsync(const std::string& name, const AssetType* kind = nullptr);
    /// Loads every asset asynchronously; null when the bundle is unloaded.
    std::shared_ptr<AssetLoadRequest> loadAllAssetsAsync(const AssetType* kind = nullptr);

    /// Closes the bundle; with `unloadAllLoadedObjects` every asset made from it is destroyed.
    void unload(bool unloadAllLoadedObjects);

private:
    AssetBundle() = default;
    static std::shared_ptr<AssetBundle> open(const std::vector<uint8_t>& bytes, std::string& error);
    std::shared_ptr<Object> loadEntry(size_t index);

    BundleManifest manifest_;
    /// Archive entries the manifest names, by entry name.
    std::map<std::string, std::vector<uint8_t>> files_;
    /// Asset objects by manifest index, made on first load.
    std::map<size_t, std::shared_ptr<Object>> loaded_;
    bool unloaded_ = false;
    friend class AssetFactory;
};

}  // namespace engine
