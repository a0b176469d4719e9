/*
 * Keeps one clip beside the bundle; the result counts as usable only while both are present, so a
 * bundle without a clip does not pass checkRes.
 */
#pragma once
// The result of video bundles (code 20): the first video clip.
#include "resources/AssetBundleLoadParam.h"

namespace engine {
class VideoClip;
}

class VideoLoadParam : public AssetBundleLoadParam {
public:
    bool checkRes() override { return _ab && _videoClip; }
    void Destroy(bool removeAll) override;
    const std::shared_ptr<engine::VideoClip>& videoClip() const { return _videoClip; }

protected:
    void collect(const std::vector<std::shared_ptr<engine::Object>>& assets) override;

private:
    std::shared_ptr<engine::VideoClip> _videoClip;
};
