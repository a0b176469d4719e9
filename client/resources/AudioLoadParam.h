#pragma once
// The result of audio bundles (code 7): every audio clip, in asset order.
#include <memory>
#include <string>

#include "resources/AssetBundleLoadParam.h"

namespace engine {
class AudioClip;
}

class AudioLoadParam : public AssetBundleLoadParam {
public:
    bool checkRes() override { return _ab && _audioClipList; }
    void Destroy(bool removeAll) override;
    /// The first clip; null when there is none.
    std::shared_ptr<engine::AudioClip> audioClip() const;
    std::shared_ptr<engine::AudioClip> getAudioClipByName(const std::string& name) const;

protected:
    void collect(const std::vector<std::shared_ptr<engine::Object>>& assets) override;

private:
    std::unique_ptr<std::vector<std::shared_ptr<engine::AudioClip>>> _audioClipList;
};
