/*
 * Sorts the assets of a loaded bundle into a map by name, which getAssetByName searches. Destroy
 * unloads the bundle, destroys the mapped assets and drops the map.
 */
#include "resources/KRPLoadParam.h"

#include "core/LogManager.h"
#include "engine/AssetBundle.h"
#include "engine/RenderPipelineAsset.h"

void KRPLoadParam::collect(const std::vector<std::shared_ptr<engine::Object>>& assets) {
    for (const auto& a : assets) {
        if (!a) continue;
        LogManager::Log(a->name());
        auto rp = std::dynamic_pointer_cast<engine::RenderPipelineAsset>(a);
        if (!rp || rp->pipeline() != PIPELINE) continue;
        // Created with the first match, so a bundle without one leaves the map null, and
        // getAssetByName answers that with null as well.
        if (!_dic) _dic = std::make_unique<std::map<std::string, std::shared_ptr<engine::RenderPipelineAsset>>>();
        (*_dic)[rp->name()] = rp;
    }
}

std::shared_ptr<engine::RenderPipelineAsset> KRPLoadParam::getAssetByName(const std::string& name) const {
    if (!_dic) return nullptr;
    auto it = _dic->find(name);
    return it == _dic->end() ? nullptr : it->second;
}

void KRPLoadParam::Destroy(bool removeAll) {
    if (_ab) _ab->unload(true);
    _ab.reset();
    if (_dic)
        for (auto& [n, a] : *_dic) a->destroy();
    _dic.reset();
    LoadParam::Destroy(removeAll);
}
