/*
 * Serves materials from a loaded bundle by name, loading each on its first request and answering
 * later ones from mats.
 */
#include "resources/MaterialLoadParam.h"

#include "engine/AssetBundle.h"
#include "engine/Material.h"

MaterialLoadParam::MaterialLoadParam() : mats(std::make_unique<std::map<std::string, std::shared_ptr<engine::Material>>>()) {}
MaterialLoadParam::~MaterialLoadParam() = default;

std::shared_ptr<engine::Material> MaterialLoadParam::getMaterial(const std::string& name) {
    if (!mats || !_ab) return nullptr;
    auto it = mats->find(name);
    if (it != mats->end()) return it->second;
    auto m = _ab->loadAsset<engine::Material>(name);
    // A miss is not stored, so asking again for a missing name queries the bundle again.
    if (m) (*mats)[name] = m;
    return m;
}

void MaterialLoadParam::Destroy(bool removeAll) {
    mats.reset();
    AssetBundleLoadParam::Destroy(removeAll);
}
