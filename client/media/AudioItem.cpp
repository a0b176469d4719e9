#include "media/AudioItem.h"

#include <algorithm>

#include "core/StringCache.h"

AudioItem::AudioItem(engine::SceneObject* parent) { obj_ = engine::SceneObject::create("AudioItem", parent); }

AudioItem::~AudioItem() = default;

void AudioItem::setName(const std::string& n) {
    name_ = n;
    if (obj_) obj_->setName(n);
}

void AudioItem::setVolume(float v) { volume_ = std::clamp(v, 0.0f, 1.0f); }

void AudioItem::setFilePath(const std::string& fileName) {
    filePath_ = StringCache::getInstance()->getCacheString(fileName, StringCache::LINK_AUDIO_URL, {fileName});
}

void AudioItem::fadeIn(float vol) {
    if (vol > volume_) fadeTarget_ = vol;
}

void AudioItem::dispose() {
    if (disposed_) return;
    disposed_ = true;
    playing_ = false;
    if (obj_) engine::SceneObject::destroy(obj_.get());
    obj_.reset();
}
