#include "resources/AssetBundleLoadParam.h"

#include "engine/AssetBundle.h"
#include "engine/DownloadHandlerAssetBundle.h"
#include "engine/Prefab.h"
#include "engine/WebRequest.h"

AssetBundleLoadParam::AssetBundleLoadParam() = default;
AssetBundleLoadParam::~AssetBundleLoadParam() = default;

std::shared_ptr<engine::Asset> AssetBundleLoadParam::exactOrCarried(const std::shared_ptr<engine::Object>& o,
                                                                    const engine::AssetType& kind) {
    return engine::Prefab::exactOrCarried(o, kind);
}

void AssetBundleLoadParam::takeBundle(std::shared_ptr<engine::AssetBundle> ab) {
    _ab = std::move(ab);
    if (_ab && loadsAssets()) _abr = _ab->loadAllAssetsAsync();
}

void AssetBundleLoadParam::openFromBytes(const std::vector<uint8_t>& bytes) {
    if (!engine::AssetBundle::hasSignature(bytes.data(), bytes.size())) {
        setDecodeError("not a bundle");
        return;
    }
    _abcr = engine::AssetBundle::loadFromMemoryAsync(bytes);
}

void AssetBundleLoadParam::_decodeRes(engine::WebRequest& www) {
    if (auto h = std::dynamic_pointer_cast<engine::DownloadHandlerAssetBundle>(www.downloadHandler())) {
        takeBundle(h->assetBundle());
        if (!_ab) setDecodeError("not a bundle");
        return;
    }
    openFromBytes(bodyOf(www));
}

void AssetBundleLoadParam::initByBytes(const std::vector<uint8_t>& bytes) { openFromBytes(bytes); }

bool AssetBundleLoadParam::isDone() {
    return pollPending([this](std::shared_ptr<engine::AssetBundle> ab) { takeBundle(std::move(ab)); },
                       [this](const std::vector<std::shared_ptr<engine::Object>>& assets) { collect(assets); });
}

void AssetBundleLoadParam::Destroy(bool removeAll) {
    if (_ab) _ab->unload(true);
    _ab.reset();
    LoadParam::Destroy(removeAll);
}
