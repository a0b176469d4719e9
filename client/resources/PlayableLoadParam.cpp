/*
 * Sorts the assets of a loaded bundle into timelines and signals, each kept in a map by asset name
 * and also as the last one seen. collect fills both, the getters read them, and Destroy ends the
 * assets before the base class releases its part.
 */
#include "resources/PlayableLoadParam.h"

#include "engine/Prefab.h"
#include "engine/SignalAsset.h"
#include "engine/TimelineAsset.h"

void PlayableLoadParam::collect(const std::vector<std::shared_ptr<engine::Object>>& assets) {
    auto take = [this](const std::shared_ptr<engine::Object>& o) {
        if (auto t = std::dynamic_pointer_cast<engine::TimelineAsset>(o)) {
            // Each map is created with its first asset, so a null map means the bundle had none of
            // that kind.
            if (!_playableDic) _playableDic = std::make_unique<std::map<std::string, std::shared_ptr<engine::TimelineAsset>>>();
            (*_playableDic)[t->name()] = t;
            _playable = t;
        } else if (auto s = std::dynamic_pointer_cast<engine::SignalAsset>(o)) {
            if (!_signalAssetDic) _signalAssetDic = std::make_unique<std::map<std::string, std::shared_ptr<engine::SignalAsset>>>();
            (*_signalAssetDic)[s->name()] = s;
            _signalAsset = s;
        }
    };
    for (const auto& a : assets) {
        // A prefab is opened one level deep: what it carries is sorted, but a prefab among that is
        // ignored.
        if (auto p = std::dynamic_pointer_cast<engine::Prefab>(a)) {
            for (const auto& c : p->carried) take(c);
        } else {
            take(a);
        }
    }
}

std::shared_ptr<engine::TimelineAsset> PlayableLoadParam::getPlayableByName(const std::string& name) const {
    if (!_playableDic) return nullptr;
    auto it = _playableDic->find(name);
    return it == _playableDic->end() ? nullptr : it->second;
}

std::shared_ptr<engine::SignalAsset> PlayableLoadParam::getSignalAssetByName(const std::string& name) const {
    if (!_signalAssetDic) return nullptr;
    auto it = _signalAssetDic->find(name);
    return it == _signalAssetDic->end() ? nullptr : it->second;
}

void PlayableLoadParam::Destroy(bool removeAll) {
    // The maps are enough here, because _playable and _signalAsset point to assets they also hold.
    if (_playableDic)
        for (auto& [n, t] : *_playableDic) t->destroy();
    if (_signalAssetDic)
        for (auto& [n, s] : *_signalAssetDic) s->destroy();
    _playableDic.reset();
    _signalAssetDic.reset();
    _playable.reset();
    _signalAsset.reset();
    AssetBundleLoadParam::Destroy(removeAll);
}
