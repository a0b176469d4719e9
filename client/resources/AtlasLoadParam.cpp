#include "resources/AtlasLoadParam.h"

#include "engine/AssetBundle.h"
#include "engine/SpriteAtlas.h"

bool AtlasLoadParam::checkRes() { return _ab && _uiatlas; }

void AtlasLoadParam::collect(const std::vector<std::shared_ptr<engine::Object>>& assets) {
    for (const auto& a : assets) {
        if (engine::SpriteAtlas::staticType().isInstance(a.get())) {
            _uiatlas = std::dynamic_pointer_cast<engine::SpriteAtlas>(a);
            return;
        }
    }
}

void AtlasLoadParam::Destroy(bool removeAll) {
    if (_uiatlas) _uiatlas->destroy();
    _uiatlas.reset();
    AssetBundleLoadParam::Destroy(removeAll);
}
