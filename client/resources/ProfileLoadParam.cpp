/*
 * Keeps the first volume profile found in a bundle and destroys it on release.
 */
#include "resources/ProfileLoadParam.h"

#include "engine/VolumeProfile.h"

void ProfileLoadParam::collect(const std::vector<std::shared_ptr<engine::Object>>& assets) {
    // Each pass overwrites the member, so without a match it ends null and checkRes fails.
    for (const auto& a : assets)
        if ((_volumeProfile =
                 std::dynamic_pointer_cast<engine::VolumeProfile>(exactOrCarried(a, engine::VolumeProfile::staticType()))))
            return;
}

void ProfileLoadParam::Destroy(bool removeAll) {
    if (_volumeProfile) _volumeProfile->destroy();
    _volumeProfile.reset();
    AssetBundleLoadParam::Destroy(removeAll);
}
