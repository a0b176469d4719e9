#pragma once
// The result of sprite-atlas bundles (code 6): the first sprite atlas of the bundle.
#include "resources/AssetBundleLoadParam.h"

namespace engine {
class SpriteAtlas;
}

class AtlasLoadParam : public AssetBundleLoadParam {
public:
    bool checkRes() override;
    void Destroy(bool removeAll) override;
    const std::shared_ptr<engine::SpriteAtlas>& uiatlas() const { return _uiatlas; }

protected:
    void collect(const std::vector<std::shared_ptr<engine::Object>>& assets) override;

private:
    std::shared_ptr<engine::SpriteAtlas> _uiatlas;
};
