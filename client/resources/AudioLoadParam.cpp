#include "resources/AudioLoadParam.h"

#include "engine/AudioClip.h"

void AudioLoadParam::collect(const std::vector<std::shared_ptr<engine::Object>>& assets) {
    if (assets.empty()) return;
    _audioClipList = std::make_unique<std::vector<std::shared_ptr<engine::AudioClip>>>();
    for (const auto& a : assets)
        if (auto c = std::dynamic_pointer_cast<engine::AudioClip>(exactOrCarried(a, engine::AudioClip::staticType())))
            _audioClipList->push_back(c);
}

std::shared_ptr<engine::AudioClip> AudioLoadParam::audioClip() const {
    return _audioClipList && !_audioClipList->empty() ? _audioClipList->front() : nullptr;
}

std::shared_ptr<engine::AudioClip> AudioLoadParam::getAudioClipByName(const std::string& name) const {
    if (!_audioClipList) return nullptr;
    for (const auto& c : *_audioClipList)
        if (c->name() == name) return c;
    return nullptr;
}

void AudioLoadParam::Destroy(bool removeAll) {
    if (_audioClipList)
        for (auto it = _audioClipList->rbegin(); it != _audioClipList->rend(); ++it) (*it)->destroy();
    _audioClipList.reset();
    AssetBundleLoadParam::Destroy(removeAll);
}
