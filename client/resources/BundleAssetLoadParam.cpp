#include "resources/BundleAssetLoadParam.h"

#include "core/ContainerUtil.h"
#include "engine/AssetBundle.h"
#include "engine/DownloadHandlerAssetBundle.h"
#include "engine/Prefab.h"
#include "engine/SceneObject.h"
#include "engine/WebRequest.h"

BundleAssetLoadParam::BundleAssetLoadParam() = default;
BundleAssetLoadParam::~BundleAssetLoadParam() = default;

void BundleAssetLoadParam::_decodeRes(engine::WebRequest& www) {
    if (auto h = std::dynamic_pointer_cast<engine::DownloadHandlerAssetBundle>(www.downloadHandler())) {
        ab = h->assetBundle();
        if (!ab) {
            setDecodeError("not a bundle");
            return;
        }
        abr = ab->loadAllAssetsAsync();
        return;
    }
    initByBytes(bodyOf(www));
}

void BundleAssetLoadParam::initByBytes(const std::vector<uint8_t>& bytes) {
    if (opened_) return;
    opened_ = true;
    N3dLoadParam::initByBytes(bytes);
}

bool BundleAssetLoadParam::isDone() {
    if (_abcr) {
        if (!_abcr->isDone()) return false;
        ab = _abcr->assetBundle();
        if (!ab) setDecodeError("not a bundle: " + _abcr->error());
        _abcr.reset();
        if (ab) abr = ab->loadAllAssetsAsync();
        return false;
    }
    if (abr) {
        if (!abr->isDone()) return false;
        allAssets = std::make_unique<std::vector<std::shared_ptr<engine::Object>>>(abr->allAssets());
        abr.reset();
        return false;
    }
    return true;
}

bool BundleAssetLoadParam::checkDispose(bool checkNoUse, bool removeAll) {
    if (abr) return false;
    return N3dLoadParam::checkDispose(checkNoUse, removeAll);
}

std::shared_ptr<engine::Object> BundleAssetLoadParam::getObject(const std::string& name) {
    if (!allAssets) return nullptr;
    for (const auto& a : *allAssets)
        if (a && a->name() == name) return a;
    return nullptr;
}

std::shared_ptr<engine::Object> BundleAssetLoadParam::getGameObject(const std::string& modelName, bool bInstantiate) {
    auto prefab = std::dynamic_pointer_cast<engine::Prefab>(getObject(modelName));
    if (!bInstantiate) return prefab;
    auto it = instantiateObjs.find(modelName);
    if (it != instantiateObjs.end()) {
        while (!it->second.empty()) {
            auto go = it->second.front();
            it->second.pop_front();
            if (engine::alive(go)) {
                go->setActive(true);
                return go;
            }
        }
    }
    if (!prefab) return nullptr;
    auto go = prefab->instantiate(nullptr);
    if (go) go->setName(modelName);
    return go;
}

void BundleAssetLoadParam::returnTo(const std::string& holder, const std::string& modelName,
                                    const std::shared_ptr<engine::SceneObject>& go) {
    LoadParam::returnTo(holder);
    if (!go) return;
    auto& idle = instantiateObjs[modelName];
    if (idle.size() >= MAX_IDLE) {
        engine::SceneObject::destroy(go.get());
        return;
    }
    if (auto pool = ContainerUtil::getContainer("pool", true)) go->setParent(pool.get());
    go->setActive(false);
    idle.push_back(go);
}

void BundleAssetLoadParam::Destroy(bool removeAll) {
    allAssets.reset();
    abr.reset();
    for (auto& [n, idle] : instantiateObjs)
        for (auto& go : idle)
            if (go) engine::SceneObject::destroy(go.get());
    instantiateObjs.clear();
    N3dLoadParam::Destroy(removeAll);
}
