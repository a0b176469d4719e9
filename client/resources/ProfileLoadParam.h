#pragma once
// The result of post-processing profile bundles (code 21): the first volume profile.
#include "resources/AssetBundleLoadParam.h"

namespace engine {
class VolumeProfile;
}

class ProfileLoadParam : public AssetBundleLoadParam {
public:
    bool checkRes() override { return _ab && _volumeProfile; }
    void Destroy(bool removeAll) override;
    const std::shared_ptr<engine::VolumeProfile>& volumeProfile() const { return _volumeProfile; }

protected:
    void collect(const std::vector<std::shared_ptr<engine::Object>>& assets) override;

private:
    std::shared_ptr<engine::VolumeProfile> _volumeProfile;
};
