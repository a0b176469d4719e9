#include "resources/BundleAssetInfo.h"

#include <algorithm>

#include "resources/ResourceInfo.h"
#include "resources/ResourcesManager.h"

const std::string* BundleAssetInfo::getResPathByIdx(int idx) const {
    return idx >= 0 && idx < resPathsListCount() ? &_resPathsList[static_cast<size_t>(idx)] : nullptr;
}

void BundleAssetInfo::addResPath(const std::string& p) {
    if (p.empty() || std::find(_resPathsList.begin(), _resPathsList.end(), p) != _resPathsList.end()) return;
    _resPathsList.push_back(p);
}

const std::string& BundleAssetInfo::url() {
    if (!_url) _url = outputPath + "/" + name + ".ab";
    return *_url;
}

ResourceInfo* BundleAssetInfo::getResInfo(const std::string& resName, const engine::AssetType* kind) {
    if (resName.empty()) return nullptr;
    // A record of that name wins; otherwise the first of the kind.
    ResourceInfo* first = nullptr;
    for (const auto& p : _resPathsList) {
        auto* r = ResourcesManager::instance()->getResInfoByPath(p);
        if (!r || (kind && r->resType() != kind)) continue;
        if (r->name == resName) return r;
        if (!first) first = r;
    }
    return first;
}

ResourceInfo* BundleAssetInfo::getResInfoStr(const std::string& resName, const std::string& resTypeName) {
    if (resName.empty()) return nullptr;
    ResourceInfo* first = nullptr;
    for (const auto& p : _resPathsList) {
        auto* r = ResourcesManager::instance()->getResInfoByPath(p);
        if (!r || (!resTypeName.empty() && r->resTypeName != resTypeName)) continue;
        if (r->name == resName) return r;
        if (!first) first = r;
    }
    return first;
}
