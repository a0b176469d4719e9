/*
 * Picks the video clip out of the bundle's assets and destroys it before the base class cleans up.
 */
#include "resources/VideoLoadParam.h"

#include "engine/VideoClip.h"

void VideoLoadParam::collect(const std::vector<std::shared_ptr<engine::Object>>& assets) {
    // Each failed match assigns null, so a list without a clip leaves checkRes false.
    for (const auto& a : assets)
        if ((_videoClip = std::dynamic_pointer_cast<engine::VideoClip>(exactOrCarried(a, engine::VideoClip::staticType()))))
            return;
}

void VideoLoadParam::Destroy(bool removeAll) {
    if (_videoClip) _videoClip->destroy();
    _videoClip.reset();
    AssetBundleLoadParam::Destroy(removeAll);
}
