/*
 * Gives access to the timelines and signals of one bundle, by name or as the last one collected.
 * The base class supplies the bundle and the assets; collect must have run before the getters
 * return anything but null.
 */
#pragma once
// The result of timeline bundles (code 22): every timeline and signal asset by name.
#include <map>
#include <memory>
#include <string>

#include "resources/AssetBundleLoadParam.h"

namespace engine {
class TimelineAsset;
class SignalAsset;
}  // namespace engine

class PlayableLoadParam : public AssetBundleLoadParam {
public:
    // One kind is enough: a bundle with signals and no timeline passes, while one with neither
    // counts as failed.
    bool checkRes() override { return _ab && (_playableDic || _signalAssetDic); }
    void Destroy(bool removeAll) override;
    /// The last timeline / signal asset collected.
    const std::shared_ptr<engine::TimelineAsset>& playableFile() const { return _playable; }
    const std::shared_ptr<engine::SignalAsset>& signalAsset() const { return _signalAsset; }
    // Null for an unknown name; on equal names the asset collected last wins.
    std::shared_ptr<engine::TimelineAsset> getPlayableByName(const std::string& name) const;
    std::shared_ptr<engine::SignalAsset> getSignalAssetByName(const std::string& name) const;

protected:
    void collect(const std::vector<std::shared_ptr<engine::Object>>& assets) override;

private:
    std::shared_ptr<engine::TimelineAsset> _playable;
    std::shared_ptr<engine::SignalAsset> _signalAsset;
    std::unique_ptr<std::map<std::string, std::shared_ptr<engine::TimelineAsset>>> _playableDic;
    std::unique_ptr<std::map<std::string, std::shared_ptr<engine::SignalAsset>>> _signalAssetDic;
};
